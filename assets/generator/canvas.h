// Drawing in full colour with soft edges: shapes given by their signed distance (negative
// inside, in pixels) are filled with a shader colour and blended with antialiased coverage. A
// finished canvas is quantized to the game palette, with ordered dithering for smooth shading,
// and every pixel left transparent becomes the key colour.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "assets/generator/palette.h"

namespace kelvane::assets {

inline constexpr float kPi = 3.14159265f;

struct Point {
  float x = 0, y = 0;
};

// A shape by its signed distance at a point, and the box it lies in.
struct Shape {
  std::function<float(float, float)> distance;
  float left = 0, top = 0, right = 0, bottom = 0;
};

Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
// A line of the given width with round ends.
Shape Capsule(Point a, Point b, float width);
// A box with rounded corners of radius r.
Shape Box(float left, float top, float right, float bottom, float r = 0);
// A simple polygon (any winding).
Shape Polygon(std::vector<Point> points);
// Grows (positive) or shrinks a shape by d pixels.
Shape Grow(const Shape& s, float d);
// Both shapes as one.
Shape Union(const Shape& a, const Shape& b);

using Shader = std::function<Rgb(float x, float y)>;
inline Shader Solid(Rgb c) {
  return [c](float, float) { return c; };
}

// An 8-bit picture, rows top to bottom, in the game palette or a colour table of its own.
struct Indexed {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::shared_ptr<const Palette> colors;  // none: the game palette
  uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Fills the shape; opacity scales its coverage.
  void Fill(const Shape& shape, const Shader& shader, float opacity = 1.0f);
  // Fills the shape with a soft dark outline of the given width around it.
  void FillOutlined(const Shape& shape, const Shader& shader, Rgb outline, float width = 1.2f);
  // Blends one colour into one pixel with the given coverage.
  void Blend(int x, int y, Rgb c, float coverage);
  // Makes the pixel transparent again.
  void Clear(int x, int y);

  float Alpha(int x, int y) const { return m_a[Index(x, y)]; }
  Rgb Color(int x, int y) const { return m_rgb[Index(x, y)]; }

  // Quantized to the game palette; pixels less than half covered become the key.
  Indexed Quantize(bool dither = true) const;
  // The same, to another palette, which the picture then carries as its colour table.
  Indexed Quantize(const Palette& palette) const;
  // Copies another canvas onto this one at (x, y), blending by its coverage.
  void Draw(const Canvas& other, int x, int y);

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }
  Indexed Quantize(const Quantizer& quantizer, bool dither) const;
  int m_width, m_height;
  std::vector<Rgb> m_rgb;
  std::vector<float> m_a;
};

// Shades a base colour by a factor (below 1 darker, above 1 lighter towards white).
Rgb Shade(Rgb c, float factor);
Rgb Mix(Rgb a, Rgb b, float t);

// Deterministic noise in [0, 1) for texture, from integer coordinates and a seed.
float Hash(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1) at a scale of `cell` pixels.
float ValueNoise(float x, float y, float cell, uint32_t seed);

}  // namespace kelvane::assets
