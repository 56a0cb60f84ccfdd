// The program's icon: a short list of filled shapes in a square of 256 units, drawn at each size
// of the desktop's icon theme and written once as SVG for every other size. The pictures at the
// fixed sizes and the SVG come from the same list, so they show the same thing; a shape may carry
// a smallest size it is drawn at, so the smallest icons leave out what would only blur.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "assets/generator/canvas.h"
#include "assets/generator/png_file.h"

namespace kelvane::assets {

inline constexpr float kIconUnits = 256;
// The sizes written as pictures, in pixels, into hicolor/<N>x<N>/apps/.
inline constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};
// The outlines' colour, the one of the game's pictures.
inline constexpr Rgb kIconOutline{40, 30, 22};

struct IconShape {
  enum class Kind { Circle, Ellipse, Box, Polygon, Capsule };
  Kind kind = Kind::Circle;
  // Circle and ellipse: the centre; box: the top-left and bottom-right corners; polygon: the
  // corners; capsule: the two ends.
  std::vector<Point> points;
  // Circle: the radius; ellipse: the two radii; box: the corner radius; capsule: the width.
  float a = 0, b = 0;
  // The fill, from its top colour at the shape's top to its bottom colour at its bottom (a
  // capsule takes its top colour alone).
  Rgb top, bottom;
  // The width of the dark outline around the shape, in units; 0 for none.
  float outline = 0;
  // The shape is drawn only at sizes of at least this many pixels.
  int smallest = 0;
};

// The game's icon: a child of the band in front of the castle, on its hill under the sky.
const std::vector<IconShape>& KelvaneIcon();

// The shapes at `size` x `size` pixels, supersampled, on a transparent background.
RgbaImage RasteriseIcon(const std::vector<IconShape>& shapes, int size);

// The shapes as an SVG document with a viewBox of 256 units.
std::string IconSvg(const std::vector<IconShape>& shapes);

// Writes DIR/hicolor/<N>x<N>/apps/kelvane.png for every size and
// DIR/hicolor/scalable/apps/kelvane.svg.
bool WriteIcons(const std::string& dir, std::string* error);

}  // namespace kelvane::assets
