/*
 * A CSprite is its loaded image seen as a grid of equal frames. LoadFrames fixes the frame size
 * and count, and takes the transparent value from the top-left pixel; CloneFrom shares another
 * sprite's image and grid instead. DrawTo and PasteTo find the frame's top-left pixel with
 * FrameOrigin and copy the frame keyed on the transparent value; only DrawTo scales it.
 */
#include "stage/sprites/sprite.h"

#include <algorithm>
#include <cstdint>

namespace zarvel {

namespace {
// The product is taken in 64 bits so a large size times a large scale cannot overflow; 25 at 250 %
// gives 62, truncated.
int Percent(int size, int scale) {
  int64_t v = int64_t{size} * scale / 100;
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

int CSprite::LoadFrames(const std::string& name, int width, int height, UserDialogs* dialogs) {
  if (!Load(name, dialogs)) return 0;
  frameWidth = width;
  frameHeight = height;
  // Partial rows and columns count no frames: a 100 x 45 image cut into 25 x 10 frames has 4
  // columns and 4 rows, 16 frames.
  frameCount = width > 0 && height > 0 ? (GetHeight() / height) * (GetWidth() / width) : 0;
  ReadTransparentIndex();
  return 1;
}

void CSprite::CloneFrom(CSprite& source, int px, int py) {
  ShareImageOf(source);
  frameWidth = source.frameWidth;
  frameHeight = source.frameHeight;
  frameCount = source.frameCount;
  transparentIndex = source.transparentIndex;
  cloneSource = &source;
  frame = 0;
  scale = 100;
  x = oldX = px;
  y = oldY = py;
}

void CSprite::ReadTransparentIndex() {
  const uint8_t* p = PixelAddress(0, 0);
  transparentIndex = p ? *p : 0;
}

void CSprite::FrameOrigin(int f, int& sx, int& sy) const {
  const int columns = frameWidth > 0 ? GetWidth() / frameWidth : 0;
  if (columns <= 0) {
    sx = sy = 0;
    return;
  }
  // Frame 6 with 4 columns sits in column 2 of row 1.
  sx = (f % columns) * frameWidth;
  sy = (f / columns) * frameHeight;
}

int CSprite::ScaledWidth() const {
  return Percent(frameWidth, scale);
}
int CSprite::ScaledHeight() const {
  return Percent(frameHeight, scale);
}

const OpaqueSpans* CSprite::KeySpans() const {
  // -1 would mean an opaque copy, which reads no key.
  return transparentIndex == -1 ? nullptr : SpansFor(static_cast<uint8_t>(transparentIndex));
}

void CSprite::DrawTo(CDIB& stage) {
  if (!FrameValid(frame)) return;
  int sx, sy;
  FrameOrigin(frame, sx, sy);
  if (scale == 100)
    CopyTo(stage, x, y, frameWidth, frameHeight, sx, sy, transparentIndex, KeySpans());
  else
    StretchCopyTo(stage, x, y, ScaledWidth(), ScaledHeight(), sx, sy, frameWidth, frameHeight,
                  transparentIndex, KeySpans());
}

void CSprite::PasteTo(CDIB& target, int px, int py, int f) {
  if (f < 0) return;
  frame = f;
  int sx, sy;
  FrameOrigin(f, sx, sy);
  StretchCopyTo(target, px, py, frameWidth, frameHeight, sx, sy, frameWidth, frameHeight,
                transparentIndex, KeySpans());
}

}  // namespace zarvel
