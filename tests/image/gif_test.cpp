// The GIF reader against giflib, the reference decoder, on files giflib writes; and the cases
// giflib cannot write: hand-made LZW streams that end early or break the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/image/dib.h"
#include "stage/image/image_file.h"
#include "tests/support/fixtures.h"

using namespace testing_support;
using zarvel::CDIB;

namespace {

// Our reading of a file, as rows top to bottom and the colour table.
Picture LoadOurs(const std::string& path, int* result = nullptr) {
  CDIB image;
  int r = image.Load(path);
  if (result) *result = r;
  return PictureOf(image);
}

void ExpectSameAsGiflib(const std::string& path) {
  int result = 0;
  Picture ours = LoadOurs(path, &result);
  GiflibImage ref = ReadGifWithGiflib(path);
  ASSERT_TRUE(ref.ok) << path;
  ASSERT_EQ(result, 1);
  ASSERT_EQ(ours.width, ref.picture.width);
  ASSERT_EQ(ours.height, ref.picture.height);
  for (int y = 0; y < ours.height; ++y)
    for (int x = 0; x < ours.width; ++x)
      ASSERT_EQ(ours.At(x, y), ref.picture.At(x, y)) << "pixel " << x << "," << y;
  for (size_t i = 0; i < ref.picture.colors.size(); ++i)
    ASSERT_EQ(ours.colors[i], ref.picture.colors[i]) << "colour " << i;
}

struct GiflibCase {
  const char* name;
  int width, height, colors;
  bool interlaced;
  bool localColors;
};

// A failing case names itself, not a dump of the parameter's bytes.
void PrintTo(const GiflibCase& c, std::ostream* out) {
  *out << c.name << " (" << c.width << "x" << c.height << ", " << c.colors << " colours)";
}

class GifMatchesGiflib : public ::testing::TestWithParam<GiflibCase> {};

TEST_P(GifMatchesGiflib, PixelForPixelAndColourForColour) {
  const GiflibCase& c = GetParam();
  TempDir dir;
  GifFileSpec spec;
  GifImage image{PatternPicture(c.width, c.height, c.colors, c.width * 31 + c.height)};
  image.interlaced = c.interlaced;
  image.localColors = c.localColors;
  if (!c.localColors) spec.globalColors = image.picture.colors;
  spec.images.push_back(image);
  spec.extensions = true;
  const std::string path = dir.Path("case.gif");
  ASSERT_TRUE(WriteGif(path, spec));
  ExpectSameAsGiflib(path);
}

// Colour counts 4..256 give the code sizes 2..8.
INSTANTIATE_TEST_SUITE_P(Files, GifMatchesGiflib,
                         ::testing::Values(GiflibCase{"1x1", 1, 1, 4, false, false},
                                           GiflibCase{"code2", 13, 9, 4, false, false},
                                           GiflibCase{"code3", 10, 5, 8, false, false},
                                           GiflibCase{"code4", 33, 17, 16, false, false},
                                           GiflibCase{"code5", 64, 40, 32, false, false},
                                           GiflibCase{"code6", 99, 61, 64, false, true},
                                           GiflibCase{"code7", 128, 128, 128, false, false},
                                           GiflibCase{"code8", 300, 200, 256, false, false},
                                           GiflibCase{"landscape", 2688, 462, 256, false, false},
                                           GiflibCase{"interlaced", 37, 23, 16, true, false},
                                           GiflibCase{"interlacedTall", 5, 300, 256, true, true},
                                           GiflibCase{"interlacedH2", 7, 2, 4, true, false},
                                           GiflibCase{"interlacedH3", 7, 3, 4, true, false},
                                           GiflibCase{"interlacedH4", 7, 4, 4, true, false},
                                           GiflibCase{"local", 100, 60, 32, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GifReader, AFailingCaseNamesItself) {
  EXPECT_EQ(::testing::PrintToString(GiflibCase{"code3", 10, 5, 8, false, false}),
            "code3 (10x5, 8 colours)");
}

TEST(GifReader, SeveralImagesLeaveTheLastWithItsOwnColours) {
  TempDir dir;
  GifFileSpec spec;
  spec.globalColors = PatternPicture(1, 1, 64, 1).colors;
  GifImage first{PatternPicture(40, 30, 64, 2)};
  GifImage second{PatternPicture(20, 50, 16, 3)};
  second.localColors = true;
  for (auto& c : second.picture.colors)
    c = {c.b, c.r, 200};
  second.left = 5;
  second.top = 7;
  GifImage third{PatternPicture(25, 12, 64, 4)};  // no table of its own: the global one
  spec.images = {first, second, third};
  const std::string path = dir.Path("several.gif");
  ASSERT_TRUE(WriteGif(path, spec));
  ExpectSameAsGiflib(path);

  spec.images = {first, third, second};
  ASSERT_TRUE(WriteGif(path, spec));
  ExpectSameAsGiflib(path);
  // Stored at its own size: the position in the logical screen is not used.
  CDIB image;
  ASSERT_EQ(image.Load(path), 1);
  EXPECT_EQ(image.GetWidth(), 20);
  EXPECT_EQ(image.GetHeight(), 50);
}

TEST(GifReader, InterlacedHeightTenFillsRowsInPassOrder) {
  TempDir dir;
  // Rows are written in file order with the values 0..9; row r of the image must hold the
  // position of r in the pass order.
  Picture picture = SolidPicture(3, 10, 0, 16);
  const int order[10] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
  for (int i = 0; i < 10; ++i)
    for (int x = 0; x < 3; ++x)
      picture.At(x, order[i]) = static_cast<uint8_t>(i);
  GifFileSpec spec;
  spec.globalColors = picture.colors;
  GifImage image{picture};
  image.interlaced = true;
  spec.images.push_back(image);
  const std::string path = dir.Path("interlaced.gif");
  ASSERT_TRUE(WriteGif(path, spec));
  Picture ours = LoadOurs(path);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(ours.At(1, order[i]), i) << "file row " << i;
}

TEST(GifReader, TenPixelWideImageKeepsItsWidthWithPaddedRows) {
  TempDir dir;
  const std::string path = dir.Path("ten.gif");
  ASSERT_TRUE(WriteGif(path, PatternPicture(10, 4, 8, 5)));
  CDIB image;
  ASSERT_EQ(image.Load(path), 1);
  EXPECT_EQ(image.GetWidth(), 10);
  EXPECT_EQ(image.RowBytes(), 12);
  EXPECT_NE(image.PixelAddress(9, 0), nullptr);
  EXPECT_EQ(image.PixelAddress(10, 0), nullptr);
}

// A GIF built byte by byte: 4 colours, one image, and LZW data given as 3-bit codes. A clear code
// before every pixel keeps the code size at 3 bits.
class HandMadeGif {
 public:
  HandMadeGif(int width, int height) : m_width(width), m_height(height) {
    const uint8_t header[] = {
        'G', 'I',  'F', '8', '9', 'a', static_cast<uint8_t>(width), 0, static_cast<uint8_t>(height),
        0,   0x81, 0,   0};
    m_bytes.assign(header, header + sizeof header);
    const uint8_t colors[12] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    m_bytes.insert(m_bytes.end(), colors, colors + 12);
  }
  // Starts an image whose data are these codes, packed into one sub-block.
  void Image(const std::vector<int>& codes, bool terminator = true) {
    const uint8_t desc[] = {
        0x2C, 0, 0, 0, 0, static_cast<uint8_t>(m_width), 0, static_cast<uint8_t>(m_height), 0, 0};
    m_bytes.insert(m_bytes.end(), desc, desc + sizeof desc);
    m_bytes.push_back(2);  // minimum code size
    std::vector<uint8_t> data;
    uint32_t acc = 0;
    int bits = 0;
    for (int code : codes) {
      acc |= static_cast<uint32_t>(code) << bits;
      bits += 3;
      while (bits >= 8) {
        data.push_back(static_cast<uint8_t>(acc));
        acc >>= 8;
        bits -= 8;
      }
    }
    if (bits > 0) data.push_back(static_cast<uint8_t>(acc));
    m_bytes.push_back(static_cast<uint8_t>(data.size()));
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    if (terminator) m_bytes.push_back(0);
  }
  void Byte(uint8_t b) { m_bytes.push_back(b); }
  // Pixels as clear-literal pairs.
  static std::vector<int> Literals(const std::vector<int>& pixels) {
    std::vector<int> codes;
    for (int p : pixels)
      codes.insert(codes.end(), {4, p});
    return codes;
  }
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }

 private:
  int m_width, m_height;
  std::vector<uint8_t> m_bytes;
};

int ReadBytes(CDIB& image, const std::vector<uint8_t>& bytes) {
  zarvel::ImageFile file(bytes);
  return image.ReadGIF(file);
}

TEST(GifReader, ZeroSizeSubBlockBeforeTheEndCodeKeepsTheDecodedImage) {
  // Every pixel is there, but the data stop at a size-0 sub-block with no end code.
  TempDir dir;
  HandMadeGif gif(4, 2);
  const std::vector<int> pixels = {0, 1, 2, 3, 3, 2, 1, 0};
  gif.Image(HandMadeGif::Literals(pixels));
  gif.Byte(0x3B);
  const std::string path = dir.Path("noend.gif");
  ASSERT_TRUE(WriteFile(path, gif.Bytes()));
  GiflibImage ref = ReadGifWithGiflib(path);
  int result = 0;
  Picture ours = LoadOurs(path, &result);
  EXPECT_EQ(result, 1);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(ours.At(i % 4, i / 4), pixels[i]);
  if (ref.ok) {
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(ref.picture.At(i % 4, i / 4), pixels[i]);
  }
}

TEST(GifReader, DataEndingEarlyKeepsTheRowsDecodedAndReadsOn) {
  // Six pixels of a 4 x 3 image, then a second image block that must still be read: the reader
  // goes on after the size-0 sub-block.
  HandMadeGif gif(4, 3);
  gif.Image(HandMadeGif::Literals({1, 1, 1, 1, 2, 2}));
  gif.Byte(0x21);  // an extension between the images
  gif.Byte(0xFE);
  gif.Byte(1);
  gif.Byte('x');
  gif.Byte(0);
  gif.Image(HandMadeGif::Literals({3, 3, 3, 3, 3}));
  gif.Byte(0x3B);
  CDIB image;
  EXPECT_EQ(ReadBytes(image, gif.Bytes()), 1);
  Picture ours = PictureOf(image);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(ours.At(x, 0), 3);
    EXPECT_EQ(ours.At(x, 1), 0) << "a partial row is not written";
    EXPECT_EQ(ours.At(x, 2), 0) << "rows the data never reach stay 0";
  }
}

TEST(GifReader, BrokenFilesFailCleanly) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int expected;
  };
  HandMadeGif codeTooLarge(2, 2);
  codeTooLarge.Image({4, 1, 7, 5});  // 7 is beyond the next free code
  codeTooLarge.Byte(0x3B);
  HandMadeGif definedWithoutPrevious(2, 2);
  definedWithoutPrevious.Image({4, 6, 5});  // the code being defined, with no previous code
  definedWithoutPrevious.Byte(0x3B);
  HandMadeGif noTrailer(2, 1);
  noTrailer.Image({4, 1, 4, 2, 5});
  HandMadeGif endsInData(2, 1);
  endsInData.Image({4, 1, 4, 2}, false);
  std::vector<uint8_t> truncated = endsInData.Bytes();
  truncated.pop_back();
  std::vector<uint8_t> badCodeSize = noTrailer.Bytes();
  badCodeSize[13 + 12 + 10] = 12;  // minimum code size 12
  std::vector<uint8_t> zeroWidth = noTrailer.Bytes();
  zeroWidth[13 + 12 + 5] = 0;
  const std::vector<Case> cases = {
      {"empty", {}, 0},
      {"not a GIF", {'G', 'I', 'X', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, 0},
      {"screen only, no trailer", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, 0},
      {"screen and trailer", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}, 1},
      {"global table cut short", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x87, 0, 0, 1, 2}, 0},
      {"code beyond the table", codeTooLarge.Bytes(), 1},
      {"defined code without previous", definedWithoutPrevious.Bytes(), 1},
      {"no trailer", noTrailer.Bytes(), 1},
      {"file ends in the data", truncated, 1},
      {"minimum code size 12", badCodeSize, 1},
      {"zero width", zeroWidth, 0},
  };
  for (const Case& c : cases) {
    CDIB image;
    EXPECT_EQ(ReadBytes(image, c.bytes), c.expected) << c.name;
  }
}

TEST(GifReader, AbsurdSizeIsRefusedAndTheImageStays) {
  HandMadeGif gif(4, 4);
  gif.Image({4, 1, 5});
  std::vector<uint8_t> bytes = gif.Bytes();
  bytes[13 + 12 + 5] = 0xFF;  // 65535 x 65535
  bytes[13 + 12 + 6] = 0xFF;
  bytes[13 + 12 + 7] = 0xFF;
  bytes[13 + 12 + 8] = 0xFF;
  CDIB image;
  EXPECT_EQ(ReadBytes(image, bytes), 0);
  EXPECT_EQ(image.GetWidth(), 16);
}

TEST(GifReader, FolderNamedGifMakesABmpUnreadable) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("pictures.gif"));
  const std::string path = dir.Path("pictures.gif/plain.bmp");
  ASSERT_TRUE(WriteBmp(path, SolidPicture(8, 8, 3)));
  CDIB image;
  EXPECT_EQ(image.Load(path), 0);
  ASSERT_TRUE(WriteBmp(dir.Path("plain.bmp"), SolidPicture(8, 8, 3)));
  EXPECT_EQ(image.Load(dir.Path("plain.bmp")), 1);
}

}  // namespace
