#include "game/core/random_source.h"

namespace kelvane {

void RandomSource::Seed(uint64_t seed) {
  m_state = seed;
}

void RandomSource::Mix(uint64_t value) {
  m_state ^= value * 0xD1B54A32D192ED03ull;
  Next();
}

double RandomSource::Next() {
  // splitmix64: small, fast and well mixed; 53 bits make the double.
  uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace kelvane
