// Scripts of headless runs: one action per line, `TICK ACTION ARGS...`, run before that tick
// (ticks count from 1; 0 runs right after start-up, also with --ticks 0).
//
//   click CONTROL              a button's, check box's, option's or slider's press, release and
//                              click; the control takes the focus
//   dblclick CONTROL           a double click on a control
//   focus CONTROL              the keyboard focus moved to a control (as by Tab)
//   set CONTROL VALUE          a slider or scroll bar (within its range), check box (0 or 1) or
//                              option (1), and its handler; a combo list's entry VALUE (from 0)
//                              picked, and its click
//   key CODE down|up           a virtual key code 1..255 pressed or let go: the keyboard's state,
//                              and the key's event to the control with the focus
//   mouse down|move|up BUTTON X Y   on the stage, in stage pixels (-32768..32767); BUTTON is
//                              left, right, middle, none, or the event's button number 0..7
//   type CONTROL TEXT          the rest of the line typed into an edit field or combo box
//   answer yes|no|ok           the answer to the next message box
//   step                       one frame of a game the player has paused (the full stop key):
//                              the clock moves a frame on, the frame runs, and the game stays
//                              paused; refused when the game is not paused so
//
// A word that starts with # begins a comment, which runs to the end of the line; so blank lines
// and lines starting with # are not actions. For `type` the same rule cuts the text at a # that
// follows a blank, and the blanks before the comment are not typed.
//
// A script is read whole and every number range-checked before the run starts, then checked
// against the window's controls; a bad line stops the run before the first tick, naming the line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/platform.h"
#include "game/form/form_model.h"
#include "stage/text/line_reader.h"

namespace kelvane {

enum class ScriptVerb { Click, DblClick, Focus, Set, Key, Mouse, Type, Answer, Step };
enum class MouseAction { Down, Move, Up };

// One action of a script, read and range-checked. Only the fields of its verb are used.
struct ScriptAction {
  int line = 0;  // in the script file, for messages
  long tick = 0;
  ScriptVerb verb = ScriptVerb::Click;
  std::string control;                       // click, dblclick, focus, set, type: a control
  int value = 0;                             // set
  int key = 0;                               // key: the virtual key code
  bool down = false;                         // key: pressed, or let go
  MouseAction mouse = MouseAction::Down;     // mouse
  int16_t button = 0;                        // mouse: the event's button number
  int16_t x = 0, y = 0;                      // mouse: stage pixels
  std::string text;                          // type: UTF-8, one change per character
  MessageAnswer answer = MessageAnswer::Ok;  // answer
};

// Reads a whole script, in the order of its lines; on a bad line returns false with a message
// naming the line.
bool ReadScript(zarvel::LineReader& lines, std::vector<ScriptAction>& actions, std::string& error);

// Checks every action against the window's controls: the control exists, is of a kind the action
// fits, and a value set is one the control takes. Whether a control is enabled changes during a
// run, so that is left to the run. False with a message naming the first bad line.
bool CheckScript(const std::vector<ScriptAction>& actions, FormModel& form, std::string& error);

}  // namespace kelvane
