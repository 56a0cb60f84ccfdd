/*
 * Builds the files and fakes the tests share. A temporary folder is made with mkdtemp and removed
 * with its contents when the TempDir is destroyed. Pictures get tables of distinct colours. BMP,
 * MIDI and wave files are written byte by byte, while GIF files are written and read back through
 * giflib. PictureOf copies a CDIB out for comparison, and EmulatedPaletteScreen keeps a 256-entry
 * system palette whose ends are fixed and whose middle is filled when a palette is realized.
 */
#include "tests/support/fixtures.h"

#include <gif_lib.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

// mkdtemp rewrites the trailing XXXXXX of the writable buffer in place, so the changed pattern
// becomes the folder's path; a failure throws rather than leaving an empty path.
TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "zarvel-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

// The error_code overload of remove_all reports failure instead of throwing, so the destructor
// cannot throw.
TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(m_path, ec);
}

namespace {

// Entry i is (i, 255 - i, i * 37 mod 256), so i = 2 gives (2, 253, 74); the red byte alone makes
// the first 256 entries differ.
std::vector<Rgb> DistinctColors(int n) {
  std::vector<Rgb> colors(n);
  for (int i = 0; i < n; ++i)
    colors[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                 static_cast<uint8_t>((i * 37) & 255)};
  return colors;
}

// Writes the low 16 bits of v little-endian; Put32 below does the same with four bytes.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Rows are padded to a multiple of four bytes, so width 30 gives 32. The pixels start after the
// 14-byte file header, the info header and a full 256-entry table: 14 + 40 + 1024 = 1078, or 14 +
// 12 + 768 = 794 for the core form. Padding and unused table entries stay zero from the vector's
// initialisation.
std::vector<uint8_t> Bmp(const Picture& p, bool core) {
  const int rowBytes = (p.width + 3) & ~3;
  const size_t headerSize = core ? 12 : 40;
  const size_t tableSize = core ? 256 * 3 : 256 * 4;
  const size_t offset = 14 + headerSize + tableSize;
  std::vector<uint8_t> b(offset + static_cast<size_t>(rowBytes) * p.height, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, static_cast<uint32_t>(offset));
  Put32(b, 14, static_cast<uint32_t>(headerSize));
  // The core header holds 16-bit width, height, plane count 1 and 8 bits per pixel; the info
  // header holds the same fields as 32- and 16-bit values and adds the image size at byte 34.
  if (core) {
    Put16(b, 18, p.width);
    Put16(b, 20, p.height);
    Put16(b, 22, 1);
    Put16(b, 24, 8);
  } else {
    Put32(b, 18, p.width);
    Put32(b, 22, p.height);
    Put16(b, 26, 1);
    Put16(b, 28, 8);
    Put32(b, 34, rowBytes * p.height);
  }
  const size_t entry = core ? 3 : 4;
  // Colours past 256 are dropped; each entry is stored blue, green, red, and its fourth byte is
  // left zero in the 4-byte form.
  for (size_t i = 0; i < p.colors.size() && i < 256; ++i) {
    uint8_t* e = &b[14 + headerSize + i * entry];
    e[0] = p.colors[i].b;
    e[1] = p.colors[i].g;
    e[2] = p.colors[i].r;
  }
  // BMP rows run bottom to top, so picture row y goes to file row height - 1 - y.
  for (int y = 0; y < p.height; ++y)
    std::memcpy(&b[offset + static_cast<size_t>(p.height - 1 - y) * rowBytes],
                &p.pixels[static_cast<size_t>(y) * p.width], p.width);
  return b;
}

// giflib takes a power-of-two map of at least 2 entries: 5 colours give n = 8, with entries 5 to 7
// black.
ColorMapObject* MakeMap(const std::vector<Rgb>& colors) {
  int n = 2;
  while (n < static_cast<int>(colors.size()))
    n *= 2;
  std::vector<GifColorType> entries(n, GifColorType{0, 0, 0});
  for (size_t i = 0; i < colors.size(); ++i)
    entries[i] = {colors[i].r, colors[i].g, colors[i].b};
  return GifMakeMapObject(n, entries.data());
}

}  // namespace

Picture SolidPicture(int w, int h, uint8_t value, int colors) {
  Picture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(w) * h, value);
  p.colors = DistinctColors(colors);
  return p;
}

