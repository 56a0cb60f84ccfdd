// Every picture the generator draws, read back with our own reader and held to its contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "assets/generator/contract.h"
#include "assets/generator/gif_file.h"
#include "assets/generator/pictures.h"
#include "stage/image/dib.h"
#include "tests/support/fixtures.h"

using namespace kelvane::assets;

namespace {

// Whether every pixel of frame f of the image is the transparent value.
bool FrameEmpty(const zarvel::CDIB& image, const PictureContract& c, int f, uint8_t key) {
  const int ox = (f % c.columns) * c.frameWidth, oy = (f / c.columns) * c.frameHeight;
  for (int y = 0; y < c.frameHeight; ++y)
    for (int x = 0; x < c.frameWidth; ++x)
      if (*image.PixelAddress(ox + x, oy + y) != key) return false;
  return true;
}

TEST(Pictures, EveryDrawnPictureKeepsItsContract) {
  testing_support::TempDir dir;
  ASSERT_FALSE(Drawers().empty());
  for (const auto& [file, draw] : Drawers()) {
    SCOPED_TRACE(file);
    const PictureContract* c = FindContract(file);
    ASSERT_NE(c, nullptr) << "a picture without a contract";
    std::string error;
    ASSERT_TRUE(WriteGif(dir.Path(file), draw(*c), &error)) << error;
    zarvel::CDIB image;
    ASSERT_EQ(image.Load(dir.Path(file)), 1);
    EXPECT_EQ(image.GetWidth() % c->frameWidth, 0);
    EXPECT_EQ(image.GetHeight() % c->frameHeight, 0);
    const int frames = (image.GetWidth() / c->frameWidth) * (image.GetHeight() / c->frameHeight);
    EXPECT_GE(frames, c->frames);
    EXPECT_EQ(image.NumColors(), 256);
    const uint8_t key = *image.PixelAddress(0, 0);
    if (c->sprite) {
      EXPECT_EQ(key, file == "hand_help3.gif" ? kHotSpotKeyIndex : kKeyIndex);
    }
    for (int f : c->hiddenFrames)
      EXPECT_TRUE(FrameEmpty(image, *c, f, key)) << "frame " << f;
    // Every frame the game shows draws something.
    for (int f = 0; f < c->frames; ++f) {
      const bool hidden =
          std::find(c->hiddenFrames.begin(), c->hiddenFrames.end(), f) != c->hiddenFrames.end();
      if (!hidden && c->sprite) {
        EXPECT_FALSE(FrameEmpty(image, *c, f, key)) << "frame " << f;
      }
    }
  }
}

// The picture a drawer makes, read back through our own GIF reader.
class Drawn {
 public:
  explicit Drawn(const std::string& file) {
    const PictureContract* c = FindContract(file);
    std::string error;
    EXPECT_TRUE(c && WriteGif(m_dir.Path(file), Drawers().at(file)(*c), &error)) << error;
    EXPECT_EQ(m_image.Load(m_dir.Path(file)), 1);
  }
  bool Opaque(int x, int y) const { return *m_image.PixelAddress(x, y) != kKeyIndex; }
  const zarvel::CDIB& Image() const { return m_image; }

 private:
  testing_support::TempDir m_dir;
  zarvel::CDIB m_image;
};

// A scaled child's contact test reads a mask's pixels at its shadow frame's place, in the top
// rows of the mask from x 0 to 425 (the hidden shadow of a falling or jumping child included):
// those pixels must exist and be opaque for any touch to count.
TEST(Pictures, MasksAndWaterAreOpaqueAlongTheirTopRows) {
  for (const char* file : {"Mainpic54.gif", "Mainline.gif", "river12.gif", "riverflows36.gif",
                           "sea14.gif", "seawave23.gif", "fall14.gif", "ike14.gif"}) {
    SCOPED_TRACE(file);
    Drawn d(file);
    ASSERT_GE(d.Image().GetWidth(), 425);
    for (int y = 0; y < 10; ++y)
      for (int x = 1; x < 425; ++x)
        ASSERT_TRUE(d.Opaque(x, y)) << x << "," << y;
  }
}

// The game drifts the cloud strip through 750 pixels and then puts it back at 0: its second half
// repeats its first, so the clouds do not jump. It has clouds to show.
TEST(Pictures, TheCloudStripRepeatsEvery750Pixels) {
  Drawn cloud("cloud3.gif");
  ASSERT_EQ(cloud.Image().GetWidth(), 1500);
  int opaque = 0;
  for (int y = 0; y < cloud.Image().GetHeight(); ++y)
    for (int x = 0; x < 750; ++x) {
      ASSERT_EQ(*cloud.Image().PixelAddress(x, y), *cloud.Image().PixelAddress(x + 750, y))
          << x << "," << y;
      opaque += cloud.Opaque(x, y);
    }
  EXPECT_GT(opaque, 750 * 63 / 10);
}

// The stage shows every picture through its background's colour table. Seen through the evening
// and night backgrounds' tables, a child is darker than by day, in a warm light in the evening
// and a blue one at night; the day's table is the pictures' own.
TEST(Pictures, TheEveningAndNightBackgroundsLightTheWholeWorld) {
  struct Seen {
    double light = 0, warmth = 0;  // mean of r + g + b, and of r - b
  };
  Drawn child("boy256ks.gif");
  auto seenThrough = [&](const Drawn& background) {
    const uint8_t* table = background.Image().ColorTable();  // blue, green, red, unused
    Seen seen;
    int count = 0;
    const zarvel::CDIB& image = child.Image();
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x) {
        const uint8_t v = *image.PixelAddress(x, y);
        if (v == kKeyIndex) continue;
        const uint8_t* e = table + v * 4;
        seen.light += e[0] + e[1] + e[2];
        seen.warmth += e[2] - e[0];
        ++count;
      }
    seen.light /= count;
    seen.warmth /= count;
    return seen;
  };
  const Drawn day("BGhiru22.gif"), evening("BGyuu23.gif"), night("BGyoru23.gif");
  EXPECT_TRUE(std::equal(day.Image().ColorTable(), day.Image().ColorTable() + 1024,
                         child.Image().ColorTable()));
  const Seen byDay = seenThrough(day), byEvening = seenThrough(evening),
             byNight = seenThrough(night);
  EXPECT_LT(byEvening.light, byDay.light * 0.92);
  EXPECT_GT(byEvening.warmth, byDay.warmth + 10);
  EXPECT_LT(byNight.light, byDay.light * 0.65);
  EXPECT_LT(byNight.warmth, byDay.warmth - 10);
}

