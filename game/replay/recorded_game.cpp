/*
 * Reads a recorded game into a RecordedGame and starts a replay from it. The seed and the
 * machine's answers go to the headless platform, the user's actions to the script run, and the
 * record files to a temporary folder the game is pointed at. ReadReplay must come before
 * StartReplay, since it moves the actions out of the recording.
 */
#include "game/replay/recorded_game.h"

#include <stdlib.h>

#include <fstream>
#include <system_error>

#include "game/core/game.h"
#include "game/replay/replay_recorder.h"
#include "stage/text/line_reader.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

// What is wrong with the place of a line in a recorded game, or nothing: the seed comes first
// and once, the record files next, the ticks one after another, the end last.
std::string Misplaced(const ScriptAction& a, const RecordedGame& game, bool seeded, bool ended) {
  if (ended) return "nothing follows the end of a recorded game";
  if (!seeded && a.verb != ScriptVerb::Seed) return "a recorded game starts with its seed";
  if (seeded && a.verb == ScriptVerb::Seed) return "a recorded game has one seed";
  // Record lines are accepted only at tick 1, before any clock, action or finished tick has been
  // gathered.
  if (a.verb == ScriptVerb::Record &&
      (a.tick != 1 || !game.clock.empty() || !game.actions.empty() || game.ticks > 0))
    return "the record files come before the game starts";
  // Every line but the seed carries the tick after those counted so far: after three Tick lines,
  // the next line must say tick 4.
  const long next = game.ticks + 1;
  if (a.tick != next && a.verb != ScriptVerb::Seed)
    return "this line belongs to tick " + std::to_string(next) + ", not " + std::to_string(a.tick);
  return {};
}

}  // namespace

bool ReadRecordedGame(const fs::path& file, RecordedGame& game, std::string& error) {
  zarvel::LineReader lines;
  if (!lines.Open(file.string(), error)) return false;
  std::vector<ScriptAction> all;
  if (!ReadScript(lines, all, error)) return false;
  bool seeded = false;
  std::vector<size_t> open;  // the boxes and help windows open, innermost last
  for (ScriptAction& a : all) {
    // The end line having been read is what counts as ended, so any line after it is refused.
    if (std::string problem = Misplaced(a, game, seeded, game.end.has_value()); !problem.empty()) {
      error = "line " + std::to_string(a.line) + ": " + problem;
      return false;
    }
    switch (a.verb) {
      case ScriptVerb::Seed:
        seeded = true;
        game.seed = a;
        break;
      case ScriptVerb::Record:
        // Consecutive Record lines for one file are joined into a single entry; the same name
        // after another file's lines starts a new entry.
        if (game.records.empty() || game.records.back().first != a.file)
          game.records.push_back({a.file, {}});
        game.records.back().second += a.text;
        break;
      case ScriptVerb::Clock:
        game.clock.insert(game.clock.end(), a.clock.begin(), a.clock.end());
        break;
      case ScriptVerb::Tick:
        game.clock.insert(game.clock.end(), a.clock.begin(), a.clock.end());
        ++game.ticks;
        // A tick that runs while a box or help window is open is counted to the innermost one.
        if (!open.empty()) ++game.modals[open.back()].ticks;
        break;
      case ScriptVerb::Box:
      case ScriptVerb::Help:
        // A Box line always opens a message box; a Help line opens a help window only when `down`,
        // and otherwise falls through to close one.
        if (a.verb == ScriptVerb::Box || a.down) {
          open.push_back(game.modals.size());
          game.modals.push_back({a.verb == ScriptVerb::Help});
          break;
        }
        [[fallthrough]];
      case ScriptVerb::Answer: {
        const bool help = a.verb == ScriptVerb::Help;
        // The closing line must match the innermost open window's kind: a help close while a
        // message box is innermost is refused.
        if (open.empty() || game.modals[open.back()].help != help) {
          error = "line " + std::to_string(a.line) + ": " +
                  (help ? "the help window is closed, but it is not open"
                        : "an answer, but no message box is open");
          return false;
        }
        RecordedModal& modal = game.modals[open.back()];
        if (!help) modal.answer = a.answer;
        modal.closed = true;
        open.pop_back();
        break;
      }
      case ScriptVerb::Poll:
        game.polls.push_back({a.key, a.skip});
        break;
      case ScriptVerb::End:
        game.end = a;
        break;
      case ScriptVerb::Click:
      case ScriptVerb::DblClick:
      case ScriptVerb::Focus:
      case ScriptVerb::Set:
      case ScriptVerb::Key:
      case ScriptVerb::Mouse:
      case ScriptVerb::Type:
      case ScriptVerb::Select:
      case ScriptVerb::Step:
        game.actions.push_back(std::move(a));
        break;
    }
  }
  // A window still open at the end is not an error; only a missing seed is, reported at the
  // reader's last line.
  if (!seeded) {
    error = "line " + std::to_string(lines.LineNumber()) + ": the file ends before its seed";
    return false;
  }
  return true;
}

