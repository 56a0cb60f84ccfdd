// Small valid BMP and GIF files made in code: the fuzzers' seed corpus and, in the regression
// test, images whose decoded pixels are known. GIF files are written with giflib; BMP files by
// hand, in the bit depths and header forms the reader accepts.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zarvel::fuzz {

struct SeedImage {
  std::string name;            // file name in the seed folder
  std::vector<uint8_t> bytes;  // the file
  int width = 0;               // size of the image the reader keeps
  int height = 0;
  // Colour indices the reader must produce, top row first; empty when the pixels are not 8-bit
  // indices (24- and 32-bit, 1- and 4-bit files are kept as stored).
  std::vector<uint8_t> pixels;
};

namespace seed_detail {

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A fixed pseudo-random sequence (a 32-bit linear congruential generator).
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : m_state(seed) {}
  uint32_t Next() {
    m_state = m_state * 1664525u + 1013904223u;
    return m_state >> 8;
  }

 private:
  uint32_t m_state;
};

// Indices of a width x height image, top row first: a pattern, or noise when seed is not 0.
inline std::vector<uint8_t> Indices(int width, int height, int colors, uint32_t seed = 0) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  Lcg random(seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(
          (seed ? random.Next() : static_cast<uint32_t>(x * 7 + y * 13 + (x * y) % 5)) % colors);
  return pixels;
}

// A BMP file. bits 1, 4 and 8 take indices (packed as the format packs them) and a colour table
// of tableEntries entries; 24 and 32 take the indices as grey levels. core writes the 12-byte
// header with 3-byte table entries.
inline std::vector<uint8_t> MakeBmp(int width, int height, int bits, int tableEntries,
                                    uint32_t colorsUsed, bool core,
                                    const std::vector<uint8_t>& pixels) {
  const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  const size_t headerSize = core ? 12 : 40;
  const size_t entrySize = core ? 3 : 4;
  const size_t offset = 14 + headerSize + tableEntries * entrySize;
  const size_t fileSize = offset + stride * height;

  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<uint32_t>(fileSize));
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(offset));
  Put32(out, static_cast<uint32_t>(headerSize));
  if (core) {
    Put16(out, width);
    Put16(out, height);
    Put16(out, 1);
    Put16(out, bits);
  } else {
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0);  // no compression
    Put32(out, static_cast<uint32_t>(stride * height));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, colorsUsed);
    Put32(out, 0);
  }
  for (int i = 0; i < tableEntries; ++i) {
    out.push_back(static_cast<uint8_t>(255 - i));  // blue
    out.push_back(static_cast<uint8_t>(i * 3));    // green
    out.push_back(static_cast<uint8_t>(i));        // red
    if (!core) out.push_back(0);
  }
  for (int y = height - 1; y >= 0; --y) {  // bottom row first
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < width; ++x) {
      const uint8_t v = pixels[static_cast<size_t>(y) * width + x];
      switch (bits) {
        case 1:
          row[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8));
          break;
        case 4:
          row[x / 2] |= static_cast<uint8_t>((v & 15) << (x % 2 ? 0 : 4));
          break;
        case 8:
          row[x] = v;
          break;
        default:
          for (int b = 0; b < bits / 8; ++b)
            row[x * (bits / 8) + b] = v;
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// giflib output into a byte vector.
inline int AppendToVector(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

// A colour map of 2^bits entries.
inline ColorMapObject* MakeMap(int bits, int shift) {
  const int n = 1 << bits;
  std::vector<GifColorType> colors(n);
  for (int i = 0; i < n; ++i)
    colors[i] = {static_cast<GifByteType>(i * 255 / (n > 1 ? n - 1 : 1)),
                 static_cast<GifByteType>((i * 37 + shift) & 255),
                 static_cast<GifByteType>(255 - i * 255 / (n > 1 ? n - 1 : 1))};
  return GifMakeMapObject(n, colors.data());
}

struct GifFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int localBits = 0;  // local colour table of 2^localBits entries; 0: none
  bool interlaced = false;
  std::vector<uint8_t> pixels;  // top row first
};

// Extensions written before the frames: graphic control, comment, looping application block.
struct GifExtras {
  bool graphicControl = false;
  bool comment = false;
  bool looping = false;
};

// A GIF file with a global colour table of 2^globalBits entries (0: none) and the frames in
// order. Interlaced frames are written in the order of their four passes.
inline std::vector<uint8_t> MakeGif(int screenWidth, int screenHeight, int globalBits,
                                    const std::vector<GifFrame>& frames, GifExtras extras) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, &AppendToVector, &error);
  if (!gif) return {};
  const bool gif89 = extras.graphicControl || extras.comment || extras.looping;
  EGifSetGifVersion(gif, gif89);
  ColorMapObject* global = globalBits ? MakeMap(globalBits, 0) : nullptr;
  bool ok = EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, global) == GIF_OK;
  GifFreeMapObject(global);
  if (ok && extras.looping) {
    static const GifByteType kNetscape[] = "NETSCAPE2.0";
    static const GifByteType kLoop[] = {1, 0, 0};
    ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, kNetscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, kLoop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  }
  if (ok && extras.comment) {
    static const GifByteType kComment[] = "seed image";
    ok = EGifPutComment(gif, reinterpret_cast<const char*>(kComment)) == GIF_OK;
  }
  for (const GifFrame& f : frames) {
    if (ok && extras.graphicControl) {
      const GifByteType control[4] = {0x05, 10, 0, 1};  // transparent index 1, 0.1 s
      ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    }
    ColorMapObject* local = f.localBits ? MakeMap(f.localBits, 99) : nullptr;
    ok = ok &&
         EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, local) == GIF_OK;
    GifFreeMapObject(local);
    std::vector<int> rows;
    if (f.interlaced) {
      static constexpr int kStart[4] = {0, 4, 2, 1};
      static constexpr int kStep[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int r = kStart[pass]; r < f.height; r += kStep[pass])
          rows.push_back(r);
    } else {
      for (int r = 0; r < f.height; ++r)
        rows.push_back(r);
    }
    for (int r : rows) {
      std::vector<GifPixelType> line(f.pixels.begin() + static_cast<size_t>(r) * f.width,
                                     f.pixels.begin() + static_cast<size_t>(r + 1) * f.width);
      ok = ok && EGifPutLine(gif, line.data(), f.width) == GIF_OK;
    }
  }
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  return ok ? out : std::vector<uint8_t>{};
}

}  // namespace seed_detail

