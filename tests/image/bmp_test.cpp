// The BMP reader: both header kinds, and files whose fields lie.
#include <gtest/gtest.h>

#include "stage/image/dib.h"
#include "stage/image/endian.h"
#include "stage/image/image_file.h"
#include "tests/support/fixtures.h"

using namespace testing_support;
using zarvel::CDIB;

namespace {

// The bytes are read straight from memory, and Read's 1 or 0 is returned.
int ReadBytes(CDIB& image, const std::vector<uint8_t>& bytes) {
  zarvel::ImageFile file(bytes);
  return image.Read(file);
}

// The colours are compared only over the picture's own table length.
TEST(BmpReader, InfoHeaderFileLoadsPixelsAndColours) {
  Picture picture = PatternPicture(21, 9, 256, 3);
  CDIB image;
  ASSERT_EQ(ReadBytes(image, BmpBytes(picture)), 1);
  Picture ours = PictureOf(image);
  EXPECT_EQ(ours.width, 21);
  EXPECT_EQ(ours.pixels, picture.pixels);
  EXPECT_TRUE(std::equal(picture.colors.begin(), picture.colors.end(), ours.colors.begin()));
}

// A file with the 12-byte core header is stored with a 40-byte info header and 256 four-byte
// colour entries.
TEST(BmpReader, CoreHeaderLoadsAsAnInfoHeader) {
  Picture picture = PatternPicture(30, 11, 256, 4);
  CDIB image;
  ASSERT_EQ(ReadBytes(image, CoreBmpBytes(picture)), 1);
  EXPECT_EQ(zarvel::Le32(image.Header()), 40u);
  EXPECT_EQ(image.GetWidth(), 30);
  EXPECT_EQ(image.GetHeight(), 11);
  EXPECT_EQ(image.BitsPerPixel(), 8);
  // The colours-used field of the info header is left 0.
  EXPECT_EQ(zarvel::Le32(image.Header() + 32), 0u);
  Picture ours = PictureOf(image);
  EXPECT_EQ(ours.pixels, picture.pixels);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(ours.colors[i], picture.colors[i]) << i;
    // The fourth byte of every stored colour entry is 0.
    EXPECT_EQ(image.ColorTable()[i * 4 + 3], 0);
  }
}

