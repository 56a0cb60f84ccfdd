#include "game/headless/headless_run.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "game/core/picture_check.h"
#include "game/headless/headless_game.h"
#include "game/headless/script_run.h"

namespace kelvane {

const char* const kHeadlessUsage =
    "usage: kelvane --headless [--data DIR] [--seed N] [--ticks N] [--script FILE]\n"
    "                          [--dump FILE.json] [--stage FILE.bmp] [--quiet]\n";
const char* const kWindowUsage =
    "usage: kelvane                     the game in its window\n"
    "       kelvane --frame-clock [--data DIR] [--seed N] [--ticks N [--hold]] [--script FILE]\n"
    "                             [--dump FILE.json] [--stage FILE.bmp] [--quiet]\n"
    "                                   the window on the frame clock of --headless: a frame of\n"
    "                                   game time a tick, the script's actions and answers\n"
    "                                   beside the real pointer and keyboard; it closes after\n"
    "                                   N ticks when --ticks is given, or with --hold stays\n"
    "                                   open on the halted world until closed\n";

namespace {

template <class T>
bool ParseNumber(const std::string& word, T& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

}  // namespace

bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& options,
                          std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    const std::pair<const char*, bool*> flags[] = {{"--quiet", &options.quiet},
                                                   {"--frame-clock", &options.frameClock},
                                                   {"--hold", &options.hold}};
    const auto flag = std::find_if(std::begin(flags), std::end(flags),
                                   [&](const auto& f) { return name == f.first; });
    if (flag != std::end(flags)) {
      *flag->second = true;
      continue;
    }
    const bool takesValue = name == "--data" || name == "--seed" || name == "--ticks" ||
                            name == "--script" || name == "--dump" || name == "--stage";
    if (!takesValue) {
      error = "unknown option " + name;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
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
    } else if (name == "--script") {
      options.scriptFile = value;
    } else if (name == "--dump") {
      options.dumpFile = value;
    } else {
      options.stageFile = value;
    }
  }
  return true;
}

std::filesystem::path DataFolder(const HeadlessOptions& options) {
  return options.dataDir.empty() ? ProgramFolder() : options.dataDir;
}

std::string SayPictureFolderProblem(const std::filesystem::path& data, std::ostream& err) {
  std::string problem = PictureFolderProblem(data / "pic");
  if (!problem.empty()) err << "kelvane: " << problem << '\n';
  return problem;
}

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  ScriptRun script;
  if (!script.Read(options, err)) return 2;
  const std::filesystem::path data = DataFolder(options);
  if (!SayPictureFolderProblem(data, err).empty()) return 1;

  HeadlessGame run(data, options.seed);
  if (!script.Check(run.Form(), err)) return 2;
  run.Start();
  // Actions of tick 0 run right after start-up, ticks or none. An action the game refuses ends
  // the run early; the state it reached is still written.
  bool refused = !script.PerformUpTo(run, 0, err);
  long ticksRun = 0;
  // Long runs say how far they are, a line for every tenth.
  const long progressStep = options.ticks >= 20000 && !options.quiet ? options.ticks / 10 : 0;
  // Closing the window (the END button) ends the run as it ends the program.
  const auto closed = [&] { return run.Platform().WindowClosed(); };
  while (!refused && !closed() && ticksRun < options.ticks) {
    if (!script.PerformUpTo(run, ticksRun + 1, err)) {
      refused = true;
      break;
    }
    if (closed()) break;
    run.Tick();
    ++ticksRun;
    if (progressStep && ticksRun % progressStep == 0 && ticksRun < options.ticks)
      err << "kelvane: " << ticksRun << " of " << options.ticks << " ticks\n";
  }
  if (refused)
    err << "kelvane: the run ends early, after " << ticksRun << " of " << options.ticks
        << " ticks\n";
  else if (closed())
    err << "kelvane: the game window was closed after " << ticksRun << " ticks\n";
  else
    script.ReportLeftOver(err);

  int status = WriteDumpFile(options, run.GetGame(), run.Messages(), err) ? 0 : 1;
  if (!options.stageFile.empty() && !run.SaveStage(options.stageFile)) {
    err << "kelvane: cannot write the stage picture " << options.stageFile << '\n';
    status = 1;
  }
  ReportRun(options, run.GetGame(), ticksRun, out, err);
  run.GetGame().Form_Unload();
  return refused ? 2 : status;
}

}  // namespace kelvane
