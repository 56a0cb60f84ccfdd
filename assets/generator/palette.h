// The one palette of every picture of the game. The stage composes sprites into a buffer that is
// painted with the background's colour table, so every picture uses the same index for the same
// colour. Index 0 is the transparent colour of every sprite (it never appears opaque); the rest
// are ramps of warm, soft colours, light to dark, that the drawings are quantized to.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kelvane::assets {

struct Rgb {
  float r = 0, g = 0, b = 0;  // 0..255
};

// The dark brown every drawing is outlined with.
inline constexpr Rgb kOutline{40, 30, 22};

inline constexpr uint8_t kKeyIndex = 0;
// The transparent colour of the pointer's hot spot alone. The stage's pixel test of a scaled
// sprite against the hot spot reads both of its places from the other sprite's picture and holds
// the first against the hot spot's transparent colour; with the shared key there, a scaled tool
// would never be found under the pointer. With a colour of its own, which the tools' pictures
// leave out of their top-left corners, the test comes down to the tool's own painted pixels.
inline constexpr uint8_t kHotSpotKeyIndex = 255;

using Palette = std::array<Rgb, 256>;

const Palette& GamePalette();

// The game palette in a light: every colour but the key multiplied by it. An evening or night
// background carries such a table, and the stage shows every picture through its background's
// table, so the whole world lies in that light.
Palette LitPalette(const Rgb& light);

// Finds the entry of a palette nearest to a colour (never the key), from a cube of answers made
// once for the palette.
class Quantizer {
 public:
  explicit Quantizer(const Palette& palette);
  uint8_t Nearest(const Rgb& color) const;

 private:
  std::vector<uint8_t> m_cube;
};

// The game palette's index nearest to a colour (never the key), for quantizing drawings.
uint8_t NearestIndex(const Rgb& color);

}  // namespace kelvane::assets
