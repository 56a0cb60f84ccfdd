/*
 * Paints procedural 8-bit indexed pictures for the benchmark: a landscape, hill layers to lay over
 * it, and a sheet of walking-figure frames. It encodes them as GIF bytes and writes them into a
 * temporary folder. Every shape and position comes from an Rng seeded by the caller, so a seed
 * gives the same picture as long as the order of draws stays unchanged. Colours are palette
 * indices: each material owns a dark-to-light ramp built by GamePalette, and shading goes through
 * Level and Ramp, which dither a continuous shade onto that ramp. Encoding and write failures
 * print a message and exit the process.
 */
#include "bench/bench_pictures.h"

#include <gif_lib.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>

namespace bench {

namespace {

// Palette ranges: each is a ramp from dark to light.
constexpr int kSky = 1;  // 32 entries, deep blue at the top of the sky to pale at the horizon
// Each range starts where the one before ends (1 + 32 = 33, ..., 161 + 16 = 177, 177 + 32 = 209,
// 209 + 4 * 11 = 253), so changing a length means moving every later base.
constexpr int kFar = 33;
constexpr int kGrass = 65;
constexpr int kEarth = 97;
constexpr int kLeaf = 129;
constexpr int kBark = 161;   // 16 entries
constexpr int kCloud = 177;  // 32 entries
constexpr int kRamp = 32;
constexpr int kBarkRamp = 16;
// Figure colours: skin and three cloth colours, 11 entries each, then an outline and an eye white.
constexpr int kFigure = 209;
constexpr int kFigureRamp = 11;
constexpr int kOutline = 253;
constexpr int kEyeWhite = 254;

constexpr float kPi = std::numbers::pi_v<float>;

// Thresholds of a 4 x 4 ordered dither, in (0, 1).
constexpr float kBayer[4][4] = {{0.5f / 16, 8.5f / 16, 2.5f / 16, 10.5f / 16},
                                {12.5f / 16, 4.5f / 16, 14.5f / 16, 6.5f / 16},
                                {3.5f / 16, 11.5f / 16, 1.5f / 16, 9.5f / 16},
                                {15.5f / 16, 7.5f / 16, 13.5f / 16, 5.5f / 16}};

// The level, 0 .. n - 1, of a shade in [0, 1] at pixel (x, y), ordered-dithered between the two
// nearest levels.
int Level(float shade, int n, int x, int y) {
  // Adding the cell's threshold before truncating rounds up on a share of the 16 cells equal to
  // the fraction. For example, shade 0.5 with n = 32 gives v = 15.5: the 8 cells with thresholds
  // of at least 8.5/16 get level 16 and the other 8 get 15. The min keeps shade 1 at n - 1.
  const float v = std::clamp(shade, 0.0f, 1.0f) * static_cast<float>(n - 1);
  return std::min(static_cast<int>(v + kBayer[y & 3][x & 3]), n - 1);
}

uint8_t Ramp(int base, int n, float shade, int x, int y) {
  return static_cast<uint8_t>(base + Level(shade, n, x, y));
}

// Draws from a Mersenne twister: its output sequence is fixed by the standard for a given seed.
class Rng {
 public:
  explicit Rng(uint32_t seed) : m_engine(seed) {}
  float Uniform(float lo, float hi) {
    // The top 24 bits scaled by 2^-24 give a fraction in [0, 1) that a float holds exactly.
    return lo + (hi - lo) * static_cast<float>(m_engine() >> 8) * (1.0f / 16777216.0f);
  }
  // n must be positive; the result lies in 0 .. n - 1.
  int Below(int n) { return static_cast<int>(m_engine() % static_cast<uint32_t>(n)); }