TEST(Pictures, PadMaskFramesAreOpaqueOnlyOverTheirArrow) {
  Drawn pad("ButtonM14.gif");
  // Frames 1..4 lie side by side: left, right, up and down arrow of a 53 x 53 pad.
  struct Case {
    int frame;
    int left, top, right, bottom;  // the arrow's region in the frame
  };
  const Case cases[] = {
      {1, 0, 10, 22, 43}, {2, 31, 10, 53, 43}, {3, 10, 0, 43, 22}, {4, 10, 31, 43, 53}};
  for (const Case& c : cases) {
    int inside = 0;
    for (int y = 0; y < 53; ++y)
      for (int x = 0; x < 53; ++x) {
        if (!pad.Opaque(c.frame * 53 + x, y)) continue;
        const bool in = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        EXPECT_TRUE(in) << "frame " << c.frame << " at " << x << "," << y;
        inside += in;
      }
    EXPECT_GT(inside, 40) << "frame " << c.frame;
  }
}

TEST(Pictures, OverlayLeavesTheStageVisible) {
  Drawn veil("BGtoumei2.gif");
  int opaque = 0;
  for (int y = 0; y < 550; ++y)
    for (int x = 0; x < 672; ++x)
      if (veil.Opaque(x, y)) {
        ++opaque;
        const bool corner = (x < 30 || x >= 642) && (y < 30 || y >= 520);
        EXPECT_TRUE(corner) << x << "," << y;
      }
  EXPECT_LT(opaque, 4 * 30 * 30);
}

// A climbing child's feet stay on the ladder all the way up. The path is that of the climbing
// rules at a scale of 100, where one pixel of the frame is a hundredth of the ladder's scale and
// the child has the ladder's scale: on a ladder rising to the right (frames 0 and 2) a child
// walking right boards once its foot point, 43 pixels right of its corner, passes x 20, and climbs
// 17 across for every 25 up; on one rising to the left (frames 1 and 3) a child walking left
// boards once its corner passes x 83 and climbs 16 across for every 25 up. The feet are drawn
// 22.5 pixels right of the corner.
TEST(Pictures, AClimbingChildsFeetStayOnTheLadder) {
  Drawn ladders("hasigo.gif");
  constexpr int kWidth = 120, kFootLevel = 146, kTopBand = 10, kSlack = 3;
  struct Case {
    int frame;
    float boardingCorner;  // the child's corner when it boards at the foot level
    float across;          // its move across for every pixel it rises
  };
  const Case cases[] = {{0, 20 - 43, 17 / 25.0f},
                        {2, 20 - 43, 17 / 25.0f},
                        {1, 83, -16 / 25.0f},
                        {3, 83, -16 / 25.0f}};
  for (const Case& c : cases) {
    for (int y = kTopBand; y < kFootLevel; ++y) {
      const float feet = c.boardingCorner + c.across * static_cast<float>(kFootLevel - y) + 22.5f;
      int left = kWidth, right = -1;
      for (int x = 0; x < kWidth; ++x) {
        if (!ladders.Opaque(c.frame * kWidth + x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
      EXPECT_TRUE(feet >= left - kSlack && feet <= right + kSlack)
          << "frame " << c.frame << ", row " << y << ": the feet at " << feet
          << " lie off the ladder, which spans " << left << ".." << right;
    }
  }
}

// Children gather at a flag's pole foot, half its scale right of the flag's corner (50 of its
// 120 pixels) and at its bottom, and queue up to the left of it: the pole stands there, and
// nothing of the flag lies on the queue's side.
TEST(Pictures, AFlagsPoleStandsWhereTheChildrenGather) {
  Drawn flags("flag2-13E8.gif");
  constexpr int kWidth = 120, kPoleFoot = 50, kBottom = 126;
  for (int frame = 0; frame <= 8; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_TRUE(flags.Opaque(frame * kWidth + kPoleFoot, kBottom));
    for (int y = 0; y < 131; ++y)
      for (int x = 0; x < kPoleFoot - 6; ++x)
        ASSERT_FALSE(flags.Opaque(frame * kWidth + x, y)) << "at " << x << ", " << y;
  }
}

TEST(Pictures, ContractsNameEveryFileOnce) {
  std::set<std::string> files;
  for (const PictureContract& c : PictureContracts()) {
    EXPECT_TRUE(files.insert(c.file).second) << c.file;
    EXPECT_GT(c.frameWidth, 0);
    EXPECT_GE(c.columns, 1);
    EXPECT_LE(c.columns, c.frames);
  }
}

}  // namespace
