// A game recorded as it is played, in the script format that --replay plays back (see
// game/headless/script.h): first the random source's seed and the record files as the game is
// about to read them, then each action of the user at the game's entry points, each tick, and
// what the machine told the game between them (every clock reading, every key the poll found
// down, every message box and help window opened and closed, with the box's answer: the ticks
// the window runs while one is open run inside the handler that opened it, and a replay runs them
// there too), each line written and flushed as it happens, so that a game
// cut short keeps what was played and replays to that point. Closing the window writes the end
// the game came to, which a replay checks.
//
// A recording of the window covers the program's run from start-up to close: what the game holds
// when a game starts depends on the demo and the draws before it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/recorded_input.h"
#include "game/headless/script.h"
#include "game/replay/recording_platform.h"

namespace kelvane {

class Game;

class ReplayRecorder : public PlatformListener {
 public:
  // Writes to `out`. `seed` is the random source's seed when it is fixed; else the source starts
  // from its usual seed and the clock's readings are stirred into it. The record files are read
  // from `recordFolder` as they are now (none when it is empty).
  ReplayRecorder(std::unique_ptr<std::ostream> out, std::optional<uint64_t> seed,
                 const std::filesystem::path& recordFolder);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // The platform the game is to ask: `inner`, listened to, with the recorded seed.
  Platform& Watch(Platform& inner);

  // The user's actions, each written before the game acts on it.
  void Click(const std::string& control);
  void DblClick(const std::string& control);
  void Focus(const std::string& control);
  void Set(const std::string& control, int value);
  void Type(const std::string& control, const std::string& text);
  void Select(const std::string& control, int start, int length);
  void Key(int virtualKey, bool down);
  void Mouse(MouseAction action, int16_t button, int32_t x, int32_t y);
  // The frame step of a paused game (the game may refuse it, as it will in the replay).
  void Step();
  // A tick of the game has run.
  void TickDone();
  // The game has come to its end (its window closes): its score, the children in play and the
  // fingerprint of its state.
  void End(Game& game);

  // Whether every line so far was written.
  bool Good() const { return m_good; }

  void ClockRead(uint32_t ms) override;
  void KeyPolled(int virtualKey, bool down) override;
  void BoxOpened() override;
  void MessageAnswered(MessageAnswer answer) override;
  void HelpShown(bool open) override;

 private:
  ScriptAction Action(ScriptVerb verb) const;
  void Write(const ScriptAction& action);
  // An action of the user: the clock readings before it first.
  void WriteAction(const ScriptAction& action);

  std::unique_ptr<std::ostream> m_out;
  RecordingPlatform m_platform;
  long m_ticks = 0;
  std::vector<ClockRun> m_readings;  // not yet written
  long m_emptyPolls = 0;             // polls that found no key since the last that found one
  bool m_good = true;
  bool m_ended = false;  // the end is written: the recording is whole
};

// How many recorded games the player's folder keeps: the newest.
inline constexpr int kKeptReplays = 50;

// The player's folder of recorded games: replays/ in the player's own data folder; empty when
// there is none.
std::filesystem::path ReplaysFolder();

// A new recording in `folder`, in a file named by the time it starts
// (kelvane-YYYYMMDD-HHMMSS.replay, with -2, -3... for more in one second), for a game on the
// data folder `dataDir`; the oldest recorded games of the folder beyond kKeptReplays are removed.
// Nullptr, with `error` saying why, when the file cannot be made.
std::unique_ptr<ReplayRecorder> StartRecording(const std::filesystem::path& folder,
                                               const std::filesystem::path& dataDir,
                                               std::optional<uint64_t> seed, std::string& error);

// A score or count as a recording writes it: the shortest text that reads back as the same float.
std::string NumberText(float value);

// A fingerprint of the game's state, 16 hexadecimal digits: every number and record of the game
// and every field of its tables, but the sound handles, which the machine's sound library gives.
// A replay that comes to the recorded state comes to the same fingerprint.
std::string StateFingerprint(Game& game);

}  // namespace kelvane