 private:
  std::mt19937 m_engine;
};

// A smooth ridge line: y for every column, a sum of sine waves whose periods divide the width.
std::vector<float> Ridge(int width, float base, float amplitude, int waves, Rng& rng) {
  struct Wave {
    float amp, cycles, phase;
  };
  std::vector<Wave> list;
  float total = 0.0f;
  // Wave k weighs about 1/(k + 1) and makes a whole number of cycles across the width, (k + 1)
  // times 1 to 3, so the line meets itself at the edges and tiles horizontally. A braced
  // initializer evaluates its three draws left to right, which keeps the draw order fixed.
  for (int k = 0; k < waves; ++k) {
    Wave w{rng.Uniform(0.6f, 1.0f) / static_cast<float>(k + 1),
           static_cast<float>((k + 1) * (1 + rng.Below(3))), rng.Uniform(0.0f, 2 * kPi)};
    total += w.amp;
    list.push_back(w);
  }
  std::vector<float> y(width);
  for (int x = 0; x < width; ++x) {
    float s = 0.0f;
    const float t = 2 * kPi * static_cast<float>(x) / static_cast<float>(width);
    for (const Wave& w : list)
      s += w.amp * std::sin(w.cycles * t + w.phase);
    // Dividing by the summed weights bounds the sum to [-1, 1], so y stays within base ±
    // amplitude; y grows downward.
    y[x] = base - amplitude * s / total;
  }
  return y;
}

// A repeatable value in [-1, 1] for a lattice point.
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 16 bits, 0 .. 65535, map linearly onto -1 .. 1.
  return static_cast<float>(h & 0xffff) / 32767.5f - 1.0f;
}

// Brush texture: values on a lattice of cellX x cellY pixels, blended bilinearly, so that shading
// varies in short strokes the way painted grass and rock do.
float Brush(int x, int y, int cellX, int cellY) {
  // Each lattice corner hashes on its own, and interpolating inside the cell blends them: with
  // cellX 6, x = 9 lies in cell 1 at fx = 0.5, halfway between corners 1 and 2.
  const int cx = x / cellX, cy = y / cellY;
  const float fx = static_cast<float>(x % cellX) / static_cast<float>(cellX);
  const float fy = static_cast<float>(y % cellY) / static_cast<float>(cellY);
  const float top = Hash(cx, cy) + (Hash(cx + 1, cy) - Hash(cx, cy)) * fx;
  const float bottom = Hash(cx, cy + 1) + (Hash(cx + 1, cy + 1) - Hash(cx, cy + 1)) * fx;
  return top + (bottom - top) * fy;
}

float SlopeAt(const std::vector<float>& ridge, int x) {
  const int n = static_cast<int>(ridge.size());
  // A difference across two columns, one-sided at the edges; it is positive where the ridge drops
  // toward the right, since y grows downward.
  return ridge[std::min(x + 1, n - 1)] - ridge[std::max(x - 1, 0)];
}

// Fills the ellipse at (cx, cy); colour(dx, dy, x, y) gets the offset scaled to [-1, 1].
template <typename ColorFn>
void FillEllipse(Picture& p, float cx, float cy, float rx, float ry, ColorFn color) {
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
  const int y1 = std::min(p.height - 1, static_cast<int>(std::ceil(cy + ry)));
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
  const int x1 = std::min(p.width - 1, static_cast<int>(std::ceil(cx + rx)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Each pixel is tested at its centre; the box is clipped to the picture, so an ellipse may
      // hang off any edge.
      const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
      const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) p.At(x, y) = color(dx, dy, x, y);
    }
  }
}

template <typename ColorFn>
void FillRect(Picture& p, int x0, int y0, int x1, int y1, ColorFn color) {
  // Half-open bounds, [x0, x1) by [y0, y1), clipped to the picture.
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x)
      p.At(x, y) = color(x, y);
}

