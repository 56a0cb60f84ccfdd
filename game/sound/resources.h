// Resources compiled into the game program: the fourteen sounds, type "CUSTOM", numbers 101..114,
// each a complete RIFF/WAVE file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvane {

// The resource with this type (compared without regard to case) and number, or an empty span.
std::span<uint8_t> FindResource(std::string_view type, int number);

}  // namespace kelvane
