#include "game/sound/sound_library.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

SideGains GainsFor(int32_t volume, int32_t pan) {
  auto gain = [](float hundredthsDb) { return std::pow(10.0f, hundredthsDb / 2000.0f); };
  const float base = gain(static_cast<float>(std::min(volume, 0)));
  const float p = static_cast<float>(std::clamp(pan, -10000, 10000));
  // Turning the balance right takes decibels off the left side, and the other way round.
  return {base * (p > 0 ? gain(-p) : 1.0f), base * (p < 0 ? gain(p) : 1.0f)};
}

}  // namespace kelvane