// A tree standing at (x, baseY): a trunk and a round canopy lit from the upper left, darker at
// its rim.
void DrawTree(Picture& p, float x, float baseY, Rng& rng) {
  // Each tree takes exactly four draws, in this order; the canopy takes none.
  const float rx = rng.Uniform(8.0f, 18.0f);
  const float ry = rng.Uniform(12.0f, 26.0f);
  const int trunkW = 3 + rng.Below(3);
  const int trunkH = 6 + rng.Below(8);
  const int tx = static_cast<int>(x) - trunkW / 2;
  // The trunk reaches up to the canopy centre, and the canopy drawn afterwards covers its upper
  // part, so only the lowest trunkH rows stay visible.
  const int top = static_cast<int>(baseY) - trunkH - static_cast<int>(ry);
  FillRect(p, tx, top, tx + trunkW, static_cast<int>(baseY), [&](int px, int py) {
    // Shade rises from 0.25 at the trunk's left edge toward 0.75 at its right.
    const float shade = 0.25f + 0.5f * static_cast<float>(px - tx) / static_cast<float>(trunkW);
    return Ramp(kBark, kBarkRamp, shade, px, py);
  });
  const float cy = baseY - static_cast<float>(trunkH) - ry;
  FillEllipse(p, x, cy, rx, ry, [](float dx, float dy, int px, int py) {
    float shade = 0.55f - 0.3f * dx - 0.3f * dy + 0.12f * Brush(px, py, 3, 3);
    // The outer ring, where dx² + dy² exceeds 0.8, drops to 45 percent of its shade to mark the
    // rim.
    if (dx * dx + dy * dy > 0.8f) shade *= 0.45f;
    return Ramp(kLeaf, kRamp, shade, px, py);
  });
}

// A few overlapping puffs, light on top.
void DrawCloud(Picture& p, float cx, float cy, Rng& rng) {
  // Three to six puffs, each within 60 pixels sideways and 8 up or down of (cx, cy).
  const int puffs = 3 + rng.Below(4);
  for (int i = 0; i < puffs; ++i) {
    const float px = cx + rng.Uniform(-60.0f, 60.0f);
    const float py = cy + rng.Uniform(-8.0f, 8.0f);
    FillEllipse(
        p, px, py, rng.Uniform(25.0f, 55.0f), rng.Uniform(10.0f, 20.0f),
        [](float, float dy, int x, int y) { return Ramp(kCloud, kRamp, 0.8f - 0.35f * dy, x, y); });
  }
}

// Rows below a ridge line filled by shade(x, y, depth below the ridge, slope).
template <typename ShadeFn>
void FillBelow(Picture& p, const std::vector<float>& ridge, int yEnd, ShadeFn shade) {
  for (int x = 0; x < p.width; ++x) {
    const float slope = SlopeAt(ridge, x);
    // Every row from the first whole row at or below the ridge down to yEnd is overwritten, so a
    // layer filled later covers earlier ones. Depth is measured from the exact ridge, so it starts
    // between 0 and 1.
    const int y0 = std::max(0, static_cast<int>(std::ceil(ridge[x])));
    for (int y = y0; y < std::min(yEnd, p.height); ++y)
      p.At(x, y) = shade(x, y, static_cast<float>(y) - ridge[x], slope);
  }
}

// Grass shaded by depth and slope, with the lighter and darker strips of fields.
auto GrassShade(float light) {
  return [light](int x, int y, float depth, float slope) {
    float shade =
        light - 0.0025f * depth - 0.08f * slope + 0.07f * Brush(x, y, 6, 2) + 0.03f * Hash(x, y);
    // Strips 22 pixels deep alternate: depth 30 falls in strip 1, an odd one, and is 0.1 darker.
    if (static_cast<int>(depth / 22.0f) % 2 == 1) shade -= 0.1f;
    return Ramp(kGrass, kRamp, shade, x, y);
  };
}

}  // namespace

