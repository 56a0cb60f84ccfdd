// The GIF reader against giflib, the reference decoder, on files giflib writes; and the cases
// giflib cannot write: hand-made LZW streams that end early or break the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unordered_map>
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

int ReadGifBytes(CDIB& image, const std::vector<uint8_t>& bytes) {
  zarvel::ImageFile file(bytes);
  return image.ReadGIF(file);
}

// A GIF file written by giflib, as bytes.
std::vector<uint8_t> GifBytes(const GifFileSpec& spec) {
  TempDir dir;
  const std::string path = dir.Path("image.gif");
  if (!WriteGif(path, spec)) return {};
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> GifBytes(const Picture& picture, bool interlaced) {
  GifFileSpec spec;
  spec.globalColors = picture.colors;
  GifImage image{picture};
  image.interlaced = interlaced;
  spec.images.push_back(image);
  return GifBytes(spec);
}

TEST(GifReader, LongRunsEndingNearARowEndStayInTheirRow) {
  // Every row one value, the next row another: the codes stand for ever longer runs, which end
  // anywhere in a row, often a few pixels before its end. A run copied past its row's end would
  // show in the row next to it in the storage.
  TempDir dir;
  for (int width : {17, 40, 41, 64, 203}) {
    for (bool interlaced : {false, true}) {
      SCOPED_TRACE(std::to_string(width) + (interlaced ? " interlaced" : ""));
      Picture picture = SolidPicture(width, 60, 0, 4);
      for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < width; ++x)
          picture.At(x, y) = static_cast<uint8_t>(y % 3);
      const std::string path = dir.Path("runs.gif");
      ASSERT_TRUE(WriteFile(path, GifBytes(picture, interlaced)));
      EXPECT_EQ(LoadOurs(path).pixels, picture.pixels);
    }
  }
}

// An LZW code stream written by the test, so that its shape is known: a clear code first, codes
// that grow from minCodeSize + 1 to 12 bits, codes sent while the table is full, a clear code in
// the middle, the end code. It records what it wrote, so that a case can check it covers that.
class LzwWriter {
 public:
  explicit LzwWriter(int minCodeSize)
      : m_minCodeSize(minCodeSize), m_clear(1 << minCodeSize), m_nextFree(m_clear + 2) {}

  // The packed codes of pixels; after fullCodes codes sent with a full table, a clear code starts
  // a new table.
  std::vector<uint8_t> Encode(const std::vector<uint8_t>& pixels, int fullCodes) {
    Put(m_clear);
    Reset();
    int current = pixels[0];
    int sentWithFullTable = 0;
    for (size_t i = 1; i < pixels.size(); ++i) {
      const int key = current * 256 + pixels[i];
      if (auto it = m_strings.find(key); it != m_strings.end()) {
        current = it->second;
        continue;
      }
      Put(current);
      if (m_nextFree < 4096) {
        m_strings[key] = m_nextFree++;
      } else {
        ++fullTableCodes;
        if (++sentWithFullTable == fullCodes) {
          Put(m_clear);
          Reset();
          ++clears;
        }
      }
      current = pixels[i];
    }
    Put(current);
    // The reader adds an entry on reading the last code, before it reads the end code.
    if (m_nextFree < 4096) ++m_nextFree;
    Put(m_clear + 1);
    if (m_bits > 0) m_bytes.push_back(static_cast<uint8_t>(m_acc));
    return m_bytes;
  }

  std::set<int> widths;  // code sizes used
  int fullTableCodes = 0;
  int clears = 0;  // after the first

 private:
  void Reset() {
    m_strings.clear();
    m_nextFree = m_clear + 2;
  }
  // A code in the size the reader expects: the reader's table is one entry behind this one's.
  void Put(int code) {
    const int width = std::clamp(static_cast<int>(std::bit_width(unsigned(m_nextFree - 1))),
                                 m_minCodeSize + 1, 12);
    widths.insert(width);
    m_acc |= static_cast<uint32_t>(code) << m_bits;
    m_bits += width;
    while (m_bits >= 8) {
      m_bytes.push_back(static_cast<uint8_t>(m_acc));
      m_acc >>= 8;
      m_bits -= 8;
    }
  }

  int m_minCodeSize;
  int m_clear;
  int m_nextFree;
  std::unordered_map<int, int> m_strings;  // prefix code * 256 + pixel -> code
  std::vector<uint8_t> m_bytes;
  uint32_t m_acc = 0;
  int m_bits = 0;
};

