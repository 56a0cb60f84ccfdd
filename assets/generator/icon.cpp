/*
 * Turns one icon shape list into both pixels and SVG. RasteriseIcon maps unit coordinates onto a
 * canvas four times the target size. It fills each shape's outline and then its gradient in list
 * order, and averages each 4 x 4 block into one RGBA pixel. IconSvg emits each outline as a wider
 * stroked copy beneath the shape, collecting gradients into defs. WriteIcons runs both and writes
 * the results into a hicolor tree.
 */
#include "assets/generator/icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace kelvane::assets {

namespace {

// Each pixel of a size is the average of kSupersample x kSupersample samples.
constexpr int kSupersample = 4;
// An outline never gets thinner than this many pixels of the icon, so the smallest sizes keep a
// line around each shape.
constexpr float kThinnestOutline = 0.7f;

Shape ToShape(const IconShape& s, float scale) {
  // Scale is canvas pixels per unit: at size 16 the canvas is 64 pixels wide and scale is 0.25, so
  // a radius of 100 units becomes 25 pixels.
  auto at = [&](size_t i) { return Point{s.points[i].x * scale, s.points[i].y * scale}; };
  switch (s.kind) {
    case IconShape::Kind::Circle:
      return Circle(at(0).x, at(0).y, s.a * scale);
    case IconShape::Kind::Ellipse:
      return Ellipse(at(0).x, at(0).y, s.a * scale, s.b * scale);
    case IconShape::Kind::Box:
      return Box(at(0).x, at(0).y, at(1).x, at(1).y, s.a * scale);
    case IconShape::Kind::Polygon: {
      std::vector<Point> corners;
      for (size_t i = 0; i < s.points.size(); ++i)
        corners.push_back(at(i));
      return Polygon(std::move(corners));
    }
    case IconShape::Kind::Capsule:
      return Capsule(at(0), at(1), s.a * scale);
  }
  return {};
}

// The fill from top to bottom of the shape's own box, outline left out.
Shader FillShader(const IconShape& s, const Shape& shape) {
  if (s.kind == IconShape::Kind::Capsule) return Solid(s.top);
  // The gradient spans the shape's bounding box; the 1e-3 floor keeps a zero-height box from
  // dividing by zero.
  const float top = shape.top, height = std::max(shape.bottom - shape.top, 1e-3f);
  const Rgb a = s.top, b = s.bottom;
  return [=](float, float y) { return Mix(a, b, std::clamp((y - top) / height, 0.0f, 1.0f)); };
}

uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

// --- SVG ----------------------------------------------------------------------------------

std::string Number(float v) {
  char text[32];
  // Rounds to hundredths, and %g drops trailing zeros, so 40.0 gives 40 and 3.14159 gives 3.14.
  std::snprintf(text, sizeof text, "%g", std::round(v * 100) / 100);
  return text;
}

std::string Hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", Byte(c.r), Byte(c.g), Byte(c.b));
  return text;
}

std::string Attribute(const std::string& name, float v) {
  return " " + name + "=\"" + Number(v) + "\"";
}

// The element's name and its geometry's attributes.
std::string Geometry(const IconShape& s) {
  const std::vector<Point>& p = s.points;
  switch (s.kind) {
    case IconShape::Kind::Circle:
      return "circle" + Attribute("cx", p[0].x) + Attribute("cy", p[0].y) + Attribute("r", s.a);
    case IconShape::Kind::Ellipse:
      return "ellipse" + Attribute("cx", p[0].x) + Attribute("cy", p[0].y) + Attribute("rx", s.a) +
             Attribute("ry", s.b);
    case IconShape::Kind::Box:
      return "rect" + Attribute("x", p[0].x) + Attribute("y", p[0].y) +
             Attribute("width", p[1].x - p[0].x) + Attribute("height", p[1].y - p[0].y) +
             Attribute("rx", s.a);
    case IconShape::Kind::Polygon: {
      std::string points;
      for (const Point& q : p)
        points += (points.empty() ? "" : " ") + Number(q.x) + "," + Number(q.y);
      return "polygon points=\"" + points + "\"";
    }
    case IconShape::Kind::Capsule:
      return "line" + Attribute("x1", p[0].x) + Attribute("y1", p[0].y) + Attribute("x2", p[1].x) +
             Attribute("y2", p[1].y) + " stroke-linecap=\"round\"";
  }
  return {};
}