Picture PatternPicture(int w, int h, int colors, uint32_t seed) {
  Picture p = SolidPicture(w, h, 0, colors);
  // The seed is spread by a multiply, and a linear congruential step then yields values whose low
  // 8 bits are dropped. A draw divisible by 7 changes the running value, and one divisible by 11
  // puts a single stray pixel, so runs are broken up by noise.
  uint32_t state = seed * 2654435761u + 1;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  uint8_t value = 0;
  for (auto& px : p.pixels) {
    uint32_t r = next();
    if (r % 7 == 0) value = static_cast<uint8_t>(next() % colors);  // runs broken now and then
    px = (r % 11 == 0) ? static_cast<uint8_t>(next() % colors) : value;
  }
  return p;
}

std::vector<uint8_t> BmpBytes(const Picture& picture) {
  return Bmp(picture, false);
}
std::vector<uint8_t> CoreBmpBytes(const Picture& picture) {
  return Bmp(picture, true);
}

// fclose runs even after a short write, and the result is true only if every byte was written and
// the close succeeded.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

bool WriteBmp(const std::string& path, const Picture& picture) {
  return WriteFile(path, BmpBytes(picture));
}

// The logical screen is the smallest that holds every image at its offset, and at least 1 x 1. The
// version is set to GIF89 so that the extensions are allowed. Once ok is false, no further block
// is written, but the file is still closed and the maps are freed.
bool WriteGif(const std::string& path, const GifFileSpec& spec) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) return false;
  EGifSetGifVersion(gif, true);
  int screenW = 1, screenH = 1;
  for (const GifImage& im : spec.images) {
    screenW = std::max(screenW, im.left + im.picture.width);
    screenH = std::max(screenH, im.top + im.picture.height);
  }
  ColorMapObject* global = spec.globalColors.empty() ? nullptr : MakeMap(spec.globalColors);
  bool ok = EGifPutScreenDesc(gif, screenW, screenH, 8, 0, global) == GIF_OK;
  for (const GifImage& im : spec.images) {
    if (!ok) break;
    if (spec.extensions) {
      // The graphic control block's bytes are the flags (1 marks a transparent colour), the delay
      // 10 as a low byte then a high byte, and transparent index 0.
      const uint8_t control[4] = {1, 10, 0, 0};  // transparent colour 0, delay 10
      ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK &&
           EGifPutComment(gif, "made by the tests") == GIF_OK;
    }
    ColorMapObject* local = im.localColors ? MakeMap(im.picture.colors) : nullptr;
    ok = ok && EGifPutImageDesc(gif, im.left, im.top, im.picture.width, im.picture.height,
                                im.interlaced, local) == GIF_OK;
    std::vector<int> rows;
    // EGifPutLine takes rows in file order, so an interlaced image is fed by passes: a height of
    // 10 gives rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    if (im.interlaced) {
      const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int r = start[pass]; r < im.picture.height; r += step[pass])
          rows.push_back(r);
    } else {
      for (int r = 0; r < im.picture.height; ++r)
        rows.push_back(r);
    }
    std::vector<GifPixelType> line(im.picture.width);
    for (int r : rows) {
      if (!ok) break;
      std::memcpy(line.data(), &im.picture.pixels[static_cast<size_t>(r) * im.picture.width],
                  im.picture.width);
      ok = EGifPutLine(gif, line.data(), im.picture.width) == GIF_OK;
    }
    // The local map is freed after each image and the global one only after the file is closed.
    if (local) GifFreeMapObject(local);
  }
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  if (global) GifFreeMapObject(global);
  return ok;
}

bool WriteGif(const std::string& path, const Picture& picture) {
  GifFileSpec spec;
  spec.globalColors = picture.colors;
  spec.images.push_back({picture});
  return WriteGif(path, spec);
}

// DGifSlurp decodes every image and the last is kept, with its local map preferred over the global
// one. ok stays false when the file cannot be opened or holds no image.
GiflibImage ReadGifWithGiflib(const std::string& path) {
  GiflibImage result;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return result;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& im = gif->SavedImages[gif->ImageCount - 1];
    const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
    Picture& p = result.picture;
    p.width = im.ImageDesc.Width;
    p.height = im.ImageDesc.Height;
    p.pixels.assign(im.RasterBits, im.RasterBits + static_cast<size_t>(p.width) * p.height);
    if (map)
      for (int i = 0; i < map->ColorCount; ++i)
        p.colors.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    result.ok = true;
  }
  DGifCloseFile(gif, &error);
  return result;
}

