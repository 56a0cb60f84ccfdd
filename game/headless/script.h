// Scripts of headless runs: one action per line, `TICK ACTION ARGS...`, run before that tick
// (ticks count from 1; 0 runs right after start-up). Blank lines and lines starting with # are
// not actions.
//
//   click CONTROL              a button's or check box's press, release and click
//   set CONTROL VALUE          a slider, scroll bar, check box or option button, and its handler
//   key CODE down|up           a virtual key code pressed or let go
//   mouse down|move|up BUTTON X Y   on the stage, in stage pixels; BUTTON is left, right,
//                              middle, none, or the event's button number
//   type CONTROL TEXT          the rest of the line typed into an edit field
//   answer yes|no|ok           the answer to the next message box
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace kelvane {

struct ScriptAction {
  int line = 0;  // in the script file, for messages
  long tick = 0;
  std::string verb;
  std::vector<std::string> args;  // for `type`: the control, then the text
};

// The button of a mouse action: left, right, middle, none, or the event's button number 0..7.
bool ParseMouseButton(const std::string& word, int16_t& button);

// Reads a whole script; on a bad line returns false with a message naming the line.
bool ReadScript(std::istream& in, std::vector<ScriptAction>& actions, std::string& error);

}  // namespace kelvane
