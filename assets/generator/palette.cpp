#include "assets/generator/palette.h"

#include <cmath>
#include <vector>

namespace kelvane::assets {

namespace {

struct Ramp {
  Rgb dark, light;
  int count;
};

// Ramps from dark to light; the counts add up to the 254 entries after the key and black.
const std::vector<Ramp> kRamps = {
    {{20, 14, 10}, {96, 66, 50}, 8},        // outlines and deep shadow
    {{70, 62, 58}, {236, 226, 210}, 16},    // warm grey rock
    {{62, 40, 24}, {228, 186, 128}, 16},    // earth and paths
    {{30, 62, 22}, {206, 232, 116}, 24},    // grass
    {{20, 48, 30}, {124, 172, 74}, 16},     // foliage
    {{96, 150, 214}, {228, 242, 250}, 16},  // day sky
    {{92, 62, 112}, {255, 196, 126}, 16},   // evening sky
    {{8, 12, 34}, {84, 96, 150}, 16},       // night sky
    {{22, 62, 112}, {196, 234, 242}, 16},   // water
    {{56, 32, 18}, {194, 144, 92}, 12},     // wood and bark
    {{150, 96, 72}, {255, 222, 192}, 8},    // skin
    {{42, 26, 16}, {166, 104, 52}, 6},      // hair
    {{104, 22, 22}, {255, 146, 112}, 12},   // red cloth
    {{26, 42, 104}, {154, 184, 255}, 12},   // blue cloth
    {{112, 82, 12}, {255, 242, 152}, 12},   // yellow and gold
    {{112, 92, 104}, {246, 226, 226}, 12},  // castle stone
    {{40, 50, 62}, {222, 232, 236}, 12},    // metal
    {{222, 216, 200}, {255, 255, 255}, 8},  // cream to white
    {{80, 40, 110}, {220, 180, 250}, 8},    // violet lights
    {{150, 50, 90}, {255, 190, 220}, 8},    // pink flowers and cheeks
};

std::array<Rgb, 256> Build() {
  std::array<Rgb, 256> palette{};
  palette[0] = {255, 0, 255};  // the transparent colour: a magenta nothing is drawn in
  palette[1] = {0, 0, 0};
  int i = 2;
  for (const Ramp& ramp : kRamps)
    for (int k = 0; k < ramp.count && i < 256; ++k, ++i) {
      const float t = ramp.count > 1 ? static_cast<float>(k) / (ramp.count - 1) : 0.0f;
      palette[i] = {ramp.dark.r + (ramp.light.r - ramp.dark.r) * t,
                    ramp.dark.g + (ramp.light.g - ramp.dark.g) * t,
                    ramp.dark.b + (ramp.light.b - ramp.dark.b) * t};
    }
  for (auto& c : palette)
    c = {std::round(c.r), std::round(c.g), std::round(c.b)};
  return palette;
}

// Distance weighted for the eye: green counts most, blue least.
float Distance(const Rgb& a, const Rgb& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

const std::array<Rgb, 256>& GamePalette() {
  static const std::array<Rgb, 256> palette = Build();
  return palette;
}

Palette LitPalette(const Rgb& light) {
  Palette palette = GamePalette();
  for (size_t i = 0; i < palette.size(); ++i) {
    if (i == kKeyIndex) continue;
    Rgb& c = palette[i];
    c = {std::round(c.r * light.r), std::round(c.g * light.g), std::round(c.b * light.b)};
  }
  return palette;
}

// A 32-level cube: each cell holds the entry nearest to the cell's colour; equally near entries
// give the first.
Quantizer::Quantizer(const Palette& palette) : m_cube(32 * 32 * 32) {
  for (int r = 0; r < 32; ++r)
    for (int g = 0; g < 32; ++g)
      for (int b = 0; b < 32; ++b) {
        const Rgb want{r * 8.2258f, g * 8.2258f, b * 8.2258f};
        int best = 1;
        for (int i = 2; i < 256; ++i)
          if (Distance(palette[i], want) < Distance(palette[best], want)) best = i;
        m_cube[(r * 32 + g) * 32 + b] = static_cast<uint8_t>(best);
      }
}

uint8_t Quantizer::Nearest(const Rgb& color) const {
  auto level = [](float v) {
    return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 255.0f) / 8.2258f));
  };
  return m_cube[(level(color.r) * 32 + level(color.g)) * 32 + level(color.b)];
}

uint8_t NearestIndex(const Rgb& color) {
  static const Quantizer game(GamePalette());
  return game.Nearest(color);
}

}  // namespace kelvane::assets
