// Recorded games: the lines a recording writes read back as what was written; a headless run
// recorded as the window records a game replays to the same state, whole or cut short, on the
// record files it started with and without writing the player's; damage is refused by its line;
// the folder of recorded games keeps the newest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "game/headless/dump.h"
#include "game/headless/headless_game.h"
#include "game/headless/headless_run.h"
#include "game/records/record_file.h"
#include "game/records/record_folder.h"
#include "game/replay/recorded_game.h"
#include "game/replay/replay_recorder.h"
#include "tests/support/fixtures.h"

using namespace kelvane;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ReadLines(const std::string& text, std::vector<ScriptAction>& actions, std::string& error) {
  std::istringstream in(text);
  zarvel::LineReader lines(in);
  return ReadScript(lines, actions, error);
}

// Every kind of line a recording writes, with the awkward values each can hold, reads back as
// the action it was written from.
TEST(RecordedLines, ReadBackAsTheActionsWritten) {
  const auto make = [](ScriptVerb verb, auto fill) {
    ScriptAction a;
    a.tick = 7;
    a.verb = verb;
    fill(a);
    return a;
  };
  const ScriptAction actions[] = {
      make(ScriptVerb::Click, [](ScriptAction& a) { a.control = "Command3"; }),
      make(ScriptVerb::Set, [](ScriptAction& a) { a.control = "Slider1", a.value = -3; }),
      make(ScriptVerb::Key, [](ScriptAction& a) { a.key = 255, a.down = false; }),
      make(ScriptVerb::Mouse,
           [](ScriptAction& a) {
             a.mouse = MouseAction::Move, a.button = 6, a.x = -32768, a.y = 32767;
           }),
      make(ScriptVerb::Type, [](ScriptAction& a) { a.control = "Combo2", a.text = "名前"; }),
      // A comment mark, blanks at the ends, a backslash and a tab: typed as they are.
      make(ScriptVerb::Type, [](ScriptAction& a) { a.control = "Combo2", a.text = "#"; }),
      make(ScriptVerb::Type, [](ScriptAction& a) { a.control = "Text1", a.text = " a #b "; }),
      make(ScriptVerb::Type, [](ScriptAction& a) { a.control = "Text1", a.text = "a\\x41\t"; }),
      make(ScriptVerb::Select,
           [](ScriptAction& a) { a.control = "Combo1", a.value = 4, a.length = 2147483647; }),
      make(ScriptVerb::Answer, [](ScriptAction& a) { a.answer = MessageAnswer::No; }),
      make(ScriptVerb::Seed,
           [](ScriptAction& a) { a.seed = 18446744073709551615u, a.fixedSeed = true; }),
      make(ScriptVerb::Seed, [](ScriptAction& a) { a.seed = 0, a.fixedSeed = false; }),
      // A record file's line in code page 932, with its line end.
      make(ScriptVerb::Record,
           [](ScriptAction& a) { a.file = "names.mbr", a.text = "1,\"\x82\xbd #\\\"\r\n"; }),
      make(ScriptVerb::Clock,
           [](ScriptAction& a) {
             a.clock = {{0, 1}, {4294967295u, 4294967295u}, {5, 2}};
           }),
      make(ScriptVerb::Tick, [](ScriptAction&) {}),
      make(ScriptVerb::Tick,
           [](ScriptAction& a) {
             a.clock = {{12, 47}};
           }),
      make(ScriptVerb::Poll, [](ScriptAction& a) { a.key = 27, a.skip = 9000000000; }),
      make(ScriptVerb::Box, [](ScriptAction&) {}),
      make(ScriptVerb::Help, [](ScriptAction& a) { a.down = true; }),
      make(ScriptVerb::Help, [](ScriptAction& a) { a.down = false; }),
      make(ScriptVerb::End,
           [](ScriptAction& a) {
             a.score = "4775.66", a.survivors = "3", a.state = "0123456789abcdef";
           }),
  };
  for (const ScriptAction& written : actions) {
    const std::string line = ScriptLine(written);
    std::vector<ScriptAction> read;
    std::string error;
    ASSERT_TRUE(ReadLines(line + "\n", read, error)) << line << ": " << error;
    ASSERT_EQ(read.size(), 1u) << line;
    const ScriptAction& a = read[0];
    EXPECT_EQ(a.tick, written.tick) << line;
    EXPECT_EQ(a.verb, written.verb) << line;
    EXPECT_EQ(a.control, written.control) << line;
    EXPECT_EQ(a.value, written.value) << line;
    EXPECT_EQ(a.length, written.length) << line;
    EXPECT_EQ(a.key, written.key) << line;
    EXPECT_EQ(a.down, written.down) << line;
    EXPECT_EQ(a.mouse, written.mouse) << line;
    EXPECT_EQ(a.button, written.button) << line;
    EXPECT_EQ(a.x, written.x) << line;
    EXPECT_EQ(a.y, written.y) << line;
    EXPECT_EQ(a.text, written.text) << line;
    EXPECT_EQ(a.answer, written.answer) << line;
    EXPECT_EQ(a.seed, written.seed) << line;
    EXPECT_EQ(a.fixedSeed, written.fixedSeed) << line;
    EXPECT_EQ(a.file, written.file) << line;
    EXPECT_EQ(a.clock, written.clock) << line;
    EXPECT_EQ(a.skip, written.skip) << line;
    EXPECT_EQ(a.score, written.score) << line;
    EXPECT_EQ(a.survivors, written.survivors) << line;
    EXPECT_EQ(a.state, written.state) << line;
  }
  // Text a line holds as it is stays readable.
  EXPECT_EQ(ScriptLine(actions[4]), "7 type Combo2 名前");
  EXPECT_EQ(ScriptLine(actions[6]), "7 type-escaped Text1 \\x20a\\x20\\x23b\\x20");
}

