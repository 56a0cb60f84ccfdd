// Running a script against the game, with or without its window: what a script acts on, the
// actions of each tick in turn, and what a run leaves behind (the dump, the stage picture and the
// summary). kelvane --headless and the window on the frame clock share all of it, so the same
// seed and script give the same dump in both.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "game/core/headless_platform.h"
#include "game/headless/dump.h"
#include "game/headless/headless_run.h"
#include "game/headless/script.h"
#include "stage/control/events.h"

namespace kelvane {

// What a script acts on: the game's entry points, as the window's user reaches them.
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual bool Click(const std::string& control) = 0;
  virtual bool DblClick(const std::string& control) = 0;
  virtual bool Focus(const std::string& control) = 0;
  virtual bool Set(const std::string& control, int value) = 0;
  virtual bool Type(const std::string& control, const std::string& text) = 0;
  virtual void Key(int virtualKey, bool down) = 0;
  virtual void Mouse(MouseAction action, int16_t button, int16_t x, int16_t y) = 0;
  virtual void Answer(MessageAnswer answer) = 0;
  virtual bool Select(const std::string& control, int start, int length) = 0;
  // The frame step of a paused game; false when the game is not paused so.
  virtual bool Step() = 0;
  virtual FormModel& Form() = 0;
};

// A script's mouse action as the stage's event.
void SendMouse(zarvel::ZarvelEvents& events, MouseAction action, int16_t button, int16_t x,
               int16_t y);

// One action, read and checked before; false with a message naming its line when the game
// refuses it now (a disabled control).
bool Perform(ScriptTarget& target, const ScriptAction& action, std::string& error);

// A script in tick order, and how far it has run.
class ScriptRun {
 public:
  // Reads the options' script, if any; false with the reason said on `err`.
  bool Read(const HeadlessOptions& options, std::ostream& err);
  // The user's actions of a recorded game, read from `file`, in order. The game refused what
  // it refuses in the replay too, so a refusal does not end the run.
  void UseRecorded(std::string file, std::vector<ScriptAction> actions);
  // Checks every action against the window before anything runs, so that a mistake at a late
  // tick costs no ticks; false with the reason said on `err`.
  bool Check(FormModel& form, std::ostream& err) const;
  // Performs the actions due up to `tick`; false, said on `err`, when the game refuses one.
  bool PerformUpTo(ScriptTarget& target, long tick, std::ostream& err);
  // Said on `err` when actions are left after the last tick.
  void ReportLeftOver(std::ostream& err) const;

 private:
  std::string m_file;
  std::vector<ScriptAction> m_actions;
  size_t m_next = 0;
  bool m_recorded = false;
};

// The message boxes a headless platform has shown, with their answers, for the dump.
std::vector<ShownMessage> MessagesOf(const HeadlessPlatform& platform);

// Writes the dump the options ask for; false, said on `err`, when it cannot be written.
bool WriteDumpFile(const HeadlessOptions& options, Game& game,
                   const std::vector<ShownMessage>& messages, std::ostream& err);
// The summary line of a run (unless quiet) and the statements the guards skipped.
void ReportRun(const HeadlessOptions& options, Game& game, long ticksRun, std::ostream& out,
               std::ostream& err);

}  // namespace kelvane
