// Geometric questions about the stage's sprites: which sprite is under a point, and whether two
// sprites overlap, by their rectangles or pixel by pixel. Both read the sprites' current
// positions, frames, scales and transparent values and change nothing.
#pragma once

#include <cstdint>

namespace zarvel {

class Stage;

// The index of the first sprite in list order (the lowest one) that has an opaque pixel of its
// current frame at stage point (x, y); 0 when there is none.
int16_t HitTest(const Stage& stage, int16_t x, int16_t y);

// Whether the two sprites overlap: by their rectangles, or with accurate set, at a position where
// both are opaque. When either sprite is scaled, both positions are read from the second sprite's
// image: a scaled sprite tested against a full-size mask touches wherever the mask is opaque
// under it, whatever its own frame shows.
bool CollisionCheck(const Stage& stage, int16_t index1, int16_t index2, bool accurate);

}  // namespace zarvel
