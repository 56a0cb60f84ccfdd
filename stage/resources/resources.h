// Resources compiled into the library: each a byte image of a file, named by a type and a number.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zarvel {

// The resource with this type (compared without regard to case) and number, or an empty span.
// The bytes are writable: re-indexing an image loaded from a resource changes them in place.
std::span<uint8_t> FindResource(std::string_view type, int number);

}  // namespace zarvel
