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
  std::filesystem::path dataDir;  // holds pic/ and oth/; empty: beside the program
  std::optional<uint64_t> seed;   // none: the clock seeds the random source
  long ticks = 0;
  std::string scriptFile, dumpFile, stageFile;
  bool quiet = false;
  bool frameClock = false;  // the window on the headless frame clock (not with --headless)
  // With the frame clock and --ticks: after the last tick the window stays open on the halted
  // world until it is closed (its pixels can be looked at); the dump is written at the halt.
  bool hold = false;
};

// Reads the options that follow --headless; false with a message for a bad one.
bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& options,
                          std::string& error);

// The folder the game's pictures and records are read from: --data, or the program's own.
std::filesystem::path DataFolder(const HeadlessOptions& options);

// Why the game cannot be played on the pictures of the data folder `data` (there are none),
// said on err; empty when it can. Every way of starting the game then ends with status 1.
std::string SayPictureFolderProblem(const std::filesystem::path& data, std::ostream& err);

// Runs the game for the asked number of ticks; returns the program's exit status.
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

extern const char* const kHeadlessUsage;
extern const char* const kWindowUsage;

}  // namespace kelvane