// A recording is a file a person reads and may mend: damage is refused, naming its line.
TEST(RecordedGame, DamageIsRefusedByItsLine) {
  const std::string seed = "1 seed 3 fixed\n";
  const std::pair<std::string, const char*> cases[] = {
      {seed + "1 clock\n", "line 2: clock takes readings"},
      {seed + "1 clock 5x0\n",
       "line 2: a clock reading is milliseconds from 0 to 4294967295, with xN for N readings in "
       "a row, not 5x0"},
      {seed + "1 tick 4294967296\n", "line 2: a clock reading is milliseconds"},
      {seed + "1 tick 5 x3\n", "line 2: a clock reading is milliseconds"},
      {seed + "1 poll 0 3\n", "line 2: poll takes a virtual key code from 1 to 255"},
      {seed + "1 poll 27 -1\n", "line 2: poll takes a virtual key code"},
      {"1 seed x fixed\n", "line 1: seed takes a whole number and fixed or mixed"},
      {"1 seed 3 loose\n", "line 1: seed takes a whole number and fixed or mixed"},
      {seed + "1 type-escaped Text1 a\\q\n", "line 2: a backslash in the text starts"},
      {seed + "1 type-escaped Text1 \\x4\n", "line 2: a backslash in the text starts"},
      {seed + "1 record names.mbr\n", "line 2: record takes a record file and a line of it"},
      {seed + "1 end score x survivors 1 state 0123456789abcdef\n",
       "line 2: end takes score S survivors N state H"},
      {seed + "1 end score 1 survivors 1 state 0123456789abcdeg\n", "line 2: end takes score"},
      {seed + "1 end score 1 survivors 1\n", "line 2: end takes score"},
      {seed + "1 help\n", "line 2: help takes open or closed"},
      {seed + "1 box 1\n", "line 2: box takes nothing"},
      {seed + "1 answer yes\n", "line 2: an answer, but no message box is open"},
      {seed + "1 help open\n1 answer yes\n", "line 3: an answer, but no message box is open"},
      {seed + "1 box\n1 help closed\n", "line 3: the help window is closed, but it is not open"},
      {seed + "1 select Combo1 -1 0\n", "line 2: select takes a start and a length"},
      {"1 tick 5\n", "line 1: a recorded game starts with its seed"},
      {"", "line 0: the file ends before its seed"},
      {seed + "1 seed 3 fixed\n", "line 2: a recorded game has one seed"},
      {seed + "1 tick\n3 tick\n", "line 3: this line belongs to tick 2, not 3"},
      {seed + "1 tick\n1 click Command3\n", "line 3: this line belongs to tick 2, not 1"},
      {seed + "1 tick\n2 record names.mbr x\n",
       "line 3: the record files come before the game starts"},
      {seed + "1 end score 0 survivors 0 state 0000000000000000\n1 tick\n",
       "line 3: nothing follows the end of a recorded game"},
  };
  testing_support::TempDir dir;
  for (const auto& [text, message] : cases) {
    std::ofstream(dir.Path("game.replay"), std::ios::binary) << text;
    RecordedGame game;
    std::string error;
    EXPECT_FALSE(ReadRecordedGame(dir.Path("game.replay"), game, error)) << text;
    EXPECT_EQ(error.substr(0, std::string(message).size()), message) << text;
  }
}

