/*
 * Builds shapes as signed-distance functions with a bounding box and rasterises them onto a canvas
 * that keeps a straight float colour and a coverage per pixel. Fill samples a shape at pixel
 * centres inside its padded box and passes the coverage to Blend, which composites it over the
 * existing pixel. Draw blends a whole canvas the same way. Quantize marks pixels under half
 * coverage with kKeyIndex and maps the rest, optionally dithered, through a quantizer.
 */
#include "assets/generator/canvas.h"

#include <algorithm>
#include <cmath>

namespace kelvane::assets {

namespace {

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// 4 x 4 ordered-dither thresholds in -0.5..0.5.
float Bayer(int x, int y) {
  static constexpr int kMatrix[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The masks wrap coordinates every 4 pixels, negatives included; the half-step centres the 16
  // levels, so results run from -0.46875 (entry 0) to 0.46875 (entry 15).
  return (kMatrix[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f;
}

}  // namespace

Shape Circle(float cx, float cy, float r) {
  return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r,
          cy + r};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  return {[=](float x, float y) {
            // Distance scaled by the smaller radius: close enough for soft edges.
            const float dx = (x - cx) / rx, dy = (y - cy) / ry;
            // This is the point's normalised radius minus 1, scaled by the smaller radius. For rx
            // 4 and ry 2, a point 8 pixels right of centre gives (2 - 1) * 2 = 2, though it lies 4
            // pixels out.
            return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
          },
          cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape Capsule(Point a, Point b, float width) {
  const float r = width / 2;
  return {[=](float x, float y) {
            const float bx = b.x - a.x, by = b.y - a.y;
            const float len2 = bx * bx + by * by;
            // Projects the point onto segment a-b as a fraction t; clamping t to 0..1 makes the
            // ends round. When a and b coincide, t stays 0 and the capsule is a circle around a.
            float t = len2 > 0 ? ((x - a.x) * bx + (y - a.y) * by) / len2 : 0.0f;
            t = Clamp01(t);
            return std::hypot(x - (a.x + t * bx), y - (a.y + t * by)) - r;
          },
          std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
          std::max(a.y, b.y) + r};
}

Shape Box(float left, float top, float right, float bottom, float r) {
  const float cx = (left + right) / 2, cy = (top + bottom) / 2;
  // The half-sizes shrink by r so that subtracting r at the end adds the rounded margin back. For
  // left 0, right 10 and r 2, hx is 3, and a point at x 10 on the centre line gets 2 - 2 = 0.
  const float hx = (right - left) / 2 - r, hy = (bottom - top) / 2 - r;
  return {[=](float x, float y) {
            const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                   std::min(std::max(qx, qy), 0.0f) - r;
          },
          left, top, right, bottom};
}

Shape Polygon(std::vector<Point> p) {
  float left = p[0].x, right = p[0].x, top = p[0].y, bottom = p[0].y;
  for (const Point& q : p) {
    left = std::min(left, q.x), right = std::max(right, q.x);
    top = std::min(top, q.y), bottom = std::max(bottom, q.y);
  }
  return {[p](float x, float y) {
            float d = 1e9f;
            bool inside = false;
            for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
              const float ex = p[j].x - p[i].x, ey = p[j].y - p[i].y;
              const float wx = x - p[i].x, wy = y - p[i].y;
              const float len2 = ex * ex + ey * ey;
              const float t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
              d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
              // This is an even-odd crossing test along a ray to the right. Horizontal edges fail
              // the first comparison, so the division never sees a zero height, and winding
              // direction cannot change the sign.
              if (((p[i].y > y) != (p[j].y > y)) &&
                  x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                inside = !inside;
            }
            return inside ? -d : d;
          },
          left, top, right, bottom};
}

Shape Grow(const Shape& s, float d) {
  auto distance = s.distance;
  return {[distance, d](float x, float y) { return distance(x, y) - d; }, s.left - d, s.top - d,
          s.right + d, s.bottom + d};
}

Shape Union(const Shape& a, const Shape& b) {
  auto da = a.distance, db = b.distance;
  return {[da, db](float x, float y) { return std::min(da(x, y), db(x, y)); },
          std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_rgb(static_cast<size_t>(width) * height),
      m_a(static_cast<size_t>(width) * height, 0.0f) {}

void Canvas::Blend(int x, int y, Rgb c, float coverage) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0) return;
  const size_t i = Index(x, y);
  const float a = Clamp01(coverage);
  const float old = m_a[i];
  // Straight-alpha over compositing. With old coverage 0.5 and new coverage 0.5, out is 0.75 and
  // the colour becomes two thirds new and one third old.
  const float out = a + old * (1 - a);
  if (out <= 0) return;
  Rgb& d = m_rgb[i];
  d.r = (c.r * a + d.r * old * (1 - a)) / out;
  d.g = (c.g * a + d.g * old * (1 - a)) / out;
  d.b = (c.b * a + d.b * old * (1 - a)) / out;
  m_a[i] = out;
}

void Canvas::Clear(int x, int y) {
  // Only coverage is reset; the old colour stays but gets weight 0 in the next Blend, because old
  // is then 0.
  if (x >= 0 && y >= 0 && x < m_width && y < m_height) m_a[Index(x, y)] = 0;
}

void Canvas::Fill(const Shape& shape, const Shader& shader, float opacity) {
  // The box is padded by one pixel on each side, since coverage reaches half a pixel past the
  // edge, and clipped to the canvas.
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.left)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.top)) - 1);
  const int x1 = std::min(m_width - 1, static_cast<int>(std::ceil(shape.right)) + 1);
  const int y1 = std::min(m_height - 1, static_cast<int>(std::ceil(shape.bottom)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // A distance of -0.5 or less gives full coverage, 0 gives half and 0.5 or more gives none.
      const float coverage = Clamp01(0.5f - shape.distance(px, py));
      if (coverage > 0) Blend(x, y, shader(px, py), coverage * opacity);
    }
}

void Canvas::FillOutlined(const Shape& shape, const Shader& shader, Rgb outline, float width) {
  // The grown shape is filled first and the shape over it, so only a ring about width pixels wide
  // stays outline-coloured.
  Fill(Grow(shape, width), Solid(outline));
  Fill(shape, shader);
}

void Canvas::Draw(const Canvas& other, int x, int y) {
  for (int j = 0; j < other.m_height; ++j)
    for (int i = 0; i < other.m_width; ++i) {
      const float a = other.m_a[other.Index(i, j)];
      if (a > 0) Blend(x + i, y + j, other.m_rgb[other.Index(i, j)], a);
    }
}

// Builds a quantizer for this palette on every call, always dithers, and attaches a copy of the
// palette to the result.
Indexed Canvas::Quantize(const Palette& palette) const {
  const Quantizer quantizer(palette);
  Indexed out = Quantize(quantizer, true);
  out.colors = std::make_shared<const Palette>(palette);
  return out;
}

Indexed Canvas::Quantize(bool dither) const {
  static const Quantizer game(GamePalette());
  return Quantize(game, dither);
}

Indexed Canvas::Quantize(const Quantizer& quantizer, bool dither) const {
  Indexed out{m_width, m_height, std::vector<uint8_t>(static_cast<size_t>(m_width) * m_height),
              nullptr};
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      const size_t i = Index(x, y);
      // Pixels under half coverage become kKeyIndex whatever their colour; the others are
      // quantized from their straight colour, with no background mixed in.
      if (m_a[i] < 0.5f) {
        out.pixels[i] = kKeyIndex;
        continue;
      }
      Rgb c = m_rgb[i];
      if (dither) {
        // The same offset, between about -6.6 and +6.6, goes to all three channels, so
        // neighbouring pixels of one shade round to different entries.
        const float d = Bayer(x, y) * 14.0f;
        c = {c.r + d, c.g + d, c.b + d};
      }
      out.pixels[i] = quantizer.Nearest(c);
    }
  return out;
}

Rgb Shade(Rgb c, float f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f};
  // Factors above 1 move towards white and reach it at 2; a factor of 1.5 gives the halfway
  // colour.
  const float t = std::min(f - 1, 1.0f);
  return Mix(c, {255, 255, 255}, t);
}

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits over 2^24 are exact in a float, so the result stays in [0, 1).
  return (h & 0xFFFFFF) / 16777216.0f;
}

float ValueNoise(float x, float y, float cell, uint32_t seed) {
  const float fx = x / cell, fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const float tx = fx - ix, ty = fy - iy;
  // Smoothstep weights. For x 12 and cell 8, fx is 1.5, ix is 1 and tx is 0.5, so sx is 0.5,
  // halfway between the left and right corners.
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace kelvane::assets
