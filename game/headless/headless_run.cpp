#include "game/headless/headless_run.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "game/headless/headless_game.h"

namespace kelvane {

const char* const kHeadlessUsage =
    "usage: kelvane --headless [--data DIR] [--seed N] [--ticks N] [--script FILE]\n"
    "                          [--dump FILE.json] [--stage FILE.bmp] [--quiet]\n";

namespace {

template <class T>
bool ParseNumber(const std::string& word, T& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// The statements the guards skipped: how many, and the last few with their reasons.
void ReportFailures(const FailureLog& failures, std::ostream& err) {
  if (failures.Total() == 0) return;
  err << "kelvane: " << failures.Total() << " statement(s) failed and were skipped";
  const auto& recent = failures.Recent();
  constexpr size_t kShown = 5;
  const size_t shown = std::min(recent.size(), kShown);
  err << (shown < failures.Total() ? "; the last " + std::to_string(shown) : std::string())
      << ":\n";
  for (size_t i = recent.size() - shown; i < recent.size(); ++i) {
    const SkippedStatement& s = recent[i];
    err << "  tick " << s.tick << ", " << s.procedure << " at " << s.statement << ": " << s.reason
        << '\n';
  }
  err << "  (the dump's \"failures\" keeps the last " << FailureLog::kKept << ")\n";
}

}  // namespace

bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& options,
                          std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--quiet") {
      options.quiet = true;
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

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<ScriptAction> script;
  if (!options.scriptFile.empty()) {
    zarvel::LineReader lines;
    std::string error;
    if (!lines.Open(options.scriptFile, error)) {
      err << "kelvane: cannot read the script " << options.scriptFile << ": " << error << '\n';
      return 2;
    }
    if (!ReadScript(lines, script, error)) {
      err << "kelvane: " << options.scriptFile << ", " << error << '\n';
      return 2;
    }
  }
  const std::filesystem::path data = options.dataDir.empty() ? ProgramFolder() : options.dataDir;
  if (!std::filesystem::is_directory(data / "pic"))
    err << "kelvane: there is no picture folder " << (data / "pic").string()
        << "; the world will be empty\n";

  HeadlessGame run(data, options.seed);
  // The whole script is checked against the window before anything runs: a mistake at a late
  // tick costs no ticks.
  if (std::string error; !CheckScript(script, run.Form(), error)) {
    err << "kelvane: " << options.scriptFile << ", " << error << '\n';
    return 2;
  }
  std::stable_sort(script.begin(), script.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.tick < b.tick; });
  run.Start();
  size_t next = 0;
  auto performUpTo = [&](long tick) {
    for (; next < script.size() && script[next].tick <= tick; ++next) {
      std::string error;
      if (!run.Perform(script[next], error)) {
        err << "kelvane: " << options.scriptFile << ", " << error << '\n';
        return false;
      }
    }
    return true;
  };
  // Actions of tick 0 run right after start-up, ticks or none. An action the game refuses ends
  // the run early; the state it reached is still written.
  bool refused = !performUpTo(0);
  long ticksRun = 0;
  // Long runs say how far they are, a line for every tenth.
  const long progressStep = options.ticks >= 20000 && !options.quiet ? options.ticks / 10 : 0;
  while (!refused && ticksRun < options.ticks) {
    if (!performUpTo(ticksRun + 1)) {
      refused = true;
      break;
    }
    run.Tick();
    ++ticksRun;
    if (progressStep && ticksRun % progressStep == 0 && ticksRun < options.ticks)
      err << "kelvane: " << ticksRun << " of " << options.ticks << " ticks\n";
  }
  if (refused)
    err << "kelvane: the run ends early, after " << ticksRun << " of " << options.ticks
        << " ticks\n";
  else if (next < script.size())
    err << "kelvane: " << script.size() - next << " script action(s) come after the last tick"
        << " and were not run\n";

  int status = 0;
  if (!options.dumpFile.empty()) {
    std::ofstream dump(options.dumpFile, std::ios::binary);
    WriteDump(dump, run.GetGame(), run.Messages());
    dump.flush();
    if (!dump) {
      err << "kelvane: cannot write the dump " << options.dumpFile << '\n';
      status = 1;
    }
  }
  if (!options.stageFile.empty() && !run.SaveStage(options.stageFile)) {
    err << "kelvane: cannot write the stage picture " << options.stageFile << '\n';
    status = 1;
  }
  Game& game = run.GetGame();
  if (!options.quiet) {
    int alive = 0;
    for (int i = 1; i <= game.children.Count(); ++i)
      alive += game.children[i].status == 1;
    out << "kelvane: " << ticksRun << " ticks, " << game.platform.GetTickCount()
        << " ms of game time; " << alive << " of " << game.childCount << " children in play, "
        << game.stage.GetSpriteTotal() << " sprites on the stage\n";
  }
  ReportFailures(game.failures, err);
  game.Form_Unload();
  return refused ? 2 : status;
}

}  // namespace kelvane
