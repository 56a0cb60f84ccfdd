// CDIB's own contract: blank images, addressing, saving with its messages, resources.
#include <gtest/gtest.h>

#include "stage/image/dib.h"
#include "stage/image/endian.h"
#include "tests/support/fixtures.h"

using namespace testing_support;
using zarvel::CDIB;

namespace {

TEST(Dib, NewImageIsABlankSixteenSquareWithAGreyRamp) {
  CDIB image;
  EXPECT_EQ(image.GetWidth(), 16);
  EXPECT_EQ(image.GetHeight(), 16);
  EXPECT_EQ(image.BitsPerPixel(), 8);
  EXPECT_EQ(zarvel::Le32(image.Header()), 40u);
  EXPECT_EQ(image.NumColors(), 256);
  for (int i : {0, 1, 128, 255}) {
    EXPECT_EQ(image.ColorTable()[i * 4], i);
    EXPECT_EQ(image.ColorTable()[i * 4 + 2], i);
  }
  EXPECT_EQ(*image.PixelAddress(15, 15), 0);
  EXPECT_TRUE(image.OwnsBits());
  EXPECT_TRUE(image.Name().empty());
}

TEST(Dib, CreateRoundsTheWidthUpToFour) {
  CDIB image;
  ASSERT_EQ(image.Create(10, 5, 8), 1);
  EXPECT_EQ(image.GetWidth(), 12);
  EXPECT_EQ(image.GetHeight(), 5);
  EXPECT_EQ(image.RowBytes(), 12);
  ASSERT_EQ(image.Create(10, 5, 24), 1);
  EXPECT_EQ(image.RowBytes(), 36);
  ASSERT_EQ(image.Create(10, 5, 32), 1);
  EXPECT_EQ(image.RowBytes(), 48);
  // Every row of a 32-bit image is addressable inside its storage.
  EXPECT_NE(image.PixelAddress(11, 0), nullptr);
}

TEST(Dib, CreateRefusesNegativeAndAbsurdSizesAndKeepsTheImage) {
  CDIB image(20, 10);
  EXPECT_EQ(image.Create(-1, 10, 8), 0);
  EXPECT_EQ(image.Create(10, -1, 8), 0);
  EXPECT_EQ(image.Create(30000, 30000, 8), 0);
  EXPECT_EQ(image.GetWidth(), 20);
  EXPECT_EQ(image.GetHeight(), 10);
}

TEST(Dib, PixelAddressIsBottomUpAndNoneOutside) {
  CDIB image(8, 4);
  EXPECT_EQ(image.PixelAddress(0, 3), image.Bits());
  EXPECT_EQ(image.PixelAddress(2, 0), image.Bits() + 3 * 8 + 2);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {8, 0}, {0, 4}})
    EXPECT_EQ(image.PixelAddress(x, y), nullptr) << x << "," << y;
}

TEST(Dib, NumColorsFollowsDepthAndColoursUsed) {
  struct Case {
    uint32_t headerSize;
    uint16_t bits;
    uint32_t used;
    int expected;
  };
  const Case cases[] = {{40, 1, 0, 2},      {40, 4, 0, 16},    {40, 8, 0, 256}, {40, 24, 0, 0},
                        {40, 8, 20, 20},    {40, 8, 999, 256}, {40, 4, 99, 16}, {40, 24, 5, 5},
                        {40, 24, 999, 256}, {12, 8, 0, 256},   {12, 4, 0, 16}};
  for (const Case& c : cases) {
    uint8_t header[40] = {};
    zarvel::PutLe32(header, c.headerSize);
    if (c.headerSize == 12)
      zarvel::PutLe16(header + 10, c.bits);
    else
      zarvel::PutLe16(header + 14, c.bits);
    zarvel::PutLe32(header + 32, c.used);
    EXPECT_EQ(CDIB::NumColors(header), c.expected)
        << c.headerSize << " " << c.bits << " " << c.used;
  }
}

TEST(Dib, SaveWritesABmpThatLoadsBack) {
  TempDir dir;
  Picture picture = PatternPicture(13, 7, 256, 9);
  ASSERT_TRUE(WriteBmp(dir.Path("in.bmp"), picture));
  CDIB image;
  ASSERT_EQ(image.Load(dir.Path("in.bmp")), 1);
  EXPECT_EQ(image.Name(), dir.Path("in.bmp"));
  RecordingSite site;
  ASSERT_EQ(image.Save(dir.Path("out.bmp"), &site), 1);
  EXPECT_TRUE(site.messages.empty());
  EXPECT_EQ(std::filesystem::file_size(dir.Path("out.bmp")), 1078u + 16 * 7);
  CDIB again;
  ASSERT_EQ(again.Load(dir.Path("out.bmp")), 1);
  Picture a = PictureOf(image), b = PictureOf(again);
  EXPECT_EQ(a.pixels, b.pixels);
  EXPECT_EQ(a.colors, b.colors);
}

TEST(Dib, SaveReportsItsTwoFailures) {
  TempDir dir;
  CDIB image;
  RecordingSite site;
  EXPECT_EQ(image.Save(dir.Path("missing/folder/out.bmp"), &site), 0);
  EXPECT_EQ(site.messages, std::vector<std::string>{"Failed to open file"});
  site.messages.clear();
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(image.Save("/dev/full", &site), 0);
    EXPECT_EQ(site.messages, std::vector<std::string>{"Failed to save file"});
  }
}

TEST(Dib, EmptyNameAsksTheUserAndCancelFails) {
  TempDir dir;
  ASSERT_TRUE(WriteBmp(dir.Path("picked.bmp"), SolidPicture(4, 4, 2)));
  CDIB image;
  EXPECT_EQ(image.Load(""), 0);
  RecordingSite site;
  EXPECT_EQ(image.Load("", &site), 0);  // cancelled
  site.openAnswer = dir.Path("picked.bmp");
  EXPECT_EQ(image.Load("", &site), 1);
  EXPECT_EQ(image.GetWidth(), 4);
  EXPECT_TRUE(image.Name().empty());
  EXPECT_EQ(image.Save("", &site), 0);  // save cancelled: no message
  EXPECT_TRUE(site.messages.empty());
  site.saveAnswer = dir.Path("saved.bmp");
  EXPECT_EQ(image.Save("", &site), 1);
  EXPECT_TRUE(std::filesystem::exists(dir.Path("saved.bmp")));
}

TEST(Dib, LoadFromResourceUsesTheRowsInPlace) {
  CDIB image;
  ASSERT_EQ(image.LoadFromResource(1), 1);
  EXPECT_EQ(image.GetWidth(), 16);
  EXPECT_EQ(image.GetHeight(), 15);
  EXPECT_FALSE(image.OwnsBits());
  EXPECT_NE(image.PixelAddress(15, 14), nullptr);
  EXPECT_EQ(image.LoadFromResource(4711), 0);
  EXPECT_EQ(image.GetWidth(), 16);
  CDIB page;
  EXPECT_EQ(page.LoadFromResource(202), 1);
  EXPECT_EQ(page.GetWidth(), 96);
}

}  // namespace
