// Writing pictures as GIF files (with giflib), 8 bits per pixel, the picture's colour table (the
// game palette unless it has its own) as the global colour table.
#pragma once

#include <string>

#include "assets/generator/canvas.h"

namespace kelvane::assets {

bool WriteGif(const std::string& path, const Indexed& picture, std::string* error);

}  // namespace kelvane::assets
