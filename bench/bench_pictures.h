// Pictures for the benchmarks, drawn in code with fixed seeds so that every run measures the same
// data: landscapes with sky bands, clouds, hills, trees and ordered-dither shading over one
// 256-colour palette, transparent-keyed hill layers, and sheets of small walking figures. They
// compress like hand-drawn game art (long runs broken by dither patterns), not like noise.
// Also: GIF encoding through giflib and a temporary folder for the files the stage loads.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};
using Palette = std::array<Rgb, 256>;

// An 8-bit picture, rows top to bottom, width bytes each.
struct Picture {
  Picture(int w, int h, uint8_t fill)
      : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
  const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
  uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }

  int width;
  int height;
  std::vector<uint8_t> pixels;
};

// Transparent values: the hill layers and most figure sheets use kKey, one sheet kAltKey. Neither
// value is used by anything drawn.
inline constexpr uint8_t kKey = 0;
inline constexpr uint8_t kAltKey = 255;

// The palette every picture is drawn with (the game's art shares one palette).
const Palette& GamePalette();

// A whole landscape, no transparent pixels: banded sky with clouds, far mountains, hills with
// trees, a ploughed field at the bottom.
Picture DrawLandscape(int width, int height, uint32_t seed);
// A hill layer to draw over a background: kKey above its ridge line, shaded hills, trees and
// rocks below. A near layer sits lower and is darker.
Picture DrawHillLayer(int width, int height, uint32_t seed, bool nearLayer);
// A sheet of columns x rows frames, each a walking figure on the key value; the sheet's top-left
// pixel is the key. The seed picks the clothes' colours.
Picture DrawFigureSheet(int frameWidth, int frameHeight, int columns, int rows, uint32_t seed,
                        uint8_t key);

// The picture as a GIF file with the palette as its global colour table, written by giflib.
// Aborts the program when giflib fails (benchmark data cannot be made).
std::vector<uint8_t> EncodeGif(const Picture& picture, const Palette& palette);

// A fresh folder under the system temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string Path(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

// Writes bytes to a file; aborts the program when it cannot.
void WriteFileOrDie(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace bench