// A recording's own lines are checked against the window too, and a script may not use them.
TEST(RecordedGame, ItsOwnLinesAreARecordingsAlone) {
  const std::tuple<const char*, bool, const char*> cases[] = {
      {"1 select Combo2 1 2\n1 type-escaped Combo2 \\x23", false, ""},
      {"1 select Command3 1 2", false, "line 1: Command3 is not an edit field or combo box"},
      {"1 tick 5", false, "line 1: this line is a recorded game's: play the file with --replay"},
      {"1 seed 5 fixed", false,
       "line 1: this line is a recorded game's: play the file with --replay"},
      {"1 seed 5 fixed\n1 record tokutenn.mbr x\n1 tick 4\n2 poll 27 0\n2 clock 5", true, ""},
      {"1 seed 5 fixed\n1 record passwd x", true, "line 2: there is no record file named passwd"},
  };
  for (const auto& [text, recorded, expected] : cases) {
    std::vector<ScriptAction> actions;
    std::string error;
    ASSERT_TRUE(ReadLines(text, actions, error)) << error;
    FormModel form;
    EXPECT_EQ(CheckScript(actions, form, error, recorded), *expected == '\0') << text;
    if (*expected) {
      EXPECT_EQ(error, expected) << text;
    }
  }
}

// The ticks that ran while a message box or the help window was open belong to it, not to one
// opened meanwhile; in a replay each runs them before it closes, and gives its answer.
TEST(RecordedGame, TicksUnderABoxOrTheHelpRunThere) {
  testing_support::TempDir dir;
  std::ofstream(dir.Path("game.replay"), std::ios::binary)
      << "1 seed 3 mixed\n1 tick 5\n"
         "2 help open\n2 tick 6\n3 tick\n4 box\n4 answer ok\n4 tick 7x2\n5 help closed\n"
         "5 box\n5 tick\n6 answer yes\n6 tick 9\n7 box\n7 tick\n";
  RecordedGame game;
  std::string error;
  ASSERT_TRUE(ReadRecordedGame(dir.Path("game.replay"), game, error)) << error;
  EXPECT_EQ(game.ticks, 7);
  EXPECT_EQ(game.clock, (std::vector<ClockRun>{{5, 1}, {6, 1}, {7, 2}, {9, 1}}));
  EXPECT_EQ(game.modals, (std::vector<RecordedModal>{{true, MessageAnswer::No, 3, true},
                                                     {false, MessageAnswer::Ok, 0, true},
                                                     {false, MessageAnswer::Yes, 1, true},
                                                     {false, MessageAnswer::No, 1, false}}));

  HeadlessPlatform platform;
  platform.PlayBack({}, {}, game.modals);
  int ticks = 0;
  platform.SetTickUnderModal([&] { ++ticks; });
  platform.ShowHelp();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(platform.MessageBox("a", "t", MessageButtons::Ok), MessageAnswer::Ok);
  EXPECT_EQ(platform.MessageBox("b", "t", MessageButtons::YesNo), MessageAnswer::Yes);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(platform.MessageBox("c", "t", MessageButtons::YesNo), MessageAnswer::No)
      << "the box still open when the recording ended";
  EXPECT_EQ(ticks, 5);
}

// A data folder of the build's pictures with record files of its own, which the game may save
// to.
class DataFolder {
 public:
  DataFolder() {
    fs::create_directory_symlink(fs::path(KELVANE_BUILD_DATA) / "pic", dir.Root() / "pic");
    fs::create_directories(dir.Root() / "oth");
    for (const char* file : {records::kScoreFile, records::kNameFile})
      fs::copy_file(fs::path(KELVANE_BUILD_DATA) / "oth" / file, dir.Root() / "oth" / file);
  }
  fs::path Root() const { return dir.Root(); }
  fs::path ScoreFile() const { return dir.Root() / "oth" / records::kScoreFile; }
  std::string Path(const std::string& name) const { return dir.Path(name); }

