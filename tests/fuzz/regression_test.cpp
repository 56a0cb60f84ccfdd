// The inputs kept from fuzzing and the hostile inputs made for the readers, read again and used
// the way the fuzz targets use them; the fuzzers' seed images, which must decode to the pixels
// they were made from, and every shortened copy of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "stage/image/dib.h"
#include "stage/image/image_file.h"
#include "tests/fuzz/exercise.h"
#include "tests/fuzz/seed_images.h"

namespace zarvel::fuzz {
namespace {

namespace fs = std::filesystem;

struct CorpusFile {
  fs::path path;
  Format format;
};
// A failing case names its file, not a dump of the parameter's bytes.
void PrintTo(const CorpusFile& file, std::ostream* out) {
  *out << file.path.filename().string();
}

const char* FolderOf(Format format) {
  return format == Format::kBmp ? "bmp" : "gif";
}

std::vector<CorpusFile> CorpusFiles() {
  std::vector<CorpusFile> files;
  for (Format format : {Format::kBmp, Format::kGif}) {
    const fs::path folder = fs::path(FUZZ_CORPUS_DIR) / "corpus" / FolderOf(format);
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back({entry.path(), format});
  }
  std::sort(files.begin(), files.end(),
            [](const CorpusFile& a, const CorpusFile& b) { return a.path < b.path; });
  return files;
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the reader returns for the inputs where that is clear. A GIF reader that has read an image
// descriptor keeps that image, whatever its data holds; a broken header or size fails.
const std::map<std::string, int> kExpectedResults = {
    {"bmp-truncated-info-header.bmp", 0},
    {"bmp-truncated-core-header.bmp", 0},
    {"bmp-32bit-row-size-times-height-overflow.bmp", 0},
    {"bmp-8bit-absurd-width-height.bmp", 0},
    {"bmp-pixel-offset-past-end.bmp", 0},
    {"bmp-pixel-offset-beyond-file-size.bmp", 0},
    {"bmp-pixel-data-past-end.bmp", 0},
    {"bmp-huge-colour-count-truncated-table.bmp", 0},
    {"bmp-negative-height.bmp", 0},
    {"gif-truncated-screen.gif", 0},
    {"gif-huge-colour-table-truncated.gif", 0},
    {"gif-absurd-width-height.gif", 0},
    {"gif-zero-width.gif", 0},
    {"gif-extension-past-end.gif", 0},
    {"gif-lzw-code-beyond-table.gif", 1},
    {"gif-lzw-first-code-undefined.gif", 1},
    {"gif-missing-terminator.gif", 1},
    {"gif-zero-size-sub-block-before-end-code.gif", 1},
    {"gif-min-code-size-out-of-range.gif", 1},
    {"gif-lzw-full-table-without-clear.gif", 1},
};

class CorpusTest : public testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusTest, ReadsWithoutFaultAndAsExpected) {
  const CorpusFile& file = GetParam();
  const std::vector<uint8_t> bytes = ReadBytes(file.path);
  const Outcome outcome = ReadAndUse(file.format, bytes.data(), bytes.size());
  EXPECT_EQ(outcome.faults, 0);
  auto expected = kExpectedResults.find(file.path.filename().string());
  if (expected != kExpectedResults.end()) {
    EXPECT_EQ(outcome.result, expected->second);
  }
}

std::string TestName(const std::string& fileName) {
  std::string name;
  for (char c : fileName)
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, CorpusTest, testing::ValuesIn(CorpusFiles()),
                         [](const testing::TestParamInfo<CorpusFile>& info) {
                           return TestName(info.param.path.filename().string());
                         });

TEST(CorpusFolders, HoldEveryInputWithAnExpectedResult) {
  std::vector<std::string> present;
  for (const CorpusFile& file : CorpusFiles())
    present.push_back(file.path.filename().string());
  for (const auto& [name, result] : kExpectedResults)
    EXPECT_NE(std::find(present.begin(), present.end(), name), present.end()) << name;
}

struct Seed {
  SeedImage image;
  Format format;
};
void PrintTo(const Seed& seed, std::ostream* out) {
  *out << seed.image.name;
}

std::vector<Seed> AllSeeds() {
  std::vector<Seed> seeds;
  for (SeedImage& image : BmpSeeds())
    seeds.push_back({std::move(image), Format::kBmp});
  for (SeedImage& image : GifSeeds())
    seeds.push_back({std::move(image), Format::kGif});
  return seeds;
}

class SeedTest : public testing::TestWithParam<Seed> {};

TEST_P(SeedTest, DecodesToThePixelsItWasMadeFrom) {
  const SeedImage& seed = GetParam().image;
  ASSERT_FALSE(seed.bytes.empty());
  ImageFile file(seed.bytes);
  CDIB image;
  const int result = GetParam().format == Format::kBmp ? image.Read(file) : image.ReadGIF(file);
  ASSERT_EQ(result, 1);
  ASSERT_EQ(image.GetWidth(), seed.width);
  ASSERT_EQ(image.GetHeight(), seed.height);
  if (seed.pixels.empty()) return;
  for (int y = 0; y < seed.height; ++y)
    for (int x = 0; x < seed.width; ++x) {
      const uint8_t* p = image.PixelAddress(x, y);
      ASSERT_NE(p, nullptr);
      ASSERT_EQ(*p, seed.pixels[static_cast<size_t>(y) * seed.width + x]) << x << ", " << y;
    }
}

// Every shortened copy must be read without fault. A BMP file is whole or refused: the pixel data
// its header declares must all be there.
TEST_P(SeedTest, EveryShortenedCopyReadsWithoutFault) {
  const Seed& seed = GetParam();
  const std::vector<uint8_t>& bytes = seed.image.bytes;
  for (size_t n = 0; n < bytes.size(); ++n) {
    const Outcome outcome = ReadAndUse(seed.format, bytes.data(), n);
    ASSERT_EQ(outcome.faults, 0) << n << " bytes";
    if (seed.format == Format::kBmp) {
      ASSERT_EQ(outcome.result, 0) << n << " bytes";
    }
  }
  EXPECT_EQ(ReadAndUse(seed.format, bytes.data(), bytes.size()).result, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeedTest, testing::ValuesIn(AllSeeds()),
                         [](const testing::TestParamInfo<Seed>& info) {
                           return TestName(info.param.image.name);
                         });

}  // namespace
}  // namespace zarvel::fuzz
