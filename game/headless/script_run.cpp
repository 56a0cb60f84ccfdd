/*
 * Drives a headless run's script and reports how the run ended. A ScriptRun is filled either by
 * Read, from the script file in the options, or by UseRecorded with a replay's actions; Check then
 * tests the actions against the form. Each tick, PerformUpTo hands the actions due by then to a
 * ScriptTarget through Perform, keeping its place in m_next, and ReportLeftOver counts those that
 * never came due. After the run, MessagesOf, WriteDumpFile and ReportRun turn the game's state
 * into the dump and the summary lines.
 */
#include "game/headless/script_run.h"

#include <algorithm>
#include <fstream>

#include "stage/text/line_reader.h"

namespace kelvane {

namespace {

// The statements the guards skipped: how many, and the last few with their reasons.
void ReportFailures(const FailureLog& failures, std::ostream& err) {
  // Prints nothing when no statement failed.
  if (failures.Total() == 0) return;
  err << "kelvane: " << failures.Total() << " statement(s) failed and were skipped";
  const auto& recent = failures.Recent();
  constexpr size_t kShown = 5;
  // Prints at most five. Example: 12 failures with 8 kept gives shown 5, the words "; the last 5"
  // and recent[3] to recent[7]; 3 failures with 3 kept print all three without "the last".
  const size_t shown = std::min(recent.size(), kShown);
  err << (shown < failures.Total() ? "; the last " + std::to_string(shown) : std::string())
      << ":\n";
  // Starts shown entries before the end, so the latest ones are printed, oldest first.
  for (size_t i = recent.size() - shown; i < recent.size(); ++i) {
    const SkippedStatement& s = recent[i];
    err << "  tick " << s.tick << ", " << s.procedure << " at " << s.statement << ": " << s.reason
        << '\n';
  }
  err << "  (the dump's \"failures\" keeps the last " << FailureLog::kKept << ")\n";
}

}  // namespace

// Each action goes to its own ZarvelEvents call, with the button and the stage pixels passed on
// unchanged.
void SendMouse(zarvel::ZarvelEvents& events, MouseAction action, int16_t button, int16_t x,
               int16_t y) {
  switch (action) {
    case MouseAction::Down:
      events.MouseDown(button, 0, x, y);
      break;
    case MouseAction::Move:
      events.MouseMove(button, 0, x, y);
      break;
    case MouseAction::Up:
      events.MouseUp(button, 0, x, y);
      break;
  }
}

// False with error set when the target refuses. Key, mouse and answer are taken as they come, step
// has its own message, and a recorded game's own verbs do nothing here.
bool Perform(ScriptTarget& target, const ScriptAction& a, std::string& error) {
  bool done = true;
  switch (a.verb) {
    case ScriptVerb::Click:
      done = target.Click(a.control);
      break;
    case ScriptVerb::DblClick:
      done = target.DblClick(a.control);
      break;
    case ScriptVerb::Focus:
      done = target.Focus(a.control);
      break;
    case ScriptVerb::Set:
      done = target.Set(a.control, a.value);
      break;
    case ScriptVerb::Type:
      done = target.Type(a.control, a.text);
      break;
    case ScriptVerb::Key:
      target.Key(a.key, a.down);
      break;
    case ScriptVerb::Mouse:
      target.Mouse(a.mouse, a.button, a.x, a.y);
      break;
    case ScriptVerb::Answer:
      target.Answer(a.answer);
      break;
    case ScriptVerb::Step:
      // Returns at once with its own message, since step names no control for the message below.
      if (!target.Step()) {
        error = "line " + std::to_string(a.line) + ": the game is not paused at this tick";
        return false;
      }
      break;
    case ScriptVerb::Select:
      done = target.Select(a.control, a.value, a.length);
      break;
    // What the machine said in a recorded game is given to the platform before the run.
    case ScriptVerb::Seed:
    case ScriptVerb::Record:
    case ScriptVerb::Clock:
    case ScriptVerb::Tick:
    case ScriptVerb::Poll:
    case ScriptVerb::Box:
    case ScriptVerb::Help:
    case ScriptVerb::End:
      break;
  }
  // Only verbs that name a control can leave done false, so a.control is set here.
  if (!done) {
    // The script was checked against the window before the run, so what is left to refuse is
    // what changes while the game runs.
    const Control* control = target.Form().Find(a.control);
    // A disabled control gets its own message; any other refusal, such as a combo entry missing at
    // this tick, is reported as not taken.
    error = "line " + std::to_string(a.line) + ": " + a.control +
            (control && !control->enabled ? " is disabled at this tick"
                                          : " does not take this action at this tick");
  }
  return done;
}

// Keeps the file name for later messages; no script file means an empty script, not an error.
bool ScriptRun::Read(const HeadlessOptions& options, std::ostream& err) {
  m_file = options.scriptFile;
  if (m_file.empty()) return true;
  zarvel::LineReader lines;
  std::string error;
  if (!lines.Open(m_file, error)) {
    err << "kelvane: cannot read the script " << m_file << ": " << error << '\n';
    return false;
  }
  if (!ReadScript(lines, m_actions, error)) {
    err << "kelvane: " << m_file << ", " << error << '\n';
    return false;
  }
  // Stable, so actions on the same tick run in the order of their lines, while the file may list
  // ticks in any order.
  std::stable_sort(m_actions.begin(), m_actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.tick < b.tick; });
  return true;
}