inline std::vector<SeedImage> BmpSeeds() {
  using seed_detail::Indices;
  using seed_detail::MakeBmp;
  std::vector<SeedImage> seeds;
  auto add = [&](const char* name, int w, int h, int bits, int entries, uint32_t used, bool core) {
    const std::vector<uint8_t> pixels = Indices(w, h, bits <= 8 ? 1 << bits : 256);
    seeds.push_back({name, MakeBmp(w, h, bits, entries, used, core, pixels), w, h,
                     bits == 8 ? pixels : std::vector<uint8_t>{}});
  };
  add("8bit-16-colours-odd-width.bmp", 5, 3, 8, 16, 16, false);
  add("8bit-full-table.bmp", 4, 4, 8, 256, 0, false);
  add("8bit-core-header.bmp", 6, 2, 8, 256, 0, true);
  add("4bit.bmp", 6, 3, 4, 16, 0, false);
  add("1bit.bmp", 9, 2, 1, 2, 0, false);
  add("24bit.bmp", 4, 2, 24, 0, 0, false);
  add("32bit.bmp", 2, 2, 32, 0, 0, false);
  return seeds;
}

inline std::vector<SeedImage> GifSeeds() {
  using seed_detail::GifExtras;
  using seed_detail::GifFrame;
  using seed_detail::Indices;
  using seed_detail::MakeGif;
  std::vector<SeedImage> seeds;
  auto add = [&](const char* name, int globalBits, std::vector<GifFrame> frames, GifExtras extras) {
    const GifFrame& last = frames.back();
    int screenW = 0, screenH = 0;
    for (const GifFrame& f : frames) {
      screenW = std::max(screenW, f.left + f.width);
      screenH = std::max(screenH, f.top + f.height);
    }
    seeds.push_back({name, MakeGif(screenW, screenH, globalBits, frames, extras), last.width,
                     last.height, last.pixels});
  };
  add("1x1-two-colours.gif", 1, {{0, 0, 1, 1, 0, false, Indices(1, 1, 2)}}, {});
  add("pattern-87a.gif", 4, {{0, 0, 7, 5, 0, false, Indices(7, 5, 16)}}, {});
  add("extensions-89a.gif", 4, {{0, 0, 16, 12, 0, false, Indices(16, 12, 16)}},
      {.graphicControl = true, .comment = true});
  add("interlaced-local-table.gif", 0, {{0, 0, 13, 19, 3, true, Indices(13, 19, 8)}}, {});
  add("two-frames.gif", 2,
      {{0, 0, 10, 8, 0, false, Indices(10, 8, 4)}, {3, 2, 5, 6, 4, false, Indices(5, 6, 16, 7)}},
      {.graphicControl = true, .looping = true});
  // Enough noise for the code size to grow to 12 bits.
  add("noise-256-colours.gif", 8, {{0, 0, 48, 48, 0, false, Indices(48, 48, 256, 12345)}}, {});
  return seeds;
}

}  // namespace zarvel::fuzz
