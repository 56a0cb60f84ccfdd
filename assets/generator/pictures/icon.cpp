// The icon's drawing: a child of the band, in red cap and shirt, waving at the castle on its hill,
// all inside a disc of sky. Coordinates are units of the 256-unit square, y down; shapes are
// listed back to front.
#include <cmath>

#include "assets/generator/icon.h"

namespace kelvane::assets {

namespace {

using Kind = IconShape::Kind;

// The disc of sky that holds the picture.
constexpr Point kCentre{128, 124};
constexpr float kRadius = 112;

// Points on an ellipse around c from one angle to another (degrees, clockwise from the right,
// since y grows downwards).
std::vector<Point> Arc(Point c, float rx, float ry, float from, float to, int steps) {
  std::vector<Point> points;
  for (int i = 0; i <= steps; ++i) {
    const float a = (from + (to - from) * i / steps) * 3.14159265f / 180;
    points.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return points;
}

IconShape Solid(Kind kind, std::vector<Point> points, float a, Rgb color, float outline,
                int smallest = 0) {
  return {kind, std::move(points), a, 0, color, color, outline, smallest};
}

IconShape Shaded(Kind kind, std::vector<Point> points, float a, Rgb top, Rgb bottom, float outline,
                 int smallest = 0) {
  return {kind, std::move(points), a, 0, top, bottom, outline, smallest};
}

std::vector<IconShape> Draw() {
  const Rgb skyTop{118, 176, 232}, skyLow{226, 242, 250};
  const Rgb grassTop{164, 214, 100}, grassLow{70, 142, 50};
  const Rgb stoneTop{246, 232, 228}, stoneLow{196, 170, 178};
  const Rgb roofTop{240, 110, 88}, roofLow{168, 40, 40};
  const Rgb wood{104, 64, 36}, window{70, 56, 80};
  const Rgb skin{255, 214, 182}, hair{120, 72, 38}, ink{44, 28, 22}, cheek{250, 150, 170};
  const Rgb redTop{246, 112, 88}, redLow{184, 42, 36};
  const Rgb blueTop{118, 146, 236}, blueLow{52, 72, 160};
  const Rgb shoe{96, 58, 34}, pack{252, 210, 80}, cloud{255, 255, 255};

  std::vector<IconShape> s;
  // The sky, and a cloud where the picture has room for it.
  s.push_back(Shaded(Kind::Circle, {kCentre}, kRadius, skyTop, skyLow, 7));
  s.push_back(Solid(Kind::Ellipse, {{62, 70}}, 24, cloud, 0, 48));
  s.back().b = 12;
  s.push_back(Solid(Kind::Circle, {{56, 62}}, 12, cloud, 0, 48));
  s.push_back(Solid(Kind::Circle, {{72, 58}}, 14, cloud, 0, 48));

  // The hill: its top edge rises towards the castle; its outline lies along the disc's own.
  std::vector<Point> hill = Arc(kCentre, kRadius - 4, kRadius - 4, 18, 152, 16);
  for (Point p : {Point{60, 180}, Point{110, 170}, Point{160, 162}, Point{205, 156}})
    hill.push_back(p);
  s.push_back(Shaded(Kind::Polygon, hill, 0, grassTop, grassLow, 4));

  // The castle: two towers with red roofs, the wall between them with its battlements and gate,
  // a flag on the left tower.
  s.push_back(Solid(Kind::Capsule, {{116, 30}, {116, 4}}, 4, ink, 0, 32));
  s.push_back(Solid(Kind::Polygon, {{117, 5}, {146, 11}, {117, 19}}, 0, pack, 3, 32));
  for (float x : {134.0f, 152.0f, 170.0f})
    s.push_back(Shaded(Kind::Box, {{x, 84}, {x + 12, 104}}, 2, stoneTop, stoneLow, 5, 32));
  s.push_back(Shaded(Kind::Box, {{124, 96}, {188, 176}}, 3, stoneTop, stoneLow, 6));
  for (float x : {100.0f, 180.0f}) {
    s.push_back(Shaded(Kind::Box, {{x, 70}, {x + 32, 176}}, 3, stoneTop, stoneLow, 6));
    s.push_back(
        Shaded(Kind::Polygon, {{x - 9, 76}, {x + 16, 26}, {x + 41, 76}}, 0, roofTop, roofLow, 6));
    s.push_back(Solid(Kind::Box, {{x + 11, 96}, {x + 21, 120}}, 5, window, 0, 32));
  }
  s.push_back(Shaded(Kind::Box, {{141, 132}, {171, 178}}, 15, wood, Rgb{66, 38, 22}, 4));

  // The child, in profile towards the castle: legs and shoes, school bag, shirt, the arm raised
  // to wave, the head under a red cap.
  for (float x : {52.0f, 76.0f}) {
    s.push_back(Shaded(Kind::Box, {{x, 186}, {x + 18, 226}}, 5, blueTop, blueLow, 6));
    s.push_back(Solid(Kind::Ellipse, {{x + 12, 230}}, 15, shoe, 5, 32));
    s.back().b = 8;
  }
  s.push_back(Solid(Kind::Box, {{32, 148}, {56, 192}}, 8, pack, 5, 32));
  s.push_back(Shaded(Kind::Box, {{44, 146}, {100, 198}}, 16, redTop, redLow, 6));
  s.push_back(Solid(Kind::Capsule, {{88, 160}, {120, 126}}, 16, redLow, 6, 32));
  s.push_back(Solid(Kind::Circle, {{124, 120}}, 10, skin, 5, 32));
  s.push_back(Solid(Kind::Circle, {{70, 120}}, 30, hair, 6, 32));
  s.push_back(Solid(Kind::Circle, {{74, 124}}, 27, skin, 0));
  s.push_back(Solid(Kind::Circle, {{90, 127}}, 4.5f, ink, 0, 32));
  s.push_back(Solid(Kind::Circle, {{94, 139}}, 5.5f, cheek, 0, 48));
  s.push_back(Shaded(Kind::Polygon, Arc({70, 106}, 31, 26, 180, 360, 12), 0, redTop, redLow, 6));
  s.push_back(Solid(Kind::Capsule, {{70, 106}, {110, 106}}, 9, redLow, 5, 32));
  return s;
}

}  // namespace

const std::vector<IconShape>& KelvaneIcon() {
  static const std::vector<IconShape> shapes = Draw();
  return shapes;
}

}  // namespace kelvane::assets