const Palette& GamePalette() {
  // Built once, on the first call; the language makes the initialization of a function-local
  // static thread-safe.
  static const Palette palette = [] {
    Palette p{};
    auto ramp = [&p](int base, int n, Rgb dark, Rgb light) {
      for (int i = 0; i < n; ++i) {
        // t runs from 0 to 1, so the first and last entries are exactly dark and light; a
        // one-entry ramp gets dark.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        auto mix = [t](uint8_t a, uint8_t b) {
          // The bytes promote to int, so b - a may be negative: a = 40, b = 200, t = 0.5 gives
          // 120.
          return static_cast<uint8_t>(std::lround(a + (b - a) * t));
        };
        p[base + i] = {mix(dark.r, light.r), mix(dark.g, light.g), mix(dark.b, light.b)};
      }
    };
    p[kKey] = {255, 0, 255};
    ramp(kSky, kRamp, {40, 90, 200}, {200, 225, 250});
    ramp(kFar, kRamp, {70, 90, 140}, {170, 185, 215});
    ramp(kGrass, kRamp, {30, 80, 25}, {150, 200, 80});
    ramp(kEarth, kRamp, {70, 45, 20}, {200, 160, 100});
    ramp(kLeaf, kRamp, {10, 45, 15}, {90, 160, 60});
    ramp(kBark, kBarkRamp, {40, 25, 10}, {120, 80, 40});
    ramp(kCloud, kRamp, {150, 155, 170}, {255, 255, 255});
    ramp(kFigure + 0 * kFigureRamp, kFigureRamp, {120, 70, 50}, {250, 205, 170});  // skin
    ramp(kFigure + 1 * kFigureRamp, kFigureRamp, {90, 10, 10}, {240, 90, 70});
    ramp(kFigure + 2 * kFigureRamp, kFigureRamp, {10, 20, 90}, {90, 140, 240});
    ramp(kFigure + 3 * kFigureRamp, kFigureRamp, {100, 80, 0}, {250, 220, 80});
    p[kOutline] = {20, 20, 25};
    p[kEyeWhite] = {245, 245, 245};
    p[kAltKey] = {254, 0, 255};
    return p;
  }();
  return palette;
}

Picture DrawLandscape(int width, int height, uint32_t seed) {
  Rng rng(seed);
  Picture p(width, height, kSky);
  const float h = static_cast<float>(height);
  const float horizon = 0.62f * h;
  // Sky: eight bands of every fourth sky colour, dithered where they meet.
  for (int y = 0; y < height; ++y) {
    // The shade rises from 0 at the top to 1 at the horizon and stays 1 below it.
    const float shade = std::min(1.0f, static_cast<float>(y) / horizon);
    // Level gives 0 .. 7, and 4 * level + 3 picks kSky + 3, + 7, ..., + 31: the top row gets kSky
    // + 3, and rows at and below the horizon get kSky + 31.
    for (int x = 0; x < width; ++x)
      p.At(x, y) = static_cast<uint8_t>(kSky + 4 * Level(shade, 8, x, y) + 3);
  }
  // One cloud per 300 pixels of width, so none for narrower pictures.
  for (int i = 0; i < width / 300; ++i)
    DrawCloud(p, rng.Uniform(0.0f, static_cast<float>(width)), rng.Uniform(0.08f, 0.3f) * h, rng);

  // Painted back to front: far range, grassy hills, ploughed field, then trees over them all.
  // Every step draws from the same rng, so changing one layer's draws moves everything after it.
  const std::vector<float> far = Ridge(width, 0.45f * h, 0.16f * h, 5, rng);
  FillBelow(p, far, height, [h](int x, int y, float depth, float slope) {
    const float rock = 0.05f * Brush(x, y, 8, 4);
    // Darkens with depth, by one full unit at 0.6 h below the ridge; the slope term shades one
    // face of each peak.
    return Ramp(kFar, kRamp, 0.85f - depth / (0.6f * h) - 0.1f * slope + rock, x, y);
  });
  const std::vector<float> hills = Ridge(width, 0.68f * h, 0.08f * h, 6, rng);
  FillBelow(p, hills, height, GrassShade(0.75f));
  const std::vector<float> field = Ridge(width, 0.88f * h, 0.03f * h, 3, rng);
  FillBelow(p, field, height, [](int x, int y, float depth, float) {
    // The furrows repeat every 2π / 0.7 rows, about 9, and drift slightly with x.
    const float furrow = std::sin(0.7f * depth + 0.004f * static_cast<float>(x));
    const float clods = 0.06f * Brush(x, y, 4, 2);
    return Ramp(kEarth, kRamp, 0.45f + 0.2f * furrow - 0.002f * depth + clods, x, y);
  });
  for (int i = 0; i < width / 40; ++i) {
    const int x = rng.Below(width);
    // Each tree stands 4 to 30 pixels below the hill ridge at its column.
    DrawTree(p, static_cast<float>(x), hills[x] + rng.Uniform(4.0f, 30.0f), rng);
  }
  return p;
}