// A GIF of one image whose LZW data are cut into sub-blocks of the given lengths, used in turn.
std::vector<uint8_t> GifWithSubBlocks(const Picture& picture, int minCodeSize,
                                      const std::vector<uint8_t>& data,
                                      const std::vector<int>& lengths) {
  const auto lo = [](int v) { return static_cast<uint8_t>(v & 0xFF); };
  const auto hi = [](int v) { return static_cast<uint8_t>(v >> 8); };
  const int w = picture.width;
  const int h = picture.height;
  std::vector<uint8_t> bytes = {'G',
                                'I',
                                'F',
                                '8',
                                '9',
                                'a',
                                lo(w),
                                hi(w),
                                lo(h),
                                hi(h),
                                static_cast<uint8_t>(0x80 | (minCodeSize - 1)),
                                0,
                                0};
  for (int i = 0; i < (1 << minCodeSize); ++i)
    bytes.insert(bytes.end(), {picture.colors[i].r, picture.colors[i].g, picture.colors[i].b});
  bytes.insert(bytes.end(), {0x2C, 0, 0, 0, 0, lo(w), hi(w), lo(h), hi(h), 0});
  bytes.push_back(static_cast<uint8_t>(minCodeSize));
  size_t at = 0;
  for (size_t k = 0; at < data.size(); ++k) {
    const size_t n = std::min<size_t>(lengths[k % lengths.size()], data.size() - at);
    bytes.push_back(static_cast<uint8_t>(n));
    bytes.insert(bytes.end(), data.begin() + at, data.begin() + at + n);
    at += n;
  }
  bytes.push_back(0);
  bytes.push_back(0x3B);
  return bytes;
}

struct SubBlockCase {
  const char* name;
  std::vector<int> lengths;
};

TEST(GifReader, CodesSplitAcrossSubBlocksOfEveryLengthGiveThePixels) {
  std::vector<int> everyLength(255);
  for (int i = 0; i < 255; ++i)
    everyLength[i] = i + 1;
  const std::vector<SubBlockCase> cases = {
      {"1", {1}},
      {"2", {2}},
      {"3", {3}},
      {"5", {5}},
      {"64", {64}},
      {"254", {254}},
      {"255", {255}},
      {"1..255", everyLength},
      {"255, 1, 2", {255, 1, 2}},
  };
  TempDir dir;
  for (int minCodeSize = 2; minCodeSize <= 8; ++minCodeSize) {
    // Noise, so that the table fills at every code size.
    const Picture picture = PatternPicture(250, 230, 1 << minCodeSize, minCodeSize);
    std::vector<uint8_t> noise = picture.pixels;
    uint32_t state = 12345u + minCodeSize;
    for (auto& px : noise) {
      state = state * 1664525u + 1013904223u;
      if ((state >> 16) % 3 == 0) px = static_cast<uint8_t>((state >> 8) % (1 << minCodeSize));
    }
    Picture source = picture;
    source.pixels = noise;
    LzwWriter writer(minCodeSize);
    const std::vector<uint8_t> data = writer.Encode(source.pixels, 300);
    // The stream holds what the cases are about.
    for (int width = minCodeSize + 1; width <= 12; ++width)
      ASSERT_TRUE(writer.widths.count(width)) << "code size " << width << " at " << minCodeSize;
    ASSERT_GE(writer.fullTableCodes, 300) << minCodeSize;
    ASSERT_EQ(writer.clears, 1) << minCodeSize;

    for (const SubBlockCase& c : cases) {
      SCOPED_TRACE(std::string("minimum code size ") + std::to_string(minCodeSize) +
                   ", sub-blocks " + c.name);
      const std::vector<uint8_t> bytes = GifWithSubBlocks(source, minCodeSize, data, c.lengths);
      CDIB image;
      ASSERT_EQ(ReadGifBytes(image, bytes), 1);
      const Picture ours = PictureOf(image);
      ASSERT_EQ(ours.width, source.width);
      ASSERT_EQ(ours.height, source.height);
      ASSERT_EQ(ours.pixels, source.pixels);
      // giflib reads the same file to the same pixels, which checks the stream the test wrote.
      const std::string path = dir.Path("split.gif");
      ASSERT_TRUE(WriteFile(path, bytes));
      const GiflibImage ref = ReadGifWithGiflib(path);
      ASSERT_TRUE(ref.ok);
      ASSERT_EQ(ref.picture.pixels, source.pixels);
    }
  }
}

// Everything a read leaves in an image: the header block with the colour table, and the whole
// pixel storage, row padding included.
std::vector<uint8_t> StoredBytes(const CDIB& image) {
  std::vector<uint8_t> bytes(CDIB::kHeaderBlockSize + image.BitsSize());
  std::memcpy(bytes.data(), image.Header(), CDIB::kHeaderBlockSize);
  std::memcpy(bytes.data() + CDIB::kHeaderBlockSize, image.Bits(), image.BitsSize());
  return bytes;
}

