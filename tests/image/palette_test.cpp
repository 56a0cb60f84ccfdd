// Re-indexing to a palette and the palette routines of a palette-based display.
#include <gtest/gtest.h>

#include "stage/image/dib.h"
#include "stage/image/palette.h"
#include "tests/support/fixtures.h"

using namespace testing_support;
using zarvel::CDIB;
using zarvel::Palette;

namespace {

// SetColor writes colour-table entry i as four bytes starting at i*4, in blue, green, red order,
// and leaves the fourth byte as it was.
void SetColor(CDIB& image, int i, uint8_t r, uint8_t g, uint8_t b) {
  image.ColorTable()[i * 4] = b;
  image.ColorTable()[i * 4 + 1] = g;
  image.ColorTable()[i * 4 + 2] = r;
}

TEST(Palette, NearestIndexTakesTheFirstOfEquallyNearColours) {
  Palette p;
  // Entries 1 and 3 hold the same colour, so a query nearest to that colour must settle the tie.
  p.entries = {{0, 0, 0, 0}, {200, 10, 10, 0}, {10, 200, 10, 0}, {200, 10, 10, 0}};
  // (190,0,0) is equally near entries 1 and 3; expecting 1 shows that the earlier entry wins the
  // tie.
  EXPECT_EQ(zarvel::NearestPaletteIndex(p, 190, 0, 0), 1);
  EXPECT_EQ(zarvel::NearestPaletteIndex(p, 20, 180, 30), 2);
  EXPECT_EQ(zarvel::NearestPaletteIndex(p, 5, 5, 5), 0);
  // The test expects index 0 from a palette with no entries.
  EXPECT_EQ(zarvel::NearestPaletteIndex(Palette{}, 5, 5, 5), 0);
}

TEST(Palette, MapToPaletteReindexesEveryPixelAndTakesTheColours) {
  CDIB image(6, 3);
  SetColor(image, 7, 10, 20, 30);
  SetColor(image, 9, 250, 250, 0);
  for (int x = 0; x < 6; ++x)
    *image.PixelAddress(x, 1) = 7;
  *image.PixelAddress(2, 2) = 9;
  *image.PixelAddress(5, 0) = 0;
  image.ColorTable()[3 * 4 + 3] = 0x55;  // the reserved byte is kept

  Palette palette;
  // The filler (128,0,128) is far from every image colour, so only entries 0, 3 and 12 can be
  // chosen as nearest.
  palette.entries.assign(16, {128, 0, 128, 0});
  palette.entries[0] = {0, 0, 0, 0};
  palette.entries[3] = {10, 20, 30, 0};
  palette.entries[12] = {255, 255, 0, 0};
  // Colour 7 (10,20,30) matches entry 3 exactly, and colour 9 (250,250,0) is nearest to entry 12
  // (255,255,0).
  ASSERT_EQ(image.MapToPalette(&palette), 1);
  for (int x = 0; x < 6; ++x)
    EXPECT_EQ(*image.PixelAddress(x, 1), 3);
  EXPECT_EQ(*image.PixelAddress(2, 2), 12);
  EXPECT_EQ(*image.PixelAddress(5, 0), 0);
  // After mapping, the table holds the palette's colours: byte 2 of entry 3 is its red, 10.
  EXPECT_EQ(image.ColorTable()[3 * 4 + 2], 10);
  EXPECT_EQ(image.ColorTable()[3 * 4 + 3], 0x55);
  EXPECT_EQ(image.ColorTable()[12 * 4 + 1], 255);
}

TEST(Palette, MapToPaletteWithoutAPaletteChangesNothing) {
  CDIB image(4, 4);
  *image.PixelAddress(1, 1) = 200;
  // With no palette, the call returns 0 and leaves the pixels untouched.
  EXPECT_EQ(image.MapToPalette(nullptr), 0);
  EXPECT_EQ(*image.PixelAddress(1, 1), 200);
}

TEST(Palette, CreateFromDibTakesTheImagesColours) {
  CDIB image;
  SetColor(image, 5, 1, 2, 3);
  Palette palette;
  ASSERT_TRUE(zarvel::CreateFromDIB(image, palette));
  ASSERT_EQ(palette.entries.size(), 256u);
  // Palette entries run red, green, blue, flags, the reverse of the table's byte order, and the
  // created entry has flags 0.
  EXPECT_EQ(palette.entries[5], (zarvel::PaletteEntry{1, 2, 3, 0}));
}

TEST(Palette, MakeIdentityLinesUpWithTheSystemPalette) {
  EmulatedPaletteScreen screen;
  Palette palette;
  palette.entries = {{1, 2, 3, 0}, {4, 5, 6, 0}};
  // The test expects 256 entries, with the given colours placed from index 10 and only indices 10
  // through 245 carrying kPaletteNoCollapse.
  ASSERT_TRUE(zarvel::MakeIdentity(palette, screen));
  ASSERT_EQ(palette.entries.size(), 256u);
  EXPECT_EQ(palette.entries[10], (zarvel::PaletteEntry{1, 2, 3, zarvel::kPaletteNoCollapse}));
  EXPECT_EQ(palette.entries[11].blue, 6);
  EXPECT_EQ(palette.entries[9].flags, 0);
  EXPECT_EQ(palette.entries[245].flags, zarvel::kPaletteNoCollapse);
  EXPECT_EQ(palette.entries[246].flags, 0);
}

TEST(Palette, MakeIdentityOnATrueColourDisplayFails) {
  struct TrueColour : EmulatedPaletteScreen {
    // A StaticColors of -1 must make MakeIdentity fail and leave the palette at its one entry.
    int StaticColors() const override { return -1; }
  } screen;
  Palette palette;
  palette.entries = {{1, 2, 3, 0}};
  EXPECT_FALSE(zarvel::MakeIdentity(palette, screen));
  EXPECT_EQ(palette.entries.size(), 1u);
}

}  // namespace
