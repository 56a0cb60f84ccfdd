// A plain composer kept as the reference for the stage's composition: every byte is addressed and
// tested on its own, in the order the rules give, with nothing worked out ahead or kept between
// calls. The stage's own copies must give the same bytes for every scene.
#pragma once

#include "stage/image/dib.h"
#include "stage/sprites/sprite.h"
#include "stage/sprites/stage.h"

namespace reference {

// The w x h rectangle at source pixel (sx, sy) to (x, y) in dest: clipped against the destination,
// then the source; w pixels of the source's depth per row, never past the end of either row; key
// -1 copies every byte, any other key skips the bytes equal to its low byte.
void CopyTo(const zarvel::CDIB& src, zarvel::CDIB& dest, int x, int y, int w, int h, int sx, int sy,
            int key);
// The sw x sh rectangle at (sx, sy) scaled to dw x dh at (x, y): steps sw / dw and sh / dh in
// single precision, left and top clipping advance the source by the truncated product, the source
// column and row of each drawn byte are running sums (the column sum restarted for every row)
// truncated toward zero, and sources outside the image are skipped. Bytes, not pixels, are read.
void StretchCopyTo(const zarvel::CDIB& src, zarvel::CDIB& dest, int x, int y, int dw, int dh,
                   int sx, int sy, int sw, int sh, int key);
// A sprite's current frame at its place and scale.
void DrawTo(const zarvel::CSprite& sprite, zarvel::CDIB& buffer);
// What UpdateStage makes of buffer, a copy of the stage buffer taken before the call: the scrolling
// view copied whole, or every sprite erased under the rectangle it last covered, then every sprite
// drawn, first to last.
void UpdateStage(const zarvel::Stage& stage, zarvel::CDIB& buffer);

}  // namespace reference