 private:
  testing_support::TempDir dir;
};

std::string DumpOf(HeadlessGame& run) {
  std::ostringstream dump;
  WriteDump(dump, run.GetGame(), run.Messages());
  return dump.str();
}

// A kept script run headless with seed 3 for `ticks` ticks, recorded into `file` as the window
// records a game, then `after` (actions after the last tick) and the end. The dumps of the
// recorded game after each tick of `dumpAt`, and at its end (at -1).
std::map<long, std::string> Record(const DataFolder& data, const std::string& script, long ticks,
                                   const fs::path& file, const std::set<long>& dumpAt,
                                   const std::function<void(HeadlessGame&)>& after = {}) {
  ReplayRecorder recorder(std::make_unique<std::ofstream>(file, std::ios::binary), 3,
                          records::RecordFolder(data.Root()));
  HeadlessGame run(data.Root(), 3, &recorder);
  HeadlessOptions options;
  options.scriptFile = std::string(KELVANE_TEST_SCRIPTS) + "/" + script + ".txt";
  ScriptRun actions;
  std::ostringstream err;
  EXPECT_TRUE(actions.Read(options, err) && actions.Check(run.Form(), err)) << err.str();
  run.Start();
  actions.PerformUpTo(run, 0, err);
  std::map<long, std::string> dumps;
  for (long tick = 1; tick <= ticks; ++tick) {
    EXPECT_TRUE(actions.PerformUpTo(run, tick, err)) << err.str();
    run.Tick();
    if (dumpAt.count(tick)) dumps[tick] = DumpOf(run);
  }
  if (after) after(run);
  recorder.End(run.GetGame());
  EXPECT_TRUE(recorder.Good());
  dumps[-1] = DumpOf(run);
  return dumps;
}

// `file` replayed without a window: the exit status, and the dump in `dump`.
int Replay(const DataFolder& data, const fs::path& file, std::string& dump, std::string& err) {
  HeadlessOptions options;
  options.dataDir = data.Root();
  options.replayFile = file;
  options.dumpFile = data.Path("replayed.json");
  options.quiet = true;
  std::ostringstream out, errors;
  const int status = RunHeadless(options, out, errors);
  dump = ReadAll(options.dumpFile);
  err = errors.str();
  return status;
}

// A tick that the window's timer still runs while the window closes comes after the end: it is
// not recorded, and the recording replays to its end.
TEST(RecordedGame, NothingIsRecordedAfterTheEnd) {
  DataFolder data;
  const fs::path file = data.Path("game.replay");
  std::string recorded;
  {
    ReplayRecorder recorder(std::make_unique<std::ofstream>(file, std::ios::binary), 3,
                            records::RecordFolder(data.Root()));
    HeadlessGame run(data.Root(), 3, &recorder);
    run.Start();
    for (int tick = 0; tick < 5; ++tick)
      run.Tick();
    recorder.End(run.GetGame());
    recorded = DumpOf(run);
    run.Tick();
    EXPECT_TRUE(recorder.Good());
  }
  std::string replayed, err;
  EXPECT_EQ(Replay(data, file, replayed, err), 0) << err;
  EXPECT_EQ(replayed, recorded);
}

// A whole game won at level 3, the name typed into its top-10 entry and saved with Enter: the
// replay comes to the same state, its top-10 table the one the game saved, although the player's
// file now holds that entry already, and the player's file is left as the game left it.
TEST(RecordedGame, AWholeGameReplaysToTheSameEnd) {
  DataFolder data;
  const fs::path file = data.Path("game.replay");
  const std::string recorded =
      Record(data, "whole_game_level_3", 1710, file, {}, [](HeadlessGame& run) {
        run.Type("Combo2", "Ann #1");
        run.Key(13, true);
        run.Key(13, false);
        run.Tick();
      })[-1];
  EXPECT_NE(recorded.find("\"newRankIndex\""), std::string::npos);
  const std::string saved = ReadAll(data.ScoreFile());
  ASSERT_NE(saved.find("Ann #1"), std::string::npos) << "the game saved its entry";

  std::string replayed, err;
  EXPECT_EQ(Replay(data, file, replayed, err), 0) << err;
  EXPECT_EQ(replayed, recorded);
  EXPECT_EQ(ReadAll(data.ScoreFile()), saved) << "the replay saved into a copy of its own";
}

