/*
 * Composes pixel by pixel the way the stage is expected to, keeping nothing between calls, so
 * tests can compare its buffer with the stage's byte for byte. CopyTo clips both rectangles and
 * copies bytes, skipping those equal to the key. StretchCopyTo walks the source in float steps of
 * sw / dw and sh / dh. DrawTo chooses between the two for a sprite's current frame. UpdateStage
 * first erases, then draws every sprite that has bits, in list order.
 */
#include "reference_composer.h"

#include <algorithm>
#include <cstdint>

using zarvel::CDIB;
using zarvel::CSprite;

namespace reference {

namespace {

// Anything not 24 or 32 bits counts as one byte per pixel.
int BytesPerPixel(const CDIB& image) {
  const int bpp = image.BitsPerPixel();
  return bpp == 24 ? 3 : bpp == 32 ? 4 : 1;
}

// A key of -1 draws every byte. Other keys are cut to a byte, so 265 skips the same bytes as 9.
bool Drawn(uint8_t value, int key) {
  return key == -1 || value != static_cast<uint8_t>(key);
}

}  // namespace

// A negative x shortens the copy and moves the source start. For example, x = -3, w = 10, sx = 0
// becomes x = 0, w = 7, sx = 3. The sums use int64_t so large sizes cannot overflow.
void CopyTo(const CDIB& src, CDIB& dest, int x, int y, int w, int h, int sx, int sy, int key) {
  if (x < 0) {
    w += x;
    sx -= x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    sy -= y;
    y = 0;
  }
  if (int64_t{x} + w > dest.GetWidth()) w = dest.GetWidth() - x;
  if (int64_t{y} + h > dest.GetHeight()) h = dest.GetHeight() - y;
  if (int64_t{sx} + w > src.GetWidth()) w = src.GetWidth() - sx;
  if (int64_t{sy} + h > src.GetHeight()) h = src.GetHeight() - sy;
  if (w <= 0 || h <= 0) return;
  if (!dest.PixelAddress(x, y) || !src.PixelAddress(sx, sy)) return;
  // The byte count is bounded by what is left of both rows. A 24-bit source of w = 10 gives 30
  // bytes, but into an 8-bit row of 20 bytes at x = 5 only 15 are copied.
  int64_t bytes = int64_t{w} * BytesPerPixel(src);
  bytes = std::min<int64_t>(bytes, dest.RowBytes() - int64_t{x} * BytesPerPixel(dest));
  bytes = std::min<int64_t>(bytes, src.RowBytes() - int64_t{sx} * BytesPerPixel(src));
  for (int row = 0; row < h; ++row) {
    const uint8_t* from = src.PixelAddress(sx, sy + row);
    uint8_t* to = dest.PixelAddress(x, y + row);
    for (int64_t i = 0; i < bytes; ++i)
      if (Drawn(from[i], key)) to[i] = from[i];
  }
}

// Left and top clipping move the source by the truncated product. With x = -5 and xstep 0.5,
// int(-2.5) is -2, so sx grows by 2. Source rows and columns outside the image are skipped, not
// clipped.
void StretchCopyTo(const CDIB& src, CDIB& dest, int x, int y, int dw, int dh, int sx, int sy,
                   int sw, int sh, int key) {
  if (dw <= 0 || dh <= 0 || sw < 0 || sh < 0) return;
  const float xstep = static_cast<float>(sw) / static_cast<float>(dw);
  const float ystep = static_cast<float>(sh) / static_cast<float>(dh);
  if (x < 0) {
    dw += x;
    sx -= static_cast<int>(static_cast<float>(x) * xstep);
    x = 0;
  }
  if (y < 0) {
    dh += y;
    sy -= static_cast<int>(static_cast<float>(y) * ystep);
    y = 0;
  }
  if (int64_t{x} + dw > dest.GetWidth()) dw = dest.GetWidth() - x;
  if (int64_t{y} + dh > dest.GetHeight()) dh = dest.GetHeight() - y;
  if (dw <= 0 || dh <= 0) return;
  if (!dest.PixelAddress(x, y)) return;
  float rowSum = 0.0f;
  // The step is added up in float rather than multiplied, so row j reads sy + int(rowSum). The
  // stage must sum the same way to match byte for byte.
  for (int j = 0; j < dh; ++j, rowSum += ystep) {
    const int srcY = sy + static_cast<int>(rowSum);
    if (srcY < 0 || srcY >= src.GetHeight()) continue;
    const uint8_t* from = src.PixelAddress(0, srcY);
    if (!from) continue;
    uint8_t* to = dest.PixelAddress(x, y + j);
    float colSum = 0.0f;
    for (int i = 0; i < dw; ++i, colSum += xstep) {
      const int srcX = sx + static_cast<int>(colSum);
      if (srcX < 0 || srcX >= src.GetWidth()) continue;
      if (Drawn(from[srcX], key)) to[i] = from[srcX];
    }
  }
}

// A sprite with an invalid frame draws nothing. At scale 100 the frame is copied as is; otherwise
// it is stretched to the scaled size.
void DrawTo(const CSprite& sprite, CDIB& buffer) {
  if (!sprite.FrameValid(sprite.frame)) return;
  int sx, sy;
  sprite.FrameOrigin(sprite.frame, sx, sy);
  if (sprite.scale == 100)
    CopyTo(sprite, buffer, sprite.x, sprite.y, sprite.frameWidth, sprite.frameHeight, sx, sy,
           sprite.transparentIndex);
  else
    StretchCopyTo(sprite, buffer, sprite.x, sprite.y, sprite.ScaledWidth(), sprite.ScaledHeight(),
                  sx, sy, sprite.frameWidth, sprite.frameHeight, sprite.transparentIndex);
}

// On a scrolling stage the whole view is copied from the offset without a key. On a fixed stage
// each sprite's old rectangle is restored from the background at the same place. Every erase comes
// before any draw.
void UpdateStage(const zarvel::Stage& stage, CDIB& buffer) {
  const CDIB& background = *stage.Background();
  if (stage.Scrolling()) {
    CopyTo(background, buffer, 0, 0, stage.GetWidth(), stage.GetHeight(), stage.BackgroundOffsetX(),
           stage.BackgroundOffsetY(), -1);
  } else {
    for (const auto& sprite : stage.Sprites()) {
      if (!sprite->Bits()) continue;
      // A sprite drawn above 100 % covered more than its frame rectangle.
      const int w = std::max(sprite->frameWidth, sprite->oldWidth);
      const int h = std::max(sprite->frameHeight, sprite->oldHeight);
      CopyTo(background, buffer, sprite->oldX, sprite->oldY, w, h, sprite->oldX, sprite->oldY, -1);
    }
  }
  for (const auto& sprite : stage.Sprites())
    if (sprite->Bits()) DrawTo(*sprite, buffer);
}

}  // namespace reference
