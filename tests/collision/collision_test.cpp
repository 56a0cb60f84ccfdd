// Hit tests and collisions on sprites whose pixels the tests draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>

#include "stage/collision/collision.h"
#include "tests/sprites/stage_fixture.h"

using namespace testing_support;
using zarvel::CollisionCheck;
using zarvel::HitTest;

namespace {

// The accurate check as first written, visiting every stage pixel of the overlap: the reference
// the check must agree with, whatever it skips. 1: a pair opaque in both; 0: none in the whole
// overlap; -1: the scan stopped at a pixel outside the second sprite's image.
namespace reference {

struct Box {
  int left, top, right, bottom;
};

float ScaleFactor(const zarvel::CSprite& s) {
  return static_cast<float>(s.scale) * 0.01f;
}

Box ScaledBox(const zarvel::CSprite& s) {
  const float f = ScaleFactor(s);
  return {s.x, s.y, s.x + static_cast<int>(static_cast<float>(s.frameWidth) * f),
          s.y + static_cast<int>(static_cast<float>(s.frameHeight) * f)};
}

int PixelAt(const zarvel::CSprite& s, int x, int y) {
  const uint8_t* p = s.PixelAddress(x, y);
  return p ? *p : -1;
}

int AccurateScaled(const zarvel::CSprite& a, const zarvel::CSprite& b, const Box& overlap) {
  const float sa = ScaleFactor(a), sb = ScaleFactor(b);
  int fax, fay, fbx, fby;
  a.FrameOrigin(a.frame, fax, fay);
  b.FrameOrigin(b.frame, fbx, fby);
  auto offset = [](int edge, int pos, float s) {
    return edge > pos ? static_cast<int>(static_cast<float>(edge - pos) / s) : 0;
  };
  const int oax = offset(overlap.left, a.x, sa), oay = offset(overlap.top, a.y, sa);
  const int obx = offset(overlap.left, b.x, sb), oby = offset(overlap.top, b.y, sb);
  const int iw = overlap.right - overlap.left, ih = overlap.bottom - overlap.top;
  for (int j = 0; j < ih; ++j) {
    const int ya = fay + oay + static_cast<int>(static_cast<float>(j) / sa);
    const int yb = fby + oby + static_cast<int>(static_cast<float>(j) / sb);
    for (int i = 0; i < iw; ++i) {
      const int v1 = PixelAt(b, fax + oax + static_cast<int>(static_cast<float>(i) / sa), ya);
      const int v2 = PixelAt(b, fbx + obx + static_cast<int>(static_cast<float>(i) / sb), yb);
      if (v1 < 0 || v2 < 0) return -1;
      if (v1 != a.transparentIndex && v2 != b.transparentIndex) return 1;
    }
  }
  return 0;
}

// Only for sprites of which at least one is scaled and whose rectangles overlap.
int ScaledCheck(const zarvel::Stage& stage, int index1, int index2) {
  const zarvel::CSprite& a = *stage.Sprite(index1);
  const zarvel::CSprite& b = *stage.Sprite(index2);
  const Box ra = ScaledBox(a), rb = ScaledBox(b);
  const Box overlap{std::max(ra.left, rb.left), std::max(ra.top, rb.top),
                    std::min(ra.right, rb.right), std::min(ra.bottom, rb.bottom)};
  if (overlap.left >= overlap.right || overlap.top >= overlap.bottom) return 0;
  return AccurateScaled(a, b, overlap);
}

}  // namespace reference

class Collisions : public StageTest {
 protected:
  void SetUp() override { ASSERT_TRUE(stage.LoadBackground(Background(200, 120), false)); }