Picture DrawHillLayer(int width, int height, uint32_t seed, bool nearLayer) {
  Rng rng(seed);
  // Starts filled with kKey, so everything outside the grass and the shapes drawn on it stays
  // kKey.
  Picture p(width, height, kKey);
  const float h = static_cast<float>(height);
  // The near ridge lies lower, at 0.62 h, and swings less; the far ridge lies at 0.38 h with a
  // larger swing.
  const std::vector<float> ridge = nearLayer ? Ridge(width, 0.62f * h, 0.12f * h, 6, rng)
                                             : Ridge(width, 0.38f * h, 0.2f * h, 5, rng);
  FillBelow(p, ridge, height, GrassShade(nearLayer ? 0.5f : 0.85f));
  if (nearLayer) {
    // Earth patches are drawn only on the near layer, one per 60 pixels of width, 10 pixels to 0.3
    // h below its ridge.
    for (int i = 0; i < width / 60; ++i) {
      const int x = rng.Below(width);
      const float y = ridge[x] + rng.Uniform(10.0f, 0.3f * h);
      FillEllipse(p, static_cast<float>(x), y, rng.Uniform(6.0f, 20.0f), rng.Uniform(4.0f, 10.0f),
                  [](float dx, float dy, int px, int py) {
                    return Ramp(kEarth, kRamp, 0.6f - 0.3f * dx - 0.3f * dy, px, py);
                  });
    }
  }
  const int trees = width / (nearLayer ? 30 : 50);
  for (int i = 0; i < trees; ++i) {
    const int x = rng.Below(width);
    DrawTree(p, static_cast<float>(x), ridge[x] + rng.Uniform(2.0f, 20.0f), rng);
  }
  return p;
}

Picture DrawFigureSheet(int frameWidth, int frameHeight, int columns, int rows, uint32_t seed,
                        uint8_t key) {
  Picture p(frameWidth * columns, frameHeight * rows, key);
  // seed % 3 and (seed + 1) % 3 always differ, so shirt and trousers use two different cloth ramps
  // out of the three: seed 4 gives shirt ramp 2 and trousers ramp 3. Skin is ramp 0.
  const int shirt = kFigure + kFigureRamp * (1 + static_cast<int>(seed % 3));
  const int trousers = kFigure + kFigureRamp * (1 + static_cast<int>((seed + 1) % 3));
  const int skin = kFigure;
  const float fw = static_cast<float>(frameWidth);
  const float fh = static_cast<float>(frameHeight);
  for (int f = 0; f < columns * rows; ++f) {
    // Frames are laid out row by row: frame f sits at column f % columns, row f / columns.
    const float ox = static_cast<float>((f % columns) * frameWidth);
    const float oy = static_cast<float>((f / columns) * frameHeight);
    // A walk cycle of 8 frames: frame 2 gives swing 1, frame 6 gives -1, frames 0 and 4 give 0.
    const float swing = std::sin(2 * kPi * static_cast<float>(f % 8) / 8.0f);
    auto lit = [](int base) {
      return [base](float dx, float dy, int x, int y) {
        return Ramp(base, kFigureRamp, 0.6f - 0.35f * dx - 0.15f * dy, x, y);
      };
    };
    // A limb: discs along the line from (x0, y0) to (x1, y1).
    auto limb = [&](float x0, float y0, float x1, float y1, float r, int base) {
      for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        FillEllipse(p, ox + x0 + (x1 - x0) * t, oy + y0 + (y1 - y0) * t, r, r, lit(base));
      }
    };
    const float cx = 0.5f * fw;
    // The legs swing in opposite directions, and each arm swings against the leg on its side.
    // Parts drawn later (torso, arms, head) cover the ones before.
    limb(cx - 3, 0.6f * fh, cx - 3 + 7 * swing, 0.95f * fh, 3.0f, trousers);
    limb(cx + 3, 0.6f * fh, cx + 3 - 7 * swing, 0.95f * fh, 3.0f, trousers);
    FillEllipse(p, ox + cx, oy + 0.45f * fh, 0.2f * fw, 0.19f * fh, lit(shirt));
    limb(cx - 8, 0.3f * fh, cx - 8 - 6 * swing, 0.55f * fh, 2.5f, shirt);
    limb(cx + 8, 0.3f * fh, cx + 8 + 6 * swing, 0.55f * fh, 2.5f, shirt);
    FillEllipse(p, ox + cx, oy + 0.16f * fh, 7.0f, 8.0f, lit(skin));
    p.At(static_cast<int>(ox + cx) + 2, static_cast<int>(oy + 0.14f * fh)) = kEyeWhite;
    // A dark outline around the figure, inside the frame.
    const int x0 = static_cast<int>(ox);
    const int y0 = static_cast<int>(oy);
    // Outline pixels are marked in a separate buffer first, so a fresh outline pixel does not
    // count as figure for its neighbours; the ring stays one pixel thick. A pixel qualifies if it
    // still holds key and a 4-neighbour inside the same frame does not, so figure colours must
    // never equal key.
    std::vector<uint8_t> edge(static_cast<size_t>(frameWidth) * frameHeight, 0);
    for (int y = 0; y < frameHeight; ++y) {
      for (int x = 0; x < frameWidth; ++x) {
        if (p.At(x0 + x, y0 + y) != key) continue;
        auto figure = [&](int dx, int dy) {
          const int u = x + dx, v = y + dy;
          return u >= 0 && v >= 0 && u < frameWidth && v < frameHeight &&
                 p.At(x0 + u, y0 + v) != key;
        };
        if (figure(1, 0) || figure(-1, 0) || figure(0, 1) || figure(0, -1))
          edge[static_cast<size_t>(y) * frameWidth + x] = 1;
      }
    }
    for (int y = 0; y < frameHeight; ++y)
      for (int x = 0; x < frameWidth; ++x)
        if (edge[static_cast<size_t>(y) * frameWidth + x]) p.At(x0 + x, y0 + y) = kOutline;
  }
  return p;
}

