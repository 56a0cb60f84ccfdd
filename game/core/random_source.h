// The game's random numbers: uniform in [0, 1), from one generator that the game reseeds from the
// clock where it says so, or that a fixed seed makes repeatable.
#pragma once

#include <cstdint>

namespace kelvane {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  // Stirs a value into the current state.
  void Mix(uint64_t value);
  // Uniform in [0, 1).
  double Next();

 private:
  uint64_t m_state = 0;
};

}  // namespace kelvane
