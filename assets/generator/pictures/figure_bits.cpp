// The small pictures that go with every child: its shadow and its head point, and the pointer's
// hot spot.
#include <cmath>

#include "assets/generator/pictures.h"

namespace kelvane::assets {

namespace {

const Rgb kShadow{40, 30, 24};

// A soft oval under the feet that breathes a little with the walking steps; frame 16 is empty.
void Shadow(Canvas& c, int f) {
  if (f >= 16) return;
  const float step = std::sin(f * 3.14159265f / 8.0f);
  const float rx = 10.5f + 1.2f * step, ry = 3.6f - 0.4f * step;
  c.Fill(Ellipse(12.5f, 5.0f, rx, ry), Solid(kShadow), 0.85f);
}

// A solid 3 x 3 point but its top-left pixel (the transparent colour) in frame 0; a later frame
// (the head point of a dying child) draws nothing.
Indexed Point3(const PictureContract& contract, Rgb color) {
  return DrawSheet(
      contract,
      [color](Canvas& c, int f) {
        if (f == 0) c.Fill(Box(0, 0, 3, 3), Solid(color));
      },
      false);
}

}  // namespace

void AddFigurePictures(std::map<std::string, Drawer>& d) {
  d["shadow22.gif"] = [](const PictureContract& c) { return DrawSheet(c, Shadow, false); };
  d["Shadowcap.gif"] = [](const PictureContract& c) { return Point3(c, {214, 92, 64}); };
  d["hand_help3.gif"] = [](const PictureContract& c) {
    Indexed hotSpot = Point3(c, {255, 255, 255});
    hotSpot.At(0, 0) = kHotSpotKeyIndex;
    return hotSpot;
  };
}

}  // namespace kelvane::assets
