// What the machine told the game in a recorded game, in the order the game asked: the clock's
// readings, in runs of equal readings, the key polls that found a key down, and the message
// boxes and help windows it opened, with the ticks that ran while each was open.
#pragma once

#include <cstdint>

#include "game/core/platform.h"

namespace kelvane {

// `count` readings in a row of `ms` milliseconds.
struct ClockRun {
  uint32_t ms = 0;
  uint32_t count = 1;
  bool operator==(const ClockRun&) const = default;
};

// The poll found `key` down, after `skip` polls since the last such one that found none.
struct KeyPoll {
  int key = 0;
  long skip = 0;
  bool operator==(const KeyPoll&) const = default;
};

// A message box or the help window, in the order they opened: the box's answer, and the ticks
// the window's timer ran while it was open (not those of a box or help opened meanwhile). One
// still open when the recording ended was never closed.
struct RecordedModal {
  bool help = false;
  MessageAnswer answer = MessageAnswer::No;
  long ticks = 0;
  bool closed = false;
  bool operator==(const RecordedModal&) const = default;
};

}  // namespace kelvane
