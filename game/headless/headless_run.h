// `kelvane --headless`: the options, and the run they ask for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kelvane {

struct HeadlessOptions {
  std::filesystem::path dataDir;  // holds pic/ and oth/; empty: the program's own
  std::optional<uint64_t> seed;   // none: the clock seeds the random source
  long ticks = 0;
  std::string scriptFile, dumpFile, stageFile;
  bool quiet = false;
  bool frameClock = false;  // the window on the headless frame clock (not with --headless)
  // With the frame clock and --ticks: after the last tick the window stays open on the halted
  // world until it is closed (its pixels can be looked at); the dump is written at the halt.
  bool hold = false;
  // The window's own: the language of its texts ("ja" or "en"; empty: the setting, else the
  // desktop's locale), and a start on the default settings that saves none.
  std::string lang;
  bool noSettings = false;
  // A recorded game to play back instead of a game of the player's.
  std::filesystem::path replayFile;
  bool help = false, version = false;  // print the usage or the version, and end
};

// Reads the program's options (without --headless); false with a message for a bad one.
bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& options,
                          std::string& error);

// The folder the game's pictures and records are read from: --data, or the program's own (beside
// it, else installed).
std::filesystem::path DataFolder(const HeadlessOptions& options);

// Why the game cannot be played on the pictures of the data folder `data` (there are none),
// said on err; empty when it can. Every way of starting the game then ends with status 1.
std::string SayPictureFolderProblem(const std::filesystem::path& data, std::ostream& err);

// Runs the game for the asked number of ticks; returns the program's exit status.
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

// Which options the run asked for takes: empty when all of them, else why not. The window takes
// --frame-clock's options only with it; a headless run has no window settings or language.
std::string OptionsProblem(const HeadlessOptions& options, bool headless);

extern const char* const kHeadlessUsage;
extern const char* const kWindowUsage;
extern const char* const kVersion;

}  // namespace kelvane