namespace {

int AppendToVector(GifFileType* gif, const GifByteType* data, int n) {
  // UserData holds the vector passed to EGifOpen; returning n reports every byte as written.
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

[[noreturn]] void Die(const char* what, int error) {
  std::fprintf(stderr, "%s failed: %s\n", what, GifErrorString(error));
  std::exit(1);
}

}  // namespace

std::vector<uint8_t> EncodeGif(const Picture& picture, const Palette& palette) {
  std::vector<uint8_t> out;
  int error = 0;
  // The encoded bytes go into out through AppendToVector instead of into a file.
  GifFileType* gif = EGifOpen(&out, AppendToVector, &error);
  if (!gif) Die("EGifOpen", error);
  GifColorType colors[256];
  for (int i = 0; i < 256; ++i)
    colors[i] = {palette[i].r, palette[i].g, palette[i].b};
  ColorMapObject* map = GifMakeMapObject(256, colors);
  if (!map) Die("GifMakeMapObject", E_GIF_ERR_NOT_ENOUGH_MEM);
  // The screen uses 8 bits of colour resolution, background index 0 and the full 256-entry map.
  if (EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) != GIF_OK)
    Die("EGifPutScreenDesc", gif->Error);
  GifFreeMapObject(map);
  // One image covering the whole screen, not interlaced, with no local colour map.
  if (EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) != GIF_OK)
    Die("EGifPutImageDesc", gif->Error);
  std::vector<GifPixelType> row(picture.width);
  for (int y = 0; y < picture.height; ++y) {
    // EGifPutLine takes a non-const pixel pointer, so each row is copied into a buffer first.
    std::copy_n(picture.Row(y), picture.width, row.begin());
    if (EGifPutLine(gif, row.data(), picture.width) != GIF_OK) Die("EGifPutLine", gif->Error);
  }
  // Closing writes the end of the file and frees gif, so its error comes back through error rather
  // than gif->Error.
  if (EGifCloseFile(gif, &error) != GIF_OK) Die("EGifCloseFile", error);
  return out;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zarvel-bench-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place and creates the directory; since C++17,
  // std::string::data gives a writable buffer.
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  m_path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload reports failures instead of throwing out of the destructor; the folder
  // goes together with every file written into it.
  std::filesystem::remove_all(m_path, ignored);
}

void WriteFileOrDie(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Checking the stream after the write catches both a file that failed to open and a write that
  // failed.
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace bench
