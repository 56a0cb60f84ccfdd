// Where painted images go: the control's window. The widget shell implements it; tests record it.
#pragma once

#include <cstdint>

#include "stage/image/rect.h"

namespace zarvel {

class CDIB;
struct Palette;

class PaintTarget {
 public:
  virtual ~PaintTarget() = default;
  // Draws the w x h rectangle of the image whose top-left image pixel is (srcX, srcY) at
  // (dstX, dstY), one image pixel per device pixel, colours from the image's colour table.
  virtual void DrawImage(const CDIB& image, int srcX, int srcY, int w, int h, int dstX,
                         int dstY) = 0;
  // Fills the rectangle with one colour.
  virtual void FillRect(const Rect& rect, uint8_t red, uint8_t green, uint8_t blue) = 0;
  // Selects and realizes the palette as the foreground palette; returns the one selected before.
  // A true-colour target has nothing to select.
  virtual const Palette* SelectAndRealize(const Palette* palette) {
    (void)palette;
    return nullptr;
  }
};

}  // namespace zarvel
