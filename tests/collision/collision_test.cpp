// Hit tests and collisions on sprites whose pixels the tests draw.
#include <gtest/gtest.h>

#include <functional>

#include "stage/collision/collision.h"
#include "tests/sprites/stage_fixture.h"

using namespace testing_support;
using zarvel::CollisionCheck;
using zarvel::HitTest;

namespace {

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
