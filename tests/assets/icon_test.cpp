// The program's icon: every size read back from its PNG file with libpng, held against the
// rasteriser's own pictures and against what the icon shows; the SVG as an XML document.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "assets/generator/icon.h"
#include "tests/support/fixtures.h"

using namespace kelvane::assets;

namespace {

struct ReadPng {
  bool ok = false;
  bool alpha = false;  // the file's own colour type carries an alpha channel
  RgbaImage image;
};

ReadPng Read(const std::string& path) {
  ReadPng out;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return out;
  out.alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.format = PNG_FORMAT_RGBA;
  out.image.width = static_cast<int>(png.width);
  out.image.height = static_cast<int>(png.height);
  out.image.rgba.resize(PNG_IMAGE_SIZE(png));
  out.ok = png_image_finish_read(&png, nullptr, out.image.rgba.data(), 0, nullptr) != 0;
  return out;
}

std::string PngPath(const testing_support::TempDir& dir, int size) {
  const std::string n = std::to_string(size);
  return dir.Path("hicolor/" + n + "x" + n + "/apps/kelvane.png");
}

// The share of pixel (x, y) of a picture of `size` pixels covered by the picture, from the alpha
// of `big`: the area-weighted alpha of the pixels of `big` under it.
float CoverageOf(const RgbaImage& big, int size, int x, int y) {
  const float k = static_cast<float>(big.width) / size;
  float sum = 0;
  for (int j = static_cast<int>(y * k); j < std::ceil((y + 1) * k); ++j)
    for (int i = static_cast<int>(x * k); i < std::ceil((x + 1) * k); ++i) {
      const float w = std::min<float>(i + 1, (x + 1) * k) - std::max<float>(i, x * k);
      const float h = std::min<float>(j + 1, (y + 1) * k) - std::max<float>(j, y * k);
      sum += w * h * big.At(i, j)[3];
    }
  return sum / (k * k * 255.0f);
}

class IconFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new testing_support::TempDir;
    std::string error;
    written = WriteIcons(dir->Root().string(), &error);
    EXPECT_TRUE(written) << error;
  }
  static void TearDownTestSuite() { delete dir; }
  static testing_support::TempDir* dir;
  static bool written;
};
testing_support::TempDir* IconFiles::dir = nullptr;
bool IconFiles::written = false;

TEST_F(IconFiles, EverySizeIsAnRgbaPngOfThatSizeHoldingTheRasterisersPicture) {
  ASSERT_TRUE(written);
  for (int size : kIconSizes) {
    SCOPED_TRACE(size);
    const ReadPng png = Read(PngPath(*dir, size));
    ASSERT_TRUE(png.ok);
    EXPECT_TRUE(png.alpha);
    ASSERT_EQ(png.image.width, size);
    ASSERT_EQ(png.image.height, size);
    EXPECT_TRUE(png.image.rgba == RasteriseIcon(KelvaneIcon(), size).rgba)
        << "the file holds other pixels than the rasteriser drew";
  }
}

TEST_F(IconFiles, EverySizeIsTransparentInItsCornersAndOpaqueInItsMiddle) {
  ASSERT_TRUE(written);
  for (int size : kIconSizes) {
    SCOPED_TRACE(size);
    const RgbaImage image = Read(PngPath(*dir, size)).image;
    ASSERT_EQ(image.width, size);
    const int last = size - 1;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
      EXPECT_EQ(image.At(x, y)[3], 0) << "corner " << x << "," << y;
    EXPECT_EQ(image.At(size / 2, size / 2)[3], 255);
    // Edges are antialiased: some pixels are neither transparent nor opaque.
    int partial = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        partial += image.At(x, y)[3] > 0 && image.At(x, y)[3] < 255;
    EXPECT_GE(partial, size / 2);
  }
}

// Each size shows the same outline as the largest, shrunk: a shape misplaced or scaled wrongly
// at one size shows here.
TEST_F(IconFiles, EverySizeHasTheLargestSizesSilhouette) {
  ASSERT_TRUE(written);
  const RgbaImage big = Read(PngPath(*dir, 256)).image;
  ASSERT_EQ(big.width, 256);
  for (int size : kIconSizes) {
    SCOPED_TRACE(size);
    const RgbaImage image = Read(PngPath(*dir, size)).image;
    ASSERT_EQ(image.width, size);
    float difference = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        difference += std::fabs(image.At(x, y)[3] / 255.0f - CoverageOf(big, size, x, y));
    // The outlines' thinnest width widens the smallest sizes' silhouette a little.
    EXPECT_LT(difference / (size * size), 0.06f);
  }
}

