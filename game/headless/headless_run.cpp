/*
 * Reads the program's command-line options, checks that they fit together, and runs the game
 * headless. ParseHeadlessOptions fills HeadlessOptions, and OptionsProblem rejects combinations
 * meant only for the window or for the headless run. RunHeadless reads the script and any replay,
 * checks the picture folder and builds a HeadlessGame. It drives the game tick by tick while
 * performing script actions, then writes the dump, the stage picture and the report. Exit status
 * is 0 on success, 2 for a bad script or replay or a refused action, and 1 otherwise.
 */
#include "game/headless/headless_run.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "game/core/data_folder.h"
#include "game/core/picture_check.h"
#include "game/headless/headless_game.h"
#include "game/headless/script_run.h"
#include "game/replay/recorded_game.h"

namespace kelvane {

const char* const kVersion = "Kelvane 1.1.0";
const char* const kHeadlessUsage =
    "usage: kelvane --headless [--data DIR] [--seed N] [--ticks N] [--script FILE]\n"
    "                          [--replay FILE] [--dump FILE.json] [--stage FILE.bmp] [--quiet]\n"
    "                                   the game without a window, on a frame clock: a frame of\n"
    "                                   game time a tick, for N ticks, or for the whole of a\n"
    "                                   recorded game\n";
const char* const kWindowUsage =
    "usage: kelvane [--data DIR] [--seed N] [--lang ja|en] [--no-settings] [--replay FILE]\n"
    "                                   the game in its window: the pictures of DIR, a seed\n"
    "                                   for the random source, the language of its texts, a\n"
    "                                   start on the default settings that saves none, or a\n"
    "                                   recorded game played back (--ticks, --dump, --stage and\n"
    "                                   --quiet as with --frame-clock)\n"
    "       kelvane --frame-clock [--data DIR] [--seed N] [--lang ja|en] [--ticks N [--hold]]\n"
    "                             [--script FILE] [--dump FILE.json] [--stage FILE.bmp] [--quiet]\n"
    "                                   the window on the frame clock of --headless: a frame of\n"
    "                                   game time a tick, the script's actions and answers\n"
    "                                   beside the real pointer and keyboard; it closes after\n"
    "                                   N ticks when --ticks is given, or with --hold stays\n"
    "                                   open on the halted world until closed\n"
    "       kelvane --help | --version\n";

namespace {

template <class T>
bool ParseNumber(const std::string& word, T& value) {
  // The whole word must be consumed, so "12x" and an empty word fail; for an unsigned type a
  // leading minus fails, while for a signed one "-5" parses and the caller rejects it.
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

}  // namespace

bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& options,
                          std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // Flags take no value and just set their bool, so repeating one changes nothing; -h is a
    // second name for --help.
    const std::pair<const char*, bool*> flags[] = {
        {"--quiet", &options.quiet},    {"--frame-clock", &options.frameClock},
        {"--hold", &options.hold},      {"--no-settings", &options.noSettings},
        {"--help", &options.help},      {"-h", &options.help},
        {"--version", &options.version}};
    const auto flag = std::find_if(std::begin(flags), std::end(flags),
                                   [&](const auto& f) { return name == f.first; });
    if (flag != std::end(flags)) {
      *flag->second = true;
      continue;
    }
    // Every remaining known option takes the next argument as its value, and a later repeat
    // overwrites an earlier one.
    const bool takesValue = name == "--data" || name == "--seed" || name == "--ticks" ||
                            name == "--script" || name == "--dump" || name == "--stage" ||
                            name == "--lang" || name == "--replay";
    if (!takesValue) {
      error = "unknown option " + name;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    // Advances i past the value, so the loop resumes at the following option.
    const std::string& value = args[++i];
    if (name == "--data") {
      options.dataDir = value;
    } else if (name == "--seed") {
      uint64_t seed = 0;
      if (!ParseNumber(value, seed)) {
        error = "--seed takes a whole number from 0";
        return false;
      }
      options.seed = seed;
    } else if (name == "--ticks") {
      if (!ParseNumber(value, options.ticks) || options.ticks < 0) {
        error = "--ticks takes a whole number from 0";
        return false;
      }
    } else if (name == "--lang") {
      if (value != "ja" && value != "en") {
        error = "--lang takes ja or en";
        return false;
      }
      options.lang = value;
    } else if (name == "--replay") {
      options.replayFile = value;
    } else if (name == "--script") {
      options.scriptFile = value;
    } else if (name == "--dump") {
      options.dumpFile = value;
    } else {
      // Only --stage can reach this branch, since takesValue admits no other name.
      options.stageFile = value;
    }
  }
  return true;
}

// Returns the first problem met, checked in this order; an empty string means the options fit.
std::string OptionsProblem(const HeadlessOptions& options, bool headless) {
  if (headless) {
    if (options.frameClock) return "--frame-clock is for the window; a headless run has it anyway";
    if (!options.lang.empty() || options.noSettings)
      return "a headless run has no window texts or settings: --lang and --no-settings are for "
             "the window";
  } else if (!options.frameClock && options.replayFile.empty() &&
             (options.ticks || options.hold || options.quiet || !options.scriptFile.empty() ||
              !options.dumpFile.empty() || !options.stageFile.empty())) {
    return "--ticks, --hold, --script, --dump, --stage and --quiet are for the frame clock: add "
           "--frame-clock";
  }
  // --hold needs both the frame clock and a positive tick count, since the window holds only after
  // a run of known length.
  if (options.hold && (!options.frameClock || options.ticks <= 0))
    return "--hold holds the window after --ticks N on the frame clock";
  // A replay carries its own seed and actions, so any option that would set them is refused.
  if (!options.replayFile.empty() &&
      (!options.scriptFile.empty() || options.frameClock || options.seed || options.hold))
    return "--replay plays a recorded game, with its own seed and clock, and stays on its end: "
           "it takes no --script, --seed, --frame-clock or --hold";
  return {};
}

std::filesystem::path DataFolder(const HeadlessOptions& options) {
  return options.dataDir.empty() ? ProgramDataFolder() : options.dataDir;
}

std::string SayPictureFolderProblem(const std::filesystem::path& data, std::ostream& err) {
  std::string problem = PictureFolderProblem(data / "pic");
  if (!problem.empty()) err << "kelvane: " << problem << '\n';
  return problem;
}

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  ScriptRun script;
  // Script and replay problems end with 2 before any game is built, while a picture folder problem
  // gives 1.
  if (!script.Read(options, err)) return 2;
  const bool replay = !options.replayFile.empty();
  RecordedGame recorded;
  if (replay && !ReadReplay(options.replayFile, recorded, script, err)) return 2;
  const std::filesystem::path data = DataFolder(options);
  if (!SayPictureFolderProblem(data, err).empty()) return 1;

