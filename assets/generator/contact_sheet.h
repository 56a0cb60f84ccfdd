// A contact sheet: every picture with its frames outlined and numbered, on one 8-bit BMP in the
// game palette, to look the assets over at a glance.
#pragma once

#include <string>

namespace kelvane::assets {

bool WriteContactSheet(const std::string& path, std::string* error);

}  // namespace kelvane::assets
