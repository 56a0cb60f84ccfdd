// The fuzz targets link the image sources without the embedded resources: the readers never use
// them, so the lookup finds nothing.
#include "stage/resources/resources.h"

namespace zarvel {

std::span<uint8_t> FindResource(std::string_view, int) {
  return {};
}

}  // namespace zarvel
