#pragma once

#include <cstdint>

namespace zarvel {

// A rectangle by its top-left corner and size, in pixels.
struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Rect&) const = default;
};

}  // namespace zarvel
