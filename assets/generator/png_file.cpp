/*
 * Encodes an RgbaImage as an RGBA PNG file through libpng's simplified png_image interface, and
 * reports problems through *error.
 */
#include "assets/generator/png_file.h"

#include <png.h>

#include <cstring>

namespace kelvane::assets {

bool WritePng(const std::string& path, const RgbaImage& image, std::string* error) {
  // Rejects empty sizes, and pixel buffers that are not exactly width * height * 4 bytes, before
  // libpng reads them.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    *error = path + ": the picture's size does not match its pixels";
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
    *error = path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

}  // namespace kelvane::assets