// A subclass that can make an image share another's pixels, as a sprite's clone does.
class SharingImage : public CDIB {
 public:
  void Share(const CDIB& other) { ShareImageOf(other); }
};

TEST(GifReader, ReadingAgainIntoAnImageOfTheSameSizeWritesEveryByte) {
  // Width 10 has two bytes of padding in every row. The second read is written over storage
  // holding the first picture and then garbage; it must leave what a read into a new image
  // leaves, the storage kept.
  struct Case {
    const char* name;
    bool interlaced;
    int percent;  // of the second file's LZW data kept; -1: the code size goes too
  };
  // The screen, the 256-colour table, the image descriptor.
  const size_t dataStart = 13 + 768 + 10;
  const Case cases[] = {
      {"whole", false, 100},
      {"whole, interlaced", true, 100},
      {"ends in the data", false, 50},
      {"ends in the data, interlaced", true, 50},
      {"ends before the code size", false, -1},
  };
  const std::vector<uint8_t> first = GifBytes(PatternPicture(10, 37, 256, 1), false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> second = GifBytes(PatternPicture(10, 37, 256, 2), c.interlaced);
    if (c.percent < 0)
      second.resize(dataStart);
    else if (c.percent < 100)
      second.resize(dataStart + (second.size() - dataStart) * c.percent / 100);
    CDIB fresh;
    const int expected = ReadGifBytes(fresh, second);
    ASSERT_EQ(fresh.GetWidth(), 10);

    CDIB image;
    ASSERT_EQ(ReadGifBytes(image, first), 1);
    const uint8_t* storage = image.Bits();
    EXPECT_EQ(ReadGifBytes(image, second), expected);
    EXPECT_EQ(image.Bits(), storage);
    EXPECT_EQ(StoredBytes(image), StoredBytes(fresh));

    std::memset(image.Bits(), 0xA5, image.BitsSize());
    EXPECT_EQ(ReadGifBytes(image, second), expected);
    EXPECT_EQ(image.Bits(), storage);
    EXPECT_EQ(StoredBytes(image), StoredBytes(fresh));
  }
}

TEST(GifReader, ReadingAgainLeavesAnImageThatSharesThePixelsAlone) {
  const std::vector<uint8_t> first = GifBytes(PatternPicture(12, 8, 16, 3), false);
  const std::vector<uint8_t> second = GifBytes(PatternPicture(12, 8, 16, 4), false);
  CDIB image;
  ASSERT_EQ(ReadGifBytes(image, first), 1);
  const std::vector<uint8_t> before = StoredBytes(image);
  SharingImage clone;
  clone.Share(image);
  ASSERT_EQ(ReadGifBytes(image, second), 1);
  EXPECT_EQ(StoredBytes(clone), before);
  EXPECT_NE(image.Bits(), clone.Bits());
  CDIB fresh;
  ASSERT_EQ(ReadGifBytes(fresh, second), 1);
  EXPECT_EQ(StoredBytes(image), StoredBytes(fresh));
}

TEST(GifReader, SeveralImagesOfOneSizeLeaveTheLastAsItIs) {
  // The second image of a file reuses the first one's storage; it ends early, so its rows
  // beyond the data must be 0, not the first image's.
  GifFileSpec spec;
  spec.globalColors = PatternPicture(1, 1, 64, 5).colors;
  spec.images = {GifImage{PatternPicture(30, 20, 64, 6)}, GifImage{PatternPicture(30, 20, 64, 7)}};
  const std::vector<uint8_t> both = GifBytes(spec);
  spec.images.erase(spec.images.begin());
  const std::vector<uint8_t> last = GifBytes(spec);
  for (size_t cut : {size_t{0}, size_t{60}}) {
    // The last image's data cut short by the same number of bytes in both files.
    std::vector<uint8_t> a(both.begin(), both.end() - cut);
    std::vector<uint8_t> b(last.begin(), last.end() - cut);
    CDIB fromBoth;
    CDIB fromLast;
    EXPECT_EQ(ReadGifBytes(fromBoth, a), ReadGifBytes(fromLast, b)) << cut;
    EXPECT_EQ(StoredBytes(fromBoth), StoredBytes(fromLast)) << cut;
  }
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
  EXPECT_EQ(ReadGifBytes(image, gif.Bytes()), 1);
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
    EXPECT_EQ(ReadGifBytes(image, c.bytes), c.expected) << c.name;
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
  EXPECT_EQ(ReadGifBytes(image, bytes), 0);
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