bool Gradient(const IconShape& s) {
  // Colours are compared after rounding to bytes, so nearly equal colours get a flat fill and no
  // gradient element.
  return s.kind != IconShape::Kind::Capsule && Hex(s.top) != Hex(s.bottom);
}

}  // namespace

RgbaImage RasteriseIcon(const std::vector<IconShape>& shapes, int size) {
  const int n = size * kSupersample;
  const float scale = n / kIconUnits;
  Canvas canvas(n, n);
  for (const IconShape& s : shapes) {
    // A shape whose smallest size is above this size is left out entirely, outline included.
    if (size < s.smallest) continue;
    const Shape shape = ToShape(s, scale);
    // The outline is the grown shape, filled before the shape itself. At size 16, an outline of 4
    // units would be 1 canvas pixel, so it is raised to 0.7 * 4 = 2.8 canvas pixels.
    if (s.outline > 0)
      canvas.Fill(Grow(shape, std::max(s.outline * scale, kThinnestOutline * kSupersample)),
                  Solid(kIconOutline));
    canvas.Fill(shape, FillShader(s, shape));
  }
  RgbaImage out{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  constexpr float kSamples = kSupersample * kSupersample;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float a = 0, r = 0, g = 0, b = 0;
      for (int j = 0; j < kSupersample; ++j)
        for (int i = 0; i < kSupersample; ++i) {
          const int sx = x * kSupersample + i, sy = y * kSupersample + j;
          const float w = canvas.Alpha(sx, sy);
          const Rgb c = canvas.Color(sx, sy);
          a += w, r += c.r * w, g += c.g * w, b += c.b * w;
        }
      uint8_t* p = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
      // Colour is the coverage-weighted mean of the 16 samples and alpha is their plain mean; a
      // fully transparent pixel keeps the zeroed colour.
      if (a > 0) p[0] = Byte(r / a), p[1] = Byte(g / a), p[2] = Byte(b / a);
      p[3] = Byte(a / kSamples * 255);
    }
  return out;
}

std::string IconSvg(const std::vector<IconShape>& shapes) {
  const std::string units = Number(kIconUnits);
  std::string defs, body;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const IconShape& s = shapes[i];
    const std::string geometry = Geometry(s);
    const bool line = s.kind == IconShape::Kind::Capsule;
    if (s.outline > 0) {
      const std::string ink = Hex(kIconOutline);
      // A stroke is centred on the edge, so a width of twice the outline shows exactly outline
      // units outside the fill drawn on top. For a line, this adds to the line's own width.
      body += "  <" + geometry + (line ? "" : " fill=\"" + ink + "\" stroke-linejoin=\"round\"") +
              " stroke=\"" + ink + "\"" +
              Attribute("stroke-width", line ? s.a + 2 * s.outline : 2 * s.outline) + "/>\n";
    }
    std::string paint = Hex(s.top);
    if (Gradient(s)) {
      const std::string id = "fill" + std::to_string(i);
      // Vertical gradient from the top to the bottom of the element's box, like the raster fill;
      // the shape's index keeps each id unique.
      defs += "    <linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">" +
              "<stop offset=\"0\" stop-color=\"" + Hex(s.top) + "\"/>" +
              "<stop offset=\"1\" stop-color=\"" + Hex(s.bottom) + "\"/></linearGradient>\n";
      paint = "url(#" + id + ")";
    }
    body += "  <" + geometry +
            (line ? " stroke=\"" + paint + "\"" + Attribute("stroke-width", s.a)
                  : " fill=\"" + paint + "\"") +
            "/>\n";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         units + "\" height=\"" + units + "\" viewBox=\"0 0 " + units + " " + units + "\">\n" +
         (defs.empty() ? "" : "  <defs>\n" + defs + "  </defs>\n") + body + "</svg>\n";
}

bool WriteIcons(const std::string& dir, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path hicolor = fs::path(dir) / "hicolor";
  std::error_code ec;
  for (int size : kIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path folder = hicolor / name / "apps";
    // A folder that cannot be created shows up as a failed write, and the loop stops at the first
    // size that fails.
    fs::create_directories(folder, ec);
    if (!WritePng((folder / "kelvane.png").string(), RasteriseIcon(KelvaneIcon(), size), error))
      return false;
  }
  const fs::path folder = hicolor / "scalable" / "apps";
  fs::create_directories(folder, ec);
  const fs::path svg = folder / "kelvane.svg";
  std::ofstream file(svg, std::ios::binary);
  file << IconSvg(KelvaneIcon());
  file.close();
  // The stream state after close reflects the open, the write and the close together.
  if (!file) {
    *error = svg.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace kelvane::assets
