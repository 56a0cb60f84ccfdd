// The tool bar along the stage's top, and where each tool waits at home: the places start-up and
// every reset put the tools back to, and that tell the game a tool is at home.
#pragma once

#include "game/state/world_layout.h"

namespace kelvane::toolbar {

using layout::Place;

// Tool buttons 1..6 (hand, flag, helicopter, left ladder, right ladder, jump shoes) stand in a
// row: button i at x = kButtonStep * i + kButtonLeft.
inline constexpr int kButtonStep = 55;
inline constexpr int kButtonLeft = -52;
inline constexpr int kButtonTop = 31;

// The tools at home, in their buttons.
inline constexpr Place kFlagHome{67, 38};
inline constexpr Place kHeliHome{114, 41};  // also the ropes'
inline constexpr Place kLeftLadderHome{176, 36};
inline constexpr Place kRightLadderHome{231, 36};

// The pictures over the buttons, and the pad and scroll buttons beside them.
inline constexpr Place kHandIcon{14, 38};
inline constexpr Place kShoesButton{278, 31};
inline constexpr Place kPad{357, 31};
inline constexpr Place kScrollButtons{436, 31};

}  // namespace kelvane::toolbar
