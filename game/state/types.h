// The value types of the game's state, and the conversions an assignment makes: a real stored
// into a 16- or 32-bit integer is rounded to the nearest, halves to the even neighbour, and a value
// out of range is a failure, as is a division by zero or an index outside a table.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kelvane {

using Integer = int16_t;  // 16-bit signed
using Long = int32_t;     // 32-bit signed
using Single = float;     // 32-bit IEEE

// The one kind of failure of the game's procedures. A procedure without a guard ends at its first
// failure; the handlers with guards skip the failing statement and go on.
class GameFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Rounds to the nearest whole number, halves to the even neighbour.
inline double RoundHalfEven(double v) {
  return std::nearbyint(v);
}

// Whether v, rounded, is a 16-bit whole number: what an Integer, and a stage call's number, takes.
inline bool FitsInteger(double v) {
  const double r = RoundHalfEven(v);
  return r >= -32768.0 && r <= 32767.0;
}

inline Integer ToInteger(double v) {
  if (!FitsInteger(v)) throw GameFailure("overflow");
  return static_cast<Integer>(RoundHalfEven(v));
}

// A real product stored into a Single: worked out in double precision, then rounded to single.
inline Single Times(double factor, Single s) {
  return static_cast<Single>(factor * s);
}

inline Long ToLong(double v) {
  const double r = RoundHalfEven(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw GameFailure("overflow");
  return static_cast<Long>(r);
}

}  // namespace kelvane
