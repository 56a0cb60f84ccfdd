// The two copies that compose the stage: clipping, keys and scaling, checked on pixels.
#include <gtest/gtest.h>

#include "stage/image/dib.h"
#include "tests/support/fixtures.h"

using zarvel::CDIB;

namespace {

// A source whose pixel (x, y) holds 1 + x + 10 * y, with key value 0 in the top-left corner.
void FillNumbered(CDIB& image) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      *image.PixelAddress(x, y) = static_cast<uint8_t>(1 + x + 10 * y);
}

std::vector<int> Row(const CDIB& image, int y) {
  std::vector<int> row;
  for (int x = 0; x < image.GetWidth(); ++x)
    row.push_back(*image.PixelAddress(x, y));
  return row;
}

TEST(CopyTo, ClipsAgainstTheDestinationOnEverySide) {
  CDIB src(8, 4);
  FillNumbered(src);
  struct Case {
    int x, y;
    std::vector<int> row0;  // destination row 0 after the copy
  };
  const Case cases[] = {
      {0, 0, {1, 2, 3, 4, 5, 6, 7, 8}},  {-3, 0, {4, 5, 6, 7, 8, 0, 0, 0}},
      {5, 0, {0, 0, 0, 0, 0, 1, 2, 3}},  {0, -2, {21, 22, 23, 24, 25, 26, 27, 28}},
      {-9, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CDIB dest(8, 4);
    src.CopyTo(dest, c.x, c.y, 8, 4, 0, 0, -1);
    EXPECT_EQ(Row(dest, 0), c.row0) << c.x << "," << c.y;
  }
}

TEST(CopyTo, KeySkipsEveryMatchingByte) {
  CDIB src(4, 1);
  const uint8_t values[4] = {7, 3, 7, 9};
  for (int x = 0; x < 4; ++x)
    *src.PixelAddress(x, 0) = values[x];
  CDIB dest(4, 1);
  for (int x = 0; x < 4; ++x)
    *dest.PixelAddress(x, 0) = 50;
  src.CopyTo(dest, 0, 0, 4, 1, 0, 0, 7);
  EXPECT_EQ(Row(dest, 0), (std::vector<int>{50, 3, 50, 9}));
  src.CopyTo(dest, 0, 0, 4, 1, 0, 0, -1);
  EXPECT_EQ(Row(dest, 0), (std::vector<int>{7, 3, 7, 9}));
}

TEST(CopyTo, ASourceSmallerThanTheRectangleIsClipped) {
  // A stage larger than its background copies only what the background has.
  CDIB background(8, 4);
  FillNumbered(background);
  CDIB stage(16, 8);
  background.CopyTo(stage, 0, 0, 16, 8, 0, 0, -1);
  EXPECT_EQ(*stage.PixelAddress(7, 3), 1 + 7 + 30);
  EXPECT_EQ(*stage.PixelAddress(8, 0), 0);
  EXPECT_EQ(*stage.PixelAddress(0, 4), 0);
  background.CopyTo(stage, 0, 0, 16, 8, 4, 2, -1);
  EXPECT_EQ(*stage.PixelAddress(0, 0), 1 + 4 + 20);
  background.CopyTo(stage, 0, 0, 16, 8, -1, 0, -1);  // a source point outside: nothing
}

TEST(StretchCopyTo, HalfScaleTakesEverySecondPixelAtTheSameCorner) {
  CDIB src(40, 20);
  FillNumbered(src);
  CDIB dest(40, 20);
  src.StretchCopyTo(dest, 4, 2, 20, 10, 0, 0, 40, 20, -1);
  EXPECT_EQ(*dest.PixelAddress(4, 2), 1);
  EXPECT_EQ(*dest.PixelAddress(5, 2), 3);
  EXPECT_EQ(*dest.PixelAddress(4, 3), 21);
  EXPECT_EQ(*dest.PixelAddress(23, 11), 1 + 38 + 180);
  EXPECT_EQ(*dest.PixelAddress(24, 2), 0);
  EXPECT_EQ(*dest.PixelAddress(4, 12), 0);
}

TEST(StretchCopyTo, ClippingOnTheLeftAdvancesTheSource) {
  CDIB src(12, 1);
  FillNumbered(src);
  CDIB dest(12, 1);
  // Double size: x = -4 drops four drawn columns, two source columns.
  src.StretchCopyTo(dest, -4, 0, 24, 1, 0, 0, 12, 1, -1);
  EXPECT_EQ(Row(dest, 0), (std::vector<int>{3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
}

TEST(StretchCopyTo, KeyAndEmptySizes) {
  CDIB src(2, 2);
  *src.PixelAddress(0, 0) = 5;
  *src.PixelAddress(1, 0) = 6;
  CDIB dest(4, 4);
  for (int x = 0; x < 4; ++x)
    *dest.PixelAddress(x, 0) = 9;
  src.StretchCopyTo(dest, 0, 0, 4, 4, 0, 0, 2, 2, 5);
  EXPECT_EQ(Row(dest, 0), (std::vector<int>{9, 9, 6, 6}));
  CDIB untouched(4, 4);
  src.StretchCopyTo(untouched, 0, 0, 0, 4, 0, 0, 2, 2, -1);
  src.StretchCopyTo(untouched, 0, 0, 4, -1, 0, 0, 2, 2, -1);
  src.StretchCopyTo(untouched, 9, 9, 4, 4, 0, 0, 2, 2, -1);
  EXPECT_EQ(Row(untouched, 0), (std::vector<int>{0, 0, 0, 0}));
}

TEST(StretchCopyTo, NeverReadsBelowOrRightOfTheSource) {
  // A source rectangle reaching past the image draws only what the image has.
  CDIB src(4, 4);
  FillNumbered(src);
  CDIB dest(8, 8);
  src.StretchCopyTo(dest, 0, 0, 8, 8, 2, 2, 4, 4, -1);
  EXPECT_EQ(*dest.PixelAddress(0, 0), 1 + 2 + 20);
  EXPECT_EQ(*dest.PixelAddress(4, 0), 0);
  EXPECT_EQ(*dest.PixelAddress(0, 4), 0);
}

}  // namespace