// Replaces any actions read before and starts again from the first; these are not sorted, and
// Check refuses a recorded game whose ticks go back.
void ScriptRun::UseRecorded(std::string file, std::vector<ScriptAction> actions) {
  m_file = std::move(file);
  m_actions = std::move(actions);
  m_next = 0;
  m_recorded = true;
}

// Passes m_recorded, so a replay may use the recorded verbs and a script from --script may not.
bool ScriptRun::Check(FormModel& form, std::ostream& err) const {
  std::string error;
  if (CheckScript(m_actions, form, error, m_recorded)) return true;
  err << "kelvane: " << m_file << ", " << error << '\n';
  return false;
}

// Runs each unrun action whose tick is at or before this one, in order. In a recorded game a
// refused action is passed over and the run goes on; otherwise the first refusal stops it, with
// m_next left on that action.
bool ScriptRun::PerformUpTo(ScriptTarget& target, long tick, std::ostream& err) {
  for (; m_next < m_actions.size() && m_actions[m_next].tick <= tick; ++m_next) {
    std::string error;
    if (!Perform(target, m_actions[m_next], error) && !m_recorded) {
      err << "kelvane: " << m_file << ", " << error << '\n';
      return false;
    }
  }
  return true;
}

// Counts the actions from m_next on, which no PerformUpTo call reached.
void ScriptRun::ReportLeftOver(std::ostream& err) const {
  if (m_next < m_actions.size())
    err << "kelvane: " << m_actions.size() - m_next << " script action(s) come after the last tick"
        << " and were not run\n";
}

// Labels each answer; any answer other than Yes or No is written OK.
std::vector<ShownMessage> MessagesOf(const HeadlessPlatform& platform) {
  std::vector<ShownMessage> all;
  for (const auto& m : platform.MessagesShown()) {
    const char* answer = m.answer == MessageAnswer::Yes  ? "Yes"
                         : m.answer == MessageAnswer::No ? "No"
                                                         : "OK";
    all.push_back({m.title, m.text, answer});
  }
  return all;
}

// No dump file named means nothing to write. Binary mode keeps the line ends as WriteDump writes
// them, and the flush makes a failed write show in the stream's state, which also reflects a file
// that did not open.
bool WriteDumpFile(const HeadlessOptions& options, Game& game,
                   const std::vector<ShownMessage>& messages, std::ostream& err) {
  if (options.dumpFile.empty()) return true;
  std::ofstream dump(options.dumpFile, std::ios::binary);
  WriteDump(dump, game, messages);
  dump.flush();
  if (dump) return true;
  err << "kelvane: cannot write the dump " << options.dumpFile << '\n';
  return false;
}

void ReportRun(const HeadlessOptions& options, Game& game, long ticksRun, std::ostream& out,
               std::ostream& err) {
  if (!options.quiet) {
    int alive = 0;
    // Children are numbered from 1 to Count inclusive; each in-play child adds 1 through the bool.
    for (int i = 1; i <= game.children.Count(); ++i)
      alive += game.children[i].status == kStatusInPlay;
    out << "kelvane: " << ticksRun << " ticks, " << game.platform.GetTickCount()
        << " ms of game time; " << alive << " of " << game.childCount << " children in play, "
        << game.stage.GetSpriteTotal() << " sprites on the stage\n";
  }
  // Failures go to err even when quiet leaves out the summary.
  ReportFailures(game.failures, err);
}

}  // namespace kelvane
