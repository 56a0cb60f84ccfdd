// Ages on the machine's millisecond tick count. The count wraps at 2^32 (after 49.7 days) and,
// kept in a signed Long as the game keeps its ticks, turns negative halfway there: an age is
// reckoned on the unsigned count, so that it stays right across both.
#pragma once

#include <cstdint>
#include <limits>

#include "game/state/types.h"

namespace kelvane {

// The milliseconds since `tick`, a tick count kept as a Long. A tick more than 24 days ago reads
// as long ago rather than as a time to come.
inline Long MsSince(uint32_t now, Long tick) {
  const auto since = static_cast<Long>(now - static_cast<uint32_t>(tick));
  return since < 0 ? std::numeric_limits<Long>::max() : since;
}

}  // namespace kelvane