  // A sprite of one w x h frame (or several side by side) whose pixel (x, y) is opaque(x, y) ? 1
  // : 0; pixel (0, 0) must be transparent, since it gives the key.
  int Sprite(const std::string& name, int w, int h, std::function<bool(int, int)> opaque,
             int frames = 1) {
    Picture p = SolidPicture(w * frames, h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w * frames; ++x)
        p.At(x, y) = opaque(x, y) ? 1 : 0;
    EXPECT_EQ(p.At(0, 0), 0);
    int index = stage.CreateSprite(Write(name + ".gif", p), w, h);
    EXPECT_TRUE(stage.MoveSprite(index, 0, 0, 0));
    return index;
  }
  // Opaque everywhere but the key pixel.
  int Solid(const std::string& name, int w, int h) {
    return Sprite(name, w, h, [](int x, int y) { return x + y > 0; });
  }
};

TEST_F(Collisions, TouchingRectanglesDoNotOverlap) {
  const int a = Solid("a", 20, 20), b = Solid("b", 20, 20);
  struct Case {
    int bx, by;
    bool overlap;
  };
  const Case cases[] = {{20, 0, false}, {19, 0, true},   {0, 20, false},
                        {0, 19, true},  {-20, 0, false}, {18, 18, true}};
  for (const Case& c : cases) {
    stage.MoveSprite(b, c.bx, c.by, 0);
    EXPECT_EQ(CollisionCheck(stage, a, b, false), c.overlap) << c.bx << "," << c.by;
    EXPECT_EQ(CollisionCheck(stage, a, b, true), c.overlap) << c.bx << "," << c.by;
  }
}

TEST_F(Collisions, TransparentOverlapsCountOnlyByRectangle) {
  // a is opaque in its left half only, b in its right half only; b lies over a's right half.
  const int a = Sprite("left", 20, 10, [](int x, int) { return x > 0 && x < 10; });
  const int b = Sprite("right", 20, 10, [](int x, int) { return x >= 10; });
  stage.MoveSprite(b, 5, 0, 0);  // b's opaque part covers a's columns 15..19: transparent in a
  EXPECT_TRUE(CollisionCheck(stage, a, b, false));
  EXPECT_FALSE(CollisionCheck(stage, a, b, true));
  stage.MoveSprite(b, -5, 0, 0);  // now b's columns 10..19 lie on a's 5..14
  EXPECT_TRUE(CollisionCheck(stage, a, b, true));
}

TEST_F(Collisions, ASpriteCollidesWithItselfWhereverItIsOpaque) {
  const int solid = Solid("solid", 10, 10);
  const int empty = Sprite("empty", 10, 10, [](int, int) { return false; });
  EXPECT_TRUE(CollisionCheck(stage, solid, solid, true));
  EXPECT_FALSE(CollisionCheck(stage, empty, empty, true));
  EXPECT_TRUE(CollisionCheck(stage, empty, empty, false));
}

TEST_F(Collisions, FrameMinusOneCollidesOnlyByRectangle) {
  const int a = Solid("a", 10, 10), b = Solid("b", 10, 10);
  stage.MoveSprite(b, 5, 5, -1);
  EXPECT_TRUE(CollisionCheck(stage, a, b, false));
  EXPECT_FALSE(CollisionCheck(stage, a, b, true));
  EXPECT_FALSE(CollisionCheck(stage, b, a, true));
}

TEST_F(Collisions, MissingSpritesNeverCollide) {
  const int a = Solid("a", 10, 10);
  EXPECT_FALSE(CollisionCheck(stage, a, 5, false));
  EXPECT_FALSE(CollisionCheck(stage, 5, a, true));
  EXPECT_TRUE(CollisionCheck(stage, 0, a, false));  // an index of 1 or less is sprite 1
}

TEST_F(Collisions, ScaleZeroIsNeverHitAndNeverCollides) {
  const int a = Solid("a", 10, 10), b = Solid("b", 10, 10);
  stage.ScaleSprite(b, 0);
  EXPECT_FALSE(CollisionCheck(stage, a, b, false));
  EXPECT_FALSE(CollisionCheck(stage, b, a, true));
  stage.MoveSprite(a, 50, 50, 0);
  EXPECT_EQ(HitTest(stage, 1, 1), 0);
}

// The game's ground test: a child's scaled shadow (first) against a full-size mask (second).
TEST_F(Collisions, ScaledShadowReadsBothPositionsFromTheMask) {
  // The mask is opaque everywhere but its left 40 columns; the shadow's frame 1 draws nothing,
  // so every answer below comes from the mask's pixels alone.
  const int mask = Sprite("mask", 100, 50, [](int x, int) { return x >= 40; });
  const int shadow = Sprite(
      "shadow", 25, 10, [](int x, int y) { return x < 25 && x + y > 0; }, 2);
  ASSERT_EQ(stage.Sprite(shadow)->frameCount, 2);
  stage.ScaleSprite(shadow, 50);
  struct Case {
    int x, y, frame;
    bool touches;
    const char* why;
  };
  const Case cases[] = {
      {60, 20, 0, false, "frame 0 reads mask columns 0..22, where the mask is transparent"},
      {60, 20, 1, true, "frame 1 reads mask columns 25..47, opaque from 40 on"},
      {10, 20, 1, false, "the mask under the shadow is transparent"},
  };
  for (const Case& c : cases) {
    stage.MoveSprite(shadow, c.x, c.y, c.frame);
    EXPECT_EQ(CollisionCheck(stage, shadow, mask, true), c.touches) << c.why;
  }
  // A mask opaque at both places: the fully transparent frame 1 still touches the ground.
  const int ground = Solid("ground", 100, 50);
  stage.MoveSprite(shadow, 60, 20, 1);
  EXPECT_TRUE(CollisionCheck(stage, shadow, ground, true));
  // Where the shadow's frame position falls outside the mask's image the answer is FALSE.
  const int small = Solid("small", 20, 20);
  stage.MoveSprite(small, 60, 20, 0);
  EXPECT_FALSE(CollisionCheck(stage, shadow, small, true));
}

// Random small sheets with random transparent pixels, random places, frames (invalid ones too)
// and scales from 1 % to a few thousand %, one or both sprites scaled: the check answers as the
// pixel-by-pixel reference. Sheets of different sizes make the first sprite's frame position fall
// outside the second one's image, where the reference stops with FALSE.
TEST_F(Collisions, ScaledAccurateCheckAgreesWithThePixelByPixelScan) {
  std::mt19937 random(20240613);
  auto uniform = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  constexpr int kSheets = 6;
  for (int k = 0; k < kSheets; ++k) {
    const int fw = uniform(1, 9), fh = uniform(1, 9), columns = uniform(1, 3), rows = uniform(1, 2);
    const int keyShare = uniform(1, 9);  // in tenths: how much of the sheet is transparent
    Picture p = SolidPicture(fw * columns, fh * rows, 0);
    for (uint8_t& v : p.pixels)
      v = uniform(0, 9) < keyShare ? 0 : static_cast<uint8_t>(uniform(1, 3));
    p.At(0, 0) = 0;
    ASSERT_EQ(stage.CreateSprite(Write("sheet" + std::to_string(k) + ".gif", p), fw, fh), k + 1);
  }
  // A clone shares its source's image and frame grid.
  ASSERT_EQ(stage.CloneSprite(1, 0, 0), kSheets + 1);
  const int sprites = kSheets + 1;
  auto randomScale = [&] {
    switch (uniform(0, 3)) {
      case 0:
        return 100;
      case 1:
        return uniform(1, 100);
      case 2:
        return uniform(100, 400);
      default:
        return uniform(400, 3000);
    }
  };
  int answers[3] = {};  // stopped outside the image, scanned through, touching
  for (int n = 0; n < 4000; ++n) {
    const int i1 = uniform(1, sprites), i2 = uniform(1, sprites);
    for (int index : {i1, i2}) {
      const zarvel::CSprite& s = *stage.Sprite(index);
      stage.MoveSprite(index, uniform(-20, 40), uniform(-20, 40), uniform(-1, s.frameCount));
      stage.ScaleSprite(index, randomScale());
    }
    if (stage.Sprite(i1)->scale == 100 && stage.Sprite(i2)->scale == 100)
      stage.ScaleSprite(i2, randomScale() + 1);
    const int expected = reference::ScaledCheck(stage, i1, i2);
    ++answers[expected + 1];
    const zarvel::CSprite &a = *stage.Sprite(i1), &b = *stage.Sprite(i2);
    ASSERT_EQ(CollisionCheck(stage, i1, i2, true), expected == 1)
        << "case " << n << ": sprite " << i1 << " at " << a.x << "," << a.y << " frame " << a.frame
        << " scale " << a.scale << "; sprite " << i2 << " at " << b.x << "," << b.y << " frame "
        << b.frame << " scale " << b.scale;
  }
  // The cases reach every way the scan can end.
  for (int count : answers)
    EXPECT_GT(count, 100);
}

// Large scales: a few stage pixels of the overlap per source pixel pair become many.
TEST_F(Collisions, LargeScalesAgreeWithThePixelByPixelScan) {
  Picture p = SolidPicture(16, 8, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      p.At(x, y) = (x * 7 + y * 3) % 5 == 1 ? 2 : 0;
  const int first = stage.CreateSprite(Write("pattern.gif", p), 8, 8);
  const int second = stage.CloneSprite(first, 0, 0);
  struct Case {
    int scale1, scale2, x2, y2, frame1, frame2;
  };
  const Case cases[] = {
      {3000, 3000, 0, 0, 1, 0},        {2999, 3001, 5, 7, 1, 0},  {32767, 32767, 0, 0, 1, 0},
      {32767, 100, -3, 2, 0, 0},       {100, 32767, 4, -6, 1, 1}, {1234, 4321, 100, 50, 0, 1},
      {32767, 32766, 1000, 999, 1, 0}, {7, 32767, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    stage.MoveSprite(first, 0, 0, c.frame1);
    stage.MoveSprite(second, c.x2, c.y2, c.frame2);
    stage.ScaleSprite(first, c.scale1);
    stage.ScaleSprite(second, c.scale2);
    EXPECT_EQ(CollisionCheck(stage, first, second, true),
              reference::ScaledCheck(stage, first, second) == 1)
        << c.scale1 << " " << c.scale2 << " at " << c.x2 << "," << c.y2;
  }
}

TEST_F(Collisions, ScaledHitLooksAtTheScaledDownPixel) {
  // Only frame pixel (7, 7) is opaque; drawn at 200 % it covers (14, 14)..(15, 15).
  const int s = Sprite("dot", 10, 10, [](int x, int y) { return x == 7 && y == 7; });
  stage.ScaleSprite(s, 200);
  EXPECT_EQ(HitTest(stage, 15, 15), s);
  EXPECT_EQ(HitTest(stage, 14, 14), s);
  EXPECT_EQ(HitTest(stage, 16, 16), 0);
  EXPECT_EQ(HitTest(stage, 20, 15), 0);  // outside the 20 x 20 rectangle
}

TEST_F(Collisions, HitTestReportsTheLowestOpaqueSprite) {
  const int first = Sprite("ring", 20, 20, [](int x, int y) { return x + y > 0 && x != 10; });
  const int second = Solid("second", 20, 20);
  EXPECT_EQ(HitTest(stage, 5, 5), first);    // both opaque: the one underneath
  EXPECT_EQ(HitTest(stage, 10, 5), second);  // first is transparent there
  EXPECT_EQ(HitTest(stage, 0, 0), 0);        // transparent in both
  stage.MoveSprite(second, 0, 0, -1);
  EXPECT_EQ(HitTest(stage, 10, 5), 0);  // an invalid frame is never hit
  EXPECT_EQ(HitTest(stage, 25, 5), 0);
}

}  // namespace
