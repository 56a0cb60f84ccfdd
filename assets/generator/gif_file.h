// Writing pictures as GIF files (with giflib), 8 bits per pixel, the game palette as the global
// colour table.
#pragma once

#include <string>

#include "assets/generator/canvas.h"

namespace kelvane::assets {

bool WriteGif(const std::string& path, const Indexed& picture, std::string* error);

}  // namespace kelvane::assets