bool WriteMidi(const std::string& path, int notes) {
  std::vector<uint8_t> track;
  for (int i = 0; i < notes; ++i) {
    const uint8_t key = static_cast<uint8_t>(60 + (i * 4) % 12);
    // Each note is a note-on at delta 0 with velocity 100, followed by a note-off 0x60 = 96 ticks
    // later; the keys cycle 60, 64, 68, 60 and so on.
    track.insert(track.end(), {0x00, 0x90, key, 100, 0x60, 0x80, key, 0});  // 96 ticks apart
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  // The header declares format 0, one track and 96 ticks per quarter note, followed by the MTrk
  // tag with a length to be filled in.
  const uint8_t header[22] = {'M', 'T', 'h', 'd', 0,   0,   0,   6, 0, 0, 0,
                              1,   0,   96,  'M', 'T', 'r', 'k', 0, 0, 0, 0};
  std::vector<uint8_t> file(sizeof header + track.size());
  std::copy(header, header + sizeof header, file.begin());
  Put32(file, 18, static_cast<uint32_t>(track.size()));
  std::reverse(file.begin() + 18, file.begin() + 22);  // the track length is big-endian
  std::copy(track.begin(), track.end(), file.begin() + sizeof header);
  return WriteFile(path, file);
}

// The product is taken in 64 bits before dividing, so 100 ms gives 11025 * 100 / 1000 = 1102
// samples.
bool WriteWave(const std::string& path, int ms) {
  const uint32_t samples = static_cast<uint32_t>(11025LL * ms / 1000);
  std::vector<uint8_t> b(44 + samples, 0);
  std::memcpy(&b[0], "RIFF", 4);
  Put32(b, 4, 36 + samples);
  std::memcpy(&b[8], "WAVEfmt ", 8);
  // The fmt chunk is 16 bytes long and describes PCM, mono, 11025 samples and bytes a second,
  // one-byte blocks and 8 bits per sample.
  Put32(b, 16, 16);
  Put16(b, 20, 1);
  Put16(b, 22, 1);
  Put32(b, 24, 11025);
  Put32(b, 28, 11025);
  Put16(b, 32, 1);
  Put16(b, 34, 8);
  std::memcpy(&b[36], "data", 4);
  Put32(b, 40, samples);
  // Twelve samples at 188 alternate with twelve at 68, a square wave with a period of 24 samples,
  // about 459 Hz.
  for (uint32_t i = 0; i < samples; ++i)
    b[44 + i] = static_cast<uint8_t>(128 + 60 * ((i / 12) % 2 ? 1 : -1));
  return WriteFile(path, b);
}

Picture PictureOf(const zarvel::CDIB& image) {
  Picture p;
  p.width = image.GetWidth();
  p.height = image.GetHeight();
  p.pixels.resize(static_cast<size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.At(x, y) = *image.PixelAddress(x, y);
  // The colour table is read as 256 four-byte entries stored blue, green, red.
  const uint8_t* table = image.ColorTable();
  for (int i = 0; i < 256; ++i)
    p.colors.push_back({table[i * 4 + 2], table[i * 4 + 1], table[i * 4]});
  return p;
}

EmulatedPaletteScreen::EmulatedPaletteScreen() {
  ResetSystemPalette();
}

// The first ten entries form a grey ramp from 0 to 225 in steps of 25, the last ten mirror it from
// 255 down to 30, and the entries between them start black.
void EmulatedPaletteScreen::ResetSystemPalette() {
  m_system.assign(256, {});
  for (int i = 0; i < 10; ++i) {
    uint8_t v = static_cast<uint8_t>(i * 25);
    m_system[i] = {v, v, v, 0};
    m_system[255 - i] = {static_cast<uint8_t>(255 - v), static_cast<uint8_t>(255 - v),
                         static_cast<uint8_t>(255 - v), 0};
  }
}

void EmulatedPaletteScreen::Realize(const zarvel::Palette& palette) {
  // Entries go in from index 10 and stop before 246, so at most 236 are placed and the static ends
  // are never overwritten; the flags are cleared in each copy.
  for (size_t i = 0; i < palette.entries.size() && 10 + i < 246; ++i) {
    zarvel::PaletteEntry e = palette.entries[i];
    e.flags = 0;
    m_system[10 + i] = e;
  }
}

// Returns the first n entries, clamped to the 256 held.
std::vector<zarvel::PaletteEntry> EmulatedPaletteScreen::SystemPalette(int n) const {
  return {m_system.begin(), m_system.begin() + std::min<size_t>(n, m_system.size())};
}

}  // namespace testing_support
