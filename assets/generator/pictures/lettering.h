// Hand-lettered capitals for titles.
#pragma once

#include <string>

#include "assets/generator/canvas.h"

namespace kelvane::assets {

// Width of the text at a letter height of `size` pixels.
float TextWidth(const std::string& text, float size);
// Draws the text with its top-left corner at (x, y), letters `size` pixels high and strokes
// `weight` pixels wide.
void DrawText(Canvas& c, const std::string& text, float x, float y, float size, Rgb face,
              float weight);

}  // namespace kelvane::assets
