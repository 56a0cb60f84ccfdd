// Writing full-colour pictures with an alpha channel as PNG files (with libpng): the icon's sizes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane::assets {

// A picture of 8-bit red, green, blue and alpha, rows top to bottom; colours are not
// premultiplied by alpha.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

bool WritePng(const std::string& path, const RgbaImage& image, std::string* error);

}  // namespace kelvane::assets