// Even the smallest size shows the picture, in its colours and in their places: sky above the
// castle, the grass of the hill at the bottom right, red roofs, the child's red shirt.
TEST_F(IconFiles, EverySizeShowsSkyGrassAndRedInTheirPlaces) {
  ASSERT_TRUE(written);
  struct Place {
    const char* what;
    float x, y;  // in units of the 256-unit square
    bool (*looks)(const uint8_t*);
  };
  const Place places[] = {
      {"sky", 128, 36, [](const uint8_t* p) { return p[2] > p[0] + 30 && p[2] > p[1]; }},
      {"grass", 170, 196, [](const uint8_t* p) { return p[1] > p[0] + 30 && p[1] > p[2] + 30; }},
      {"left roof", 116, 60, [](const uint8_t* p) { return p[0] > p[1] + 60 && p[0] > p[2] + 60; }},
      {"shirt", 72, 176, [](const uint8_t* p) { return p[0] > p[1] + 60 && p[0] > p[2] + 60; }},
      {"tower", 196, 140, [](const uint8_t* p) { return p[0] > 150 && p[1] > 130 && p[2] > 130; }},
  };
  for (int size : kIconSizes) {
    SCOPED_TRACE(size);
    const RgbaImage image = Read(PngPath(*dir, size)).image;
    ASSERT_EQ(image.width, size);
    for (const Place& place : places) {
      const uint8_t* p = image.At(static_cast<int>(place.x * size / kIconUnits),
                                  static_cast<int>(place.y * size / kIconUnits));
      EXPECT_EQ(p[3], 255) << place.what;
      EXPECT_TRUE(place.looks(p)) << place.what << ": " << int(p[0]) << "," << int(p[1]) << ","
                                  << int(p[2]);
    }
  }
}

TEST_F(IconFiles, TheSvgIsOneWellFormedSvgElementOf256Units) {
  ASSERT_TRUE(written);
  std::ifstream file(dir->Path("hicolor/scalable/apps/kelvane.svg"));
  std::stringstream text;
  text << file.rdbuf();
  const std::string svg = text.str();
  ASSERT_FALSE(svg.empty());
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);

  // Every element is closed in order, every attribute's value is quoted, and one svg element
  // holds everything.
  const std::regex tag(R"(<(/?)([A-Za-z][\w-]*)((?:\s+[\w:-]+="[^"<>]*")*)\s*(/?)>)");
  std::vector<std::string> open;
  int roots = 0;
  std::string rootAttributes;
  const size_t start = svg.find("?>") + 2;
  size_t done = 0;  // from start: the end of the last tag
  for (std::sregex_iterator it(svg.begin() + start, svg.end(), tag), end; it != end; ++it) {
    const std::smatch& m = *it;
    const std::string between = svg.substr(start + done, m.position(0) - done);
    EXPECT_EQ(between.find_first_not_of(" \n"), std::string::npos) << "stray text: " << between;
    done = m.position(0) + m.length(0);
    if (m[1] == "/") {
      ASSERT_FALSE(open.empty()) << m[0];
      EXPECT_EQ(open.back(), m[2]) << m[0];
      open.pop_back();
      continue;
    }
    if (open.empty()) ++roots, rootAttributes = m[3];
    if (m[4] != "/") open.push_back(m[2]);
  }
  EXPECT_EQ(svg.find_first_not_of(" \n", start + done), std::string::npos) << "text after the end";
  EXPECT_TRUE(open.empty());
  EXPECT_EQ(roots, 1);
  EXPECT_NE(rootAttributes.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_NE(rootAttributes.find("viewBox=\"0 0 256 256\""), std::string::npos);
}

TEST(Icon, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
  testing_support::TempDir dir;
  std::ofstream(dir.Path("file")) << "not a folder";
  std::string error;
  EXPECT_FALSE(WriteIcons(dir.Path("file"), &error));
  EXPECT_NE(error.find(dir.Path("file")), std::string::npos) << error;
}

}  // namespace
