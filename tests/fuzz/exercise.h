// What the fuzz targets and the regression test do with one input: read it with one of the
// readers, then use the image the way the stage does (every pixel, the colour table, the palette,
// composition in both directions), so that any address outside the image's buffers shows up under
// AddressSanitizer and any broken size bookkeeping shows up as a failed check.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stage/image/dib.h"
#include "stage/image/image_file.h"
#include "stage/image/palette.h"

namespace zarvel::fuzz {

enum class Format { kBmp, kGif };

struct Outcome {
  int result = 0;         // what the reader returned
  int64_t faults = 0;     // rows or pixels inside the image without their proper address
  uint32_t checksum = 0;  // keeps the reads from being optimised away
};

inline int BytesPerPixel(const CDIB& image) {
  const int bpp = image.BitsPerPixel();
  return bpp == 24 ? 3 : bpp == 32 ? 4 : 1;
}

// Reads every byte of every pixel and the whole colour table. The rows lie bottom-up, RowBytes()
// apart: from the start of the bottom row to the end of the top row is one run of bytes, which is
// copied out in chunks, so that the sanitizer checks every pixel at the cost of a copy whatever the
// image's shape (reading only: writing would make the system back every page of a large image).
// PixelAddress must give each pixel's place in that run: it is asked for every pixel of a small
// image and for a 64 x 64 grid of a large one.
inline void TouchPixels(const CDIB& image, Outcome& outcome) {
  constexpr int64_t kEveryAddressLimit = int64_t{1} << 16;
  constexpr int64_t kGrid = 64;
  const uint8_t* table = image.ColorTable();
  for (size_t i = 0; i < 256 * 4; ++i)
    outcome.checksum += table[i];
  const int64_t width = image.GetWidth();
  const int64_t height = image.GetHeight();
  if (width <= 0 || height <= 0) return;
  const int64_t bytes = BytesPerPixel(image);
  const int64_t rowBytes = image.RowBytes();
  const uint8_t* const bottom = image.PixelAddress(0, static_cast<int>(height - 1));
  if (!bottom || rowBytes < width * bytes) {
    ++outcome.faults;
    return;
  }
  auto expected = [&](int64_t x, int64_t y) {
    return bottom + (height - 1 - y) * rowBytes + x * bytes;
  };
  auto check = [&](int64_t x, int64_t y) {
    if (image.PixelAddress(static_cast<int>(x), static_cast<int>(y)) != expected(x, y))
      ++outcome.faults;
  };
  if (width * height <= kEveryAddressLimit) {
    for (int64_t y = 0; y < height; ++y)
      for (int64_t x = 0; x < width; ++x)
        check(x, y);
  } else {
    for (int64_t j = 0; j < kGrid; ++j)
      for (int64_t i = 0; i < kGrid; ++i)
        check(i * (width - 1) / (kGrid - 1), j * (height - 1) / (kGrid - 1));
  }
  if (outcome.faults != 0) return;

  const uint8_t* const end = expected(width - 1, 0) + bytes;
  const size_t length = static_cast<size_t>(end - bottom);
  uint8_t chunk[65536];
  for (size_t at = 0; at < length; at += sizeof chunk) {
    const size_t n = std::min(sizeof chunk, length - at);
    std::memcpy(chunk, bottom + at, n);
    // The copy must happen although only two of its bytes are used.
    asm volatile("" : : "r"(chunk) : "memory");
    outcome.checksum = outcome.checksum * 31 + chunk[0] + chunk[n - 1];
  }
}

// A small 8-bit image with a pattern, used as the stage and as a sprite.
inline void FillPattern(CDIB& image) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (uint8_t* p = image.PixelAddress(x, y)) *p = static_cast<uint8_t>(x * 3 + y * 5);
}

// Composes the image into a stage and a sprite into the image, at places that are inside, across
// every edge and past the corners, plain, keyed and scaled both ways.
inline void Compose(CDIB& image, Outcome& outcome) {
  const int w = image.GetWidth();
  const int h = image.GetHeight();
  const int halfW = w / 2;
  const int halfH = h / 2;

  CDIB stage(64, 48);
  FillPattern(stage);
  const int sw = stage.GetWidth();
  const int sh = stage.GetHeight();
  struct Copy {
    int x, y, w, h, sx, sy, key;
  };
  const Copy copies[] = {
      {0, 0, w, h, 0, 0, -1},                         // the whole image at the origin
      {-7, -5, w, h, 0, 0, 0},                        // across the top-left corner, key 0
      {sw - 3, sh - 2, w, h, 0, 0, -1},               // across the bottom-right corner
      {5, 3, halfW + 1, halfH + 1, halfW, halfH, 7},  // the lower-right quarter of the image
      {2, 2, 9, 9, w - 4, h - 4, -1},                 // a source rectangle past the image's corner
  };
  for (const Copy& c : copies)
    image.CopyTo(stage, c.x, c.y, c.w, c.h, c.sx, c.sy, c.key);

  struct Stretch {
    int x, y, dw, dh, sx, sy, sw, sh, key;
  };
  const Stretch stretches[] = {
      {0, 0, sw, sh, 0, 0, w, h, -1},    // the image scaled to the stage
      {-10, -6, 30, 20, 0, 0, w, h, 0},  // across the top-left corner
      {sw - 8, sh - 8, 100, 90, 0, 0, std::min(w, 8), std::min(h, 8), -1},  // enlarged corner
      {4, 4, 20, 20, w - 4, h - 4, 8, 8, 3},                 // source past the image's corner
      {1, 1, 3, 2, halfW, halfH, halfW + 1, halfH + 1, -1},  // strongly reduced
  };
  for (const Stretch& s : stretches)
    image.StretchCopyTo(stage, s.x, s.y, s.dw, s.dh, s.sx, s.sy, s.sw, s.sh, s.key);

  // The image as destination: a sprite drawn into it at its edges and scaled into its middle.
  CDIB sprite(24, 24);
  FillPattern(sprite);
  sprite.CopyTo(image, -5, -5, 24, 24, 0, 0, -1);
  sprite.CopyTo(image, w - 10, h - 10, 24, 24, 0, 0, 9);
  sprite.StretchCopyTo(image, halfW - 20, halfH - 20, 40, 40, 0, 0, 24, 24, -1);
  sprite.StretchCopyTo(image, w - 6, h - 6, 12, 12, 0, 0, 24, 24, 2);

  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x)
      outcome.checksum += *stage.PixelAddress(x, y);
}

// Builds a palette from the image's colour table, as the stage does on a palette display: the
// number of entries comes from the file's header.
inline void ReadPalette(const CDIB& image, Outcome& outcome) {
  Palette palette;
  if (!CreateFromDIB(image, palette)) return;
  if (palette.entries.size() > 256) ++outcome.faults;
  for (const PaletteEntry& e : palette.entries)
    outcome.checksum += e.red + e.green + e.blue;
}

// Reads the bytes with the reader of the format into a fresh image and uses the image. The image
// is used whatever the reader returned: a reader that fails must leave a usable image too.
inline Outcome ReadAndUse(Format format, const uint8_t* data, size_t size) {
  ImageFile file(data, size);
  CDIB image;
  Outcome outcome;
  outcome.result = format == Format::kBmp ? image.Read(file) : image.ReadGIF(file);
  TouchPixels(image, outcome);
  Compose(image, outcome);
  ReadPalette(image, outcome);
  return outcome;
}

}  // namespace zarvel::fuzz
