// The shape of the world, in landscape pixels (2688 x 462, origin at the landscape's top-left
// corner): where children can stand (open ground), where they walk only along a line (ledges and
// branches), and where the water, the trees and the castle are. The landscape picture, the
// ground-line mask, the three backgrounds and the hazards are all drawn from this one layout, so
// that what the player sees is what the children feel.
#pragma once

#include <vector>

#include "assets/generator/canvas.h"
#include "game/state/world_layout.h"

namespace kelvane::assets::world {

inline constexpr int kWidth = layout::kLandscapeWidth;
inline constexpr int kHeight = layout::kLandscapeHeight;
// Backgrounds scroll with the landscape: background pixel (x, y) lies behind landscape pixel
// (x, y - kBackgroundDrop).
inline constexpr int kBackgroundWidth = 2700;
inline constexpr int kBackgroundHeight = 556;
inline constexpr int kBackgroundDrop = 88;

// Contact tests of scaled children read the masks' top rows at the shadow's frame position, so
// the top rows of the landscape picture and the ground-line mask are opaque across this width.
inline constexpr int kTopBandRows = 12;

// The places of the hazards and the castle, and the children's starting areas, are the game's
// own: game/state/world_layout.h.

// Open ground: every surface a child may stand on and walk across in depth.
const std::vector<std::vector<Point>>& GroundAreas();
// Lines: ledges, branches and edges a child stands on or turns at; each a polyline and its width.
struct Line {
  std::vector<Point> points;
  float width;
};
const std::vector<Line>& GroundLines();
// Rock faces under the plateaus and behind the beach: seen, never stood on.
const std::vector<std::vector<Point>>& CliffFaces();
// Trees: trunk foot, trunk top, crown radius.
struct Tree {
  Point foot;
  float height;
  float crown;
};
const std::vector<Tree>& Trees();

}  // namespace kelvane::assets::world
