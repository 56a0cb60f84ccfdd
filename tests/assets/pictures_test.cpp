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
      EXPECT_EQ(key, kKeyIndex);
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