// Each case breaks one field of a good file; the load fails and the image keeps its contents.
TEST(BmpReader, BadFilesAreRefusedAndTheImageIsUnchanged) {
  // The field offsets follow the BMP layout: 0 for the signature, 2 for file size, 10 for pixel
  // offset, 14 for header size, 18 for width, 22 for height.
  const std::vector<uint8_t> good = BmpBytes(PatternPicture(12, 6, 256, 5));
  using Edit = void (*)(std::vector<uint8_t>&);
  struct Case {
    const char* name;
    Edit edit;
  };
  const Case cases[] = {
      {"not BM", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
      {"header size 64", [](std::vector<uint8_t>& b) { zarvel::PutLe32(&b[14], 64); }},
      {"zero width", [](std::vector<uint8_t>& b) { zarvel::PutLe32(&b[18], 0); }},
      {"negative width", [](std::vector<uint8_t>& b) { zarvel::PutLe32(&b[18], -5); }},
      {"top-down rows", [](std::vector<uint8_t>& b) { zarvel::PutLe32(&b[22], -6); }},
      {"absurd size",
       [](std::vector<uint8_t>& b) {
         // A width and height of 100000 each are refused before any storage is made for them.
         zarvel::PutLe32(&b[18], 100000);
         zarvel::PutLe32(&b[22], 100000);
       }},
      {"pixel offset past the end",
       [](std::vector<uint8_t>& b) { zarvel::PutLe32(&b[10], 99999); }},
      {"offset beyond file size", [](std::vector<uint8_t>& b) { zarvel::PutLe32(&b[2], 100); }},
      {"file size beyond the data",
       [](std::vector<uint8_t>& b) {
         // A file-size field one byte past the real data is refused.
         zarvel::PutLe32(&b[2], static_cast<uint32_t>(b.size() + 1));
       }},
      {"cut in the header", [](std::vector<uint8_t>& b) { b.resize(30); }},
      {"cut in the colour table", [](std::vector<uint8_t>& b) { b.resize(300); }},
      {"cut in the rows", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.edit(bytes);
    // An 8 x 3 image with a marker at (1,1) shows that a failed read keeps both size and pixels.
    CDIB image(8, 3);
    *image.PixelAddress(1, 1) = 77;
    EXPECT_EQ(ReadBytes(image, bytes), 0) << c.name;
    EXPECT_EQ(image.GetWidth(), 8) << c.name;
    EXPECT_EQ(*image.PixelAddress(1, 1), 77) << c.name;
  }
}

// The file keeps only the two bottom rows, 2 x 8 bytes dropped from the 4-row image. The file-size
// field is rewritten so that only the short pixel data differ from a good file.
TEST(BmpReader, PixelDataShorterThanTheRowsLeavesTheRestBlack) {
  // The file declares (and holds) only the first two stored rows of a 4-row image.
  Picture picture = SolidPicture(8, 4, 9);
  std::vector<uint8_t> bytes = BmpBytes(picture);
  bytes.resize(bytes.size() - 2 * 8);
  zarvel::PutLe32(&bytes[2], static_cast<uint32_t>(bytes.size()));
  CDIB image;
  ASSERT_EQ(ReadBytes(image, bytes), 1);
  // Rows are stored bottom-up, so y = 3 is the first stored row.
  EXPECT_EQ(*image.PixelAddress(0, 3), 9);  // stored first: the bottom row
  EXPECT_EQ(*image.PixelAddress(7, 0), 0);  // never stored
  // Storage still covers all four rows, not only the two read.
  EXPECT_GE(image.BitsSize(), static_cast<size_t>(image.RowBytes() * 4));
}

// Bit count is at offset 28 and colours used at offset 46. The count is capped at 256.
TEST(BmpReader, HugeColourCountStopsAtTheTable) {
  // 24 bits per pixel with 1000 colours used: only 256 entries fit the colour table.
  Picture picture = SolidPicture(4, 2, 0);
  std::vector<uint8_t> bytes = BmpBytes(picture);
  zarvel::PutLe16(&bytes[28], 24);
  zarvel::PutLe32(&bytes[46], 1000);
  CDIB image;
  EXPECT_EQ(ReadBytes(image, bytes), 1);
  EXPECT_EQ(image.NumColors(), 256);
}

// A 64-pixel 1-bit row is 8 stored bytes, while byte addressing reaches x = 63.
TEST(BmpReader, OtherDepthsAreKeptAsStoredButStayAddressable) {
  // A 1-bit image's stored rows are shorter than the byte rows the stage addresses.
  Picture picture = SolidPicture(64, 8, 0, 2);
  std::vector<uint8_t> bytes = BmpBytes(picture);
  zarvel::PutLe16(&bytes[28], 1);
  // 14-byte file header, 40-byte info header and 2 entries of 4 bytes give 62.
  const size_t offset = 14 + 40 + 8;  // two colour entries
  zarvel::PutLe32(&bytes[10], static_cast<uint32_t>(offset));
  zarvel::PutLe32(&bytes[46], 2);
  // 8 rows of 8 bytes, already a multiple of four.
  bytes.resize(offset + 8 * 8);
  zarvel::PutLe32(&bytes[2], static_cast<uint32_t>(bytes.size()));
  CDIB image;
  ASSERT_EQ(ReadBytes(image, bytes), 1);
  EXPECT_EQ(image.BitsPerPixel(), 1);
  EXPECT_NE(image.PixelAddress(63, 0), nullptr);
  CDIB stage(64, 8);
  // The copy carries no expectation: the case is that it completes over the whole 64 x 8 area.
  image.CopyTo(stage, 0, 0, 64, 8, 0, 0, -1);
}

}  // namespace