  HeadlessGame run(data, options.seed);
  if (!script.Check(run.Form(), err)) return 2;
  RecordsCopy records;
  // Only a replay is set up from its recording, and only after the script has been checked against
  // the form.
  if (replay && !StartReplay(recorded, records, run.GetGame(), run.Platform(), err)) return 1;
  // A recorded game runs to its end unless told how far.
  const long ticks = replay && options.ticks == 0 ? recorded.ticks : options.ticks;
  // With --replay and no --ticks the run lasts the recording: a 1500-tick recording runs 1500
  // ticks, while --ticks 200 runs 200.
  long ticksRun = 0;
  // The ticks a recorded game ran while a message box or the help was open run there again.
  run.Platform().SetTickUnderModal([&] {
    // Ticks run under a modal count toward ticksRun, so the main loop below runs that many fewer
    // ticks itself.
    run.Tick();
    ++ticksRun;
  });
  run.Start();
  // Actions of tick 0 run right after start-up, ticks or none. An action the game refuses ends
  // the run early; the state it reached is still written.
  bool refused = !script.PerformUpTo(run, 0, err);
  // Long runs say how far they are, a line for every tenth.
  const long progressStep = ticks >= 20000 && !options.quiet ? ticks / 10 : 0;
  // Closing the window (the END button) ends the run as it ends the program.
  const auto closed = [&] { return run.Platform().WindowClosed(); };
  // The loop stops on a refused action, a closed window or reaching the tick target; with ticks 0
  // and no replay it runs no tick.
  while (!refused && !closed() && ticksRun < ticks) {
    // The actions for tick n+1 run before that tick; closed is checked again after them because an
    // action such as END can close the window.
    if (!script.PerformUpTo(run, ticksRun + 1, err)) {
      refused = true;
      break;
    }
    if (closed()) break;
    run.Tick();
    ++ticksRun;
    // Progress lines appear every tenth of a run of at least 20000 ticks: 20000 gives lines at
    // 2000 through 18000, and none at the end since ticksRun < ticks.
    if (progressStep && ticksRun % progressStep == 0 && ticksRun < ticks)
      err << "kelvane: " << ticksRun << " of " << ticks << " ticks\n";
  }
  // What the player did after the last tick of a recorded game (END, say).
  if (replay && !refused && !closed()) script.PerformUpTo(run, ticksRun + 1, err);
  // Leftover script actions are reported only when the run ended neither refused nor closed.
  if (refused)
    err << "kelvane: the run ends early, after " << ticksRun << " of " << ticks << " ticks\n";
  else if (closed())
    err << "kelvane: the game window was closed after " << ticksRun << " ticks\n";
  else
    script.ReportLeftOver(err);

  // The dump is written in every case, including a refused run.
  int status = WriteDumpFile(options, run.GetGame(), run.Messages(), err) ? 0 : 1;
  // The end state is compared with the recording only when the replay ran its full recorded length
  // without refusal; a shorter --ticks has no recorded end to match.
  if (replay && ticks == recorded.ticks && !refused) {
    if (const std::string difference = EndDifference(recorded, run.GetGame());
        !difference.empty()) {
      err << "kelvane: " << difference << '\n';
      status = 1;
    }
  }
  if (!options.stageFile.empty() && !run.SaveStage(options.stageFile)) {
    err << "kelvane: cannot write the stage picture " << options.stageFile << '\n';
    status = 1;
  }
  ReportRun(options, run.GetGame(), ticksRun, out, err);
  // Form_Unload runs after the dump, the stage picture and the report, so they all see the state
  // before unloading.
  run.GetGame().Form_Unload();
  // A refused action gives 2 whatever the write results were.
  return refused ? 2 : status;
}

}  // namespace kelvane