// A recording cut anywhere after a tick (as a crash leaves it) replays to the state the game had
// after that tick; one whose end was changed says that the replay ended elsewhere.
TEST(RecordedGame, ACutRecordingReplaysToWhereItWasCut) {
  DataFolder data;
  const fs::path file = data.Path("game.replay");
  const std::set<long> cuts = {1, 14, 60, 150};
  const std::map<long, std::string> dumps =
      Record(data, "one_child_and_a_helicopter", 150, file, cuts);
  std::vector<std::string> lines;
  {
    std::istringstream in(ReadAll(file));
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
  }
  for (const long cut : cuts) {
    const std::string tickLine = std::to_string(cut) + " tick";
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.compare(0, tickLine.size(), tickLine) == 0;
    });
    ASSERT_NE(at, lines.end()) << tickLine;
    std::ofstream cutFile(data.Path("cut.replay"), std::ios::binary);
    for (auto line = lines.begin(); line <= at; ++line)
      cutFile << *line << '\n';
    cutFile.close();
    std::string replayed, err;
    EXPECT_EQ(Replay(data, data.Path("cut.replay"), replayed, err), 0) << err;
    EXPECT_EQ(replayed, dumps.at(cut)) << "cut after tick " << cut;
  }

  std::string changed = ReadAll(file);
  const size_t end = changed.find(" end score ");
  ASSERT_NE(end, std::string::npos);
  changed.replace(end, std::string(" end score ").size(), " end score 1");
  std::ofstream(data.Path("changed.replay"), std::ios::binary) << changed;
  std::string replayed, err;
  EXPECT_EQ(Replay(data, data.Path("changed.replay"), replayed, err), 1);
  EXPECT_NE(err.find("the replay ends with score "), std::string::npos) << err;
}

// The folder keeps the newest recordings of ours, each in a file of its own: the oldest beyond
// the kept number go, and files that are not recordings stay.
TEST(ReplayFolder, KeepsTheNewestRecordings) {
  testing_support::TempDir dir;
  const fs::path folder = dir.Root() / "replays";
  fs::create_directories(folder);
  for (int i = 0; i < kKeptReplays + 2; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "kelvane-20200101-%06d.replay", i);
    std::ofstream(folder / name) << "1 seed 1 fixed\n";
  }
  std::ofstream(folder / "kelvane-20200101-000000-2.replay") << "1 seed 1 fixed\n";
  std::ofstream(folder / "notes.txt") << "mine\n";
  std::ofstream(folder / "kelvane-old.replay") << "mine\n";
  std::string error;
  std::vector<fs::path> made;
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<ReplayRecorder> recorder =
        StartRecording(folder, dir.Root() / "data", std::nullopt, error);
    ASSERT_TRUE(recorder) << error;
  }
  std::set<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    left.insert(entry.path().filename().string());
  EXPECT_TRUE(left.count("notes.txt") && left.count("kelvane-old.replay"));
  EXPECT_EQ(left.size(), static_cast<size_t>(kKeptReplays) + 2);
  EXPECT_FALSE(left.count("kelvane-20200101-000000.replay")) << "the oldest went";
  EXPECT_FALSE(left.count("kelvane-20200101-000000-2.replay"));
  EXPECT_FALSE(left.count("kelvane-20200101-000001.replay"));
  EXPECT_FALSE(left.count("kelvane-20200101-000002.replay"));
  EXPECT_FALSE(left.count("kelvane-20200101-000003.replay"));
  EXPECT_TRUE(left.count("kelvane-20200101-000004.replay"));
  // The two new ones, started in one second or two, are both there.
  int fresh = 0;
  for (const std::string& name : left)
    fresh += name.rfind("kelvane-2020", 0) != 0 && name.rfind("kelvane-", 0) == 0 &&
             name != "kelvane-old.replay";
  EXPECT_EQ(fresh, 2);
}

}  // namespace
