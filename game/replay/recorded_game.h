// A recorded game read back for a replay: what the machine told the game, handed to the headless
// platform before the run, since it is asked for in the same order; the user's actions, run at
// their ticks as a script's are; and the record files as they were when it started, copied to a
// folder of the replay's own, so that a replay reads the tables the game read and saves into its
// copy, never into the player's files.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/core/headless_platform.h"
#include "game/core/recorded_input.h"
#include "game/headless/script.h"
#include "game/headless/script_run.h"

namespace kelvane {

class Game;

struct RecordedGame {
  ScriptAction seed;
  std::vector<std::pair<std::string, std::string>> records;  // a file's name, and its bytes
  std::vector<ClockRun> clock;
  std::vector<KeyPoll> polls;
  std::vector<RecordedModal> modals;  // in the order they opened
  std::vector<ScriptAction> actions;  // the user's, in order
  long ticks = 0;                     // the ticks that ran
  std::optional<ScriptAction> end;    // none when the game was cut short
};

// Reads a whole recorded game; false with a message naming the line of the first damage.
bool ReadRecordedGame(const std::filesystem::path& file, RecordedGame& game, std::string& error);

// Starts `platform` as the recorded game started: the seed, and the clock, the key poll and the
// message boxes giving what they gave.
void PlayBack(const RecordedGame& game, HeadlessPlatform& platform);

// The record files of a recorded game, in a temporary folder removed with the copy.
class RecordsCopy {
 public:
  RecordsCopy() = default;
  ~RecordsCopy();
  RecordsCopy(const RecordsCopy&) = delete;
  RecordsCopy& operator=(const RecordsCopy&) = delete;
  // False with `error` saying why when the folder or a file cannot be made.
  bool Make(const RecordedGame& game, std::string& error);
  const std::filesystem::path& Folder() const { return m_folder; }

 private:
  std::filesystem::path m_folder;
};

// Reads the recorded game of `file` for a replay, its user's actions into `script`; false, said on
// `err`, when it cannot be read or is damaged.
bool ReadReplay(const std::filesystem::path& file, RecordedGame& recorded, ScriptRun& script,
                std::ostream& err);
// Makes the copy of the record files for `game` to use and starts `platform` as the recorded
// game started; false, said on `err`, when the copy cannot be made.
bool StartReplay(const RecordedGame& recorded, RecordsCopy& records, Game& game,
                 HeadlessPlatform& platform, std::ostream& err);

// How the end `game` came to differs from the recorded one; empty when it does not, or when the
// recording has no end.
std::string EndDifference(const RecordedGame& recorded, Game& game);

}  // namespace kelvane