void PlayBack(const RecordedGame& game, HeadlessPlatform& platform) {
  if (game.seed.fixedSeed)
    platform.FixSeed(game.seed.seed);
  else
    platform.SeedRandom(game.seed.seed);
  platform.PlayBack(game.clock, game.polls, game.modals);
}

RecordsCopy::~RecordsCopy() {
  std::error_code ec;
  if (!m_folder.empty()) fs::remove_all(m_folder, ec);
}

bool RecordsCopy::Make(const RecordedGame& game, std::string& error) {
  std::error_code ec;
  // If the temporary folder is unknown, `ec` is set and the pattern becomes a relative name in the
  // current folder; mkdtemp replaces the XXXXXX in place.
  std::string pattern = (fs::temp_directory_path(ec) / "kelvane-replay-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error =
        "cannot make a folder for the replay's records: " + std::generic_category().message(errno);
    return false;
  }
  m_folder = pattern;
  for (const auto& [name, bytes] : game.records) {
    std::ofstream out(m_folder / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.flush();
    // `m_folder` is already set here, so the destructor removes a half-written folder.
    if (!out) {
      error = "cannot write the replay's copy of " + name + " in " + m_folder.string();
      return false;
    }
  }
  return true;
}

std::string EndDifference(const RecordedGame& recorded, Game& game) {
  if (!recorded.end) return {};
  const ScriptAction& end = *recorded.end;
  const std::string score = NumberText(game.score), survivors = NumberText(game.survivors);
  const std::string state = StateFingerprint(game);
  // The score and survivors are compared in their text forms, as the end line holds them.
  if (score == end.score && survivors == end.survivors && state == end.state) return {};
  return "the replay ends with score " + score + ", " + survivors + " children in play and state " +
         state + "; the recorded game ended with score " + end.score + ", " + end.survivors +
         " and state " + end.state;
}

bool ReadReplay(const fs::path& file, RecordedGame& recorded, ScriptRun& script,
                std::ostream& err) {
  std::string error;
  if (!ReadRecordedGame(file, recorded, error)) {
    err << "kelvane: " << file.string() << ", " << error << '\n';
    return false;
  }
  // The actions are moved into the script, leaving `recorded.actions` empty.
  script.UseRecorded(file.string(), std::move(recorded.actions));
  return true;
}

bool StartReplay(const RecordedGame& recorded, RecordsCopy& records, Game& game,
                 HeadlessPlatform& platform, std::ostream& err) {
  std::string error;
  if (!records.Make(recorded, error)) {
    err << "kelvane: " << error << '\n';
    return false;
  }
  // The game is pointed at the copy before the platform starts, so its first read of the tables
  // finds the recorded files.
  game.recordFolder = records.Folder();
  PlayBack(recorded, platform);
  return true;
}

}  // namespace kelvane
