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
//   select CONTROL START LENGTH   the caret or selection of an edit field moved: LENGTH
//                              characters from START (0 is before the first)
//   type-escaped CONTROL TEXT  as type, the text written with escapes: \\ for a backslash and
//                              \xHH for any byte, so that a #, blanks or a backslash are typed
//   step                       one frame of a game the player has paused (the full stop key):
//                              the clock moves a frame on, the frame runs, and the game stays
//                              paused; refused when the game is not paused so
//
// A recorded game (see game/replay) is a script too, played with --replay, with the machine's
// answers written beside the user's actions; a script given with --script may not use these:
//   seed N fixed|mixed         first: the random source's seed; fixed when it was given, mixed
//                              when the clock's readings are stirred into it
//   record FILE TEXT           a line (escaped as for type-escaped, its line end included) of the
//                              record file FILE as it was when the game started
//   clock V[xN] ...            the clock's readings in order: V milliseconds, N readings in a row
//   tick [V[xN] ...]           a tick ran, with the clock's readings since the last line
//   poll KEY SKIP              the key poll found KEY down, after SKIP polls that found no key
//   box                        a message box opened; the ticks that follow ran while it was
//                              open, until `answer` closes it
//   help open|closed           the help window opened, or was closed; the ticks between ran
//                              while it was open
//   end score S survivors N state H   the game's score, the children in play and the
//                              fingerprint of its state when it closed
//
// A word that starts with # begins a comment, which runs to the end of the line; so blank lines
// and lines starting with # are not actions. For `type` the same rule cuts the text at a # that
// follows a blank, and the blanks before the comment are not typed.
//
// A script is read whole and every number range-checked before the run starts, then checked
// against the window's controls; a bad line stops the run before the first tick, naming the line.
// Ticks may not go back in a recorded game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/platform.h"
#include "game/core/recorded_input.h"
#include "game/form/form_model.h"
#include "stage/text/line_reader.h"

namespace kelvane {

enum class ScriptVerb {
  Click,
  DblClick,
  Focus,
  Set,
  Key,
  Mouse,
  Type,
  Answer,
  Select,
  Step,
  // A recorded game's own.
  Seed,
  Record,
  Clock,
  Tick,
  Poll,
  Box,
  Help,
  End
};
// Whether a verb is a recorded game's own, not a user's action.
bool IsRecordedVerb(ScriptVerb verb);

enum class MouseAction { Down, Move, Up };

// One action of a script, read and range-checked. Only the fields of its verb are used.
struct ScriptAction {
  int line = 0;  // in the script file, for messages
  long tick = 0;
  ScriptVerb verb = ScriptVerb::Click;
  std::string control;                       // click, dblclick, focus, set, type, select: a control
  int value = 0;                             // set; select: the start
  int length = 0;                            // select
  int key = 0;                               // key: the virtual key code
  bool down = false;                         // key: pressed, or let go; help: opened
  MouseAction mouse = MouseAction::Down;     // mouse
  int16_t button = 0;                        // mouse: the event's button number
  int16_t x = 0, y = 0;                      // mouse: stage pixels
  std::string text;                          // type: UTF-8, one change per character; record
  MessageAnswer answer = MessageAnswer::Ok;  // answer
  uint64_t seed = 0;                         // seed
  bool fixedSeed = false;                    // seed
  std::string file;                          // record: the record file's name
  std::vector<ClockRun> clock;               // clock, tick
  long skip = 0;                             // poll
  std::string score, survivors, state;       // end: as written: two numbers, a fingerprint
};

// The line that reads back as `action` (its tick first); a type whose text a line cannot hold
// as it is becomes type-escaped.
std::string ScriptLine(const ScriptAction& action);
// Bytes written so that a script line holds them: \\ for a backslash, \xHH for a blank, a
// control character, a # and (unless `keepUtf8`) every byte from 0x80.
std::string EscapeText(std::string_view bytes, bool keepUtf8);

// Reads a whole script, in the order of its lines; on a bad line returns false with a message
// naming the line.
bool ReadScript(zarvel::LineReader& lines, std::vector<ScriptAction>& actions, std::string& error);

// Checks every action against the window's controls: the control exists, is of a kind the action
// fits, and a value set is one the control takes. Whether a control is enabled changes during a
// run, so that is left to the run. A recorded game's own lines are taken only in one (`recorded`).
// False with a message naming the first bad line.
bool CheckScript(const std::vector<ScriptAction>& actions, FormModel& form, std::string& error,
                 bool recorded = false);

}  // namespace kelvane
