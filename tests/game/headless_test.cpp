// Headless runs: options, scripts, the window's controls acted on by name, and the JSON dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/headless/headless_game.h"
#include "game/headless/headless_run.h"
#include "game/headless/json_writer.h"
#include "tests/support/fixtures.h"

using namespace kelvane;

namespace {

TEST(Script, ReadsActionsAndNamesTheBadLine) {
  std::vector<ScriptAction> actions;
  std::string error;
  std::istringstream good(
      "# a comment\n\n1 click Command3\r\n2 set Slider2 5\n3 key 37 down\n"
      "4 mouse move none 10 20\n5 type Combo2 Taro Yamada\n6 answer yes\n");
  ASSERT_TRUE(ReadScript(good, actions, error)) << error;
  ASSERT_EQ(actions.size(), 6u);
  EXPECT_EQ(actions[0].line, 3);
  EXPECT_EQ(actions[0].args, std::vector<std::string>{"Command3"});
  EXPECT_EQ(actions[4].args, (std::vector<std::string>{"Combo2", "Taro Yamada"}));

  const std::pair<const char*, const char*> bad[] = {
      {"x click Command3", "line 1: a line starts with the tick"},
      {"-1 click Command3", "line 1: a line starts with the tick"},
      {"1 jump", "unknown action \"jump\""},
      {"1 click", "click takes 1 argument"},
      {"1 set Slider1 fast", "set takes a whole number"},
      {"1 key 300 down", "virtual key code"},
      {"1 key 37 sideways", "down or up"},
      {"1 mouse drag left 1 2", "down, move or up"},
      {"1 mouse down thumb 1 2", "a button: left, right, middle, none or 0..7"},
      {"1 mouse down left 1.5 2", "whole stage pixels"},
      {"1 answer maybe", "yes, no or ok"},
  };
  for (const auto& [line, message] : bad) {
    std::istringstream in(line);
    std::vector<ScriptAction> none;
    EXPECT_FALSE(ReadScript(in, none, error)) << line;
    EXPECT_NE(error.find(message), std::string::npos) << line << " -> " << error;
  }
}

TEST(Options, ReadTheHeadlessOptions) {
  HeadlessOptions o;
  std::string error;
  ASSERT_TRUE(
      ParseHeadlessOptions({"--seed", "12", "--ticks", "5", "--quiet", "--data", "/d"}, o, error));
  EXPECT_EQ(o.seed, 12u);
  EXPECT_EQ(o.ticks, 5);
  EXPECT_TRUE(o.quiet);
  EXPECT_EQ(o.dataDir, "/d");
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--ticks", "-1"}, {"--seed"}, {"--seed", "x"}, {"--fast"}}) {
    HeadlessOptions other;
    EXPECT_FALSE(ParseHeadlessOptions(bad, other, error)) << bad[0];
  }
}

class Controls : public ::testing::Test {
 protected:
  testing_support::TempDir empty;
  HeadlessGame run{empty.Root(), 1};
  FormModel& form = run.Form();
  Game& game = run.GetGame();
};

TEST_F(Controls, ActOnTheWindowsControlsByName) {
  EXPECT_TRUE(game.UserClick("Check1"));
  EXPECT_EQ(form.Check1.value, 0) << "a click toggles a check box";
  EXPECT_TRUE(game.UserSet("Option5", 1));
  EXPECT_EQ(form.Option3.value, 0) << "options of one frame exclude each other";
  EXPECT_EQ(form.Option5.value, 1);
  EXPECT_EQ(form.Option1.value, 1) << "the other frame keeps its choice";
  EXPECT_TRUE(game.UserSet("Slider2", 10));
  EXPECT_EQ(form.Slider2.value, 10);
  EXPECT_FALSE(game.UserSet("Slider2", 11)) << "out of range";
  EXPECT_FALSE(game.UserSet("Text1", 1)) << "not a control with a value";
  EXPECT_FALSE(game.UserClick("Slider1"));
  EXPECT_FALSE(game.UserClick("NoSuchControl"));
  form.Check2.enabled = false;
  EXPECT_FALSE(game.UserClick("Check2")) << "a disabled control takes no clicks";
}

TEST_F(Controls, TypingReplacesTheSelectionOneCharacterAtATime) {
  form.Combo2.SetText("名前です");
  form.Combo2.selStart = 0;
  form.Combo2.selLength = 2;
  EXPECT_TRUE(game.UserType("Combo2", "太郎x"));
  EXPECT_EQ(form.Combo2.Text(), "太郎xです");
  EXPECT_EQ(form.Combo2.selStart, 3);
  EXPECT_FALSE(game.UserType("Command3", "a"));
}

TEST(Json, EscapesAndNests) {
  std::ostringstream out;
  JsonWriter json(out);
  json.BeginObject();
  json.StringField("text", "a \"quoted\"\\ line\n\x01 名前");
  json.Key("list");
  json.BeginArray();
  json.Int(-3);
  json.Real(0.1f);
  json.Bool(true);
  json.BeginObject();
  json.EndObject();
  json.EndArray();
  json.EndObject();
  EXPECT_EQ(out.str(),
            "{\n  \"text\": \"a \\\"quoted\\\"\\\\ line\\n\\u0001 名前\",\n  \"list\": [\n"
            "    -3,\n    0.100000001,\n    true,\n    {}\n  ]\n}\n");
}

// Every number of a group is visited: the visited fields tile the group but for padding, which
// is always shorter than the field after it or the group's alignment at its end.
template <class Group>
void ExpectVisitorTiles(const char* name) {
  Group group;
  std::vector<std::pair<const char*, const char*>> spans;  // [begin, end) of each field
  group.VisitNumbers([&](const char*, auto& value) {
    const char* at = reinterpret_cast<const char*>(&value);
    spans.push_back({at, at + sizeof value});
  });
  ASSERT_FALSE(spans.empty()) << name;
  std::sort(spans.begin(), spans.end());
  for (size_t i = 1; i < spans.size(); ++i) {
    const size_t gap = static_cast<size_t>(spans[i].first - spans[i - 1].second);
    EXPECT_LT(gap, static_cast<size_t>(spans[i].second - spans[i].first))
        << name << ": a field the visitor misses lies before visited field " << i;
  }
  const char* end = reinterpret_cast<const char*>(&group) + sizeof group;
  EXPECT_LT(static_cast<size_t>(end - spans.back().second), alignof(Group))
      << name << ": a field the visitor misses lies at the end";
}

TEST(StateVisitor, VisitsEveryNumberOfTheState) {
  ExpectVisitorTiles<WorldTables>("WorldTables");
  ExpectVisitorTiles<LoopIndices>("LoopIndices");
  ExpectVisitorTiles<ModeState>("ModeState");
  ExpectVisitorTiles<ScoreState>("ScoreState");
  ExpectVisitorTiles<ClockState>("ClockState");
  ExpectVisitorTiles<ScrollState>("ScrollState");
  ExpectVisitorTiles<SceneryState>("SceneryState");
  ExpectVisitorTiles<ScreenSprites>("ScreenSprites");
  ExpectVisitorTiles<HoldingState>("HoldingState");
  ExpectVisitorTiles<GatheringState>("GatheringState");
  ExpectVisitorTiles<SoundState>("SoundState");
  // Every group is visited by the whole state's visitor.
  GameState state;
  int numbers = 0;
  state.VisitNumbers([&](const char*, auto&) { ++numbers; });
  EXPECT_EQ(numbers, 201);
}

// A statement of the tick that overflows 16 bits is skipped and noted; the tick goes on.
TEST(HeadlessRun, TheDumpKeepsTheStatementsTheGuardsSkipped) {
  HeadlessGame run(KELVANE_BUILD_DATA, 1);
  run.Start();
  Game& game = run.GetGame();
  ASSERT_EQ(game.failures.Total(), 0u);
  game.scrollX = -32768;  // the landscape's base point, -scrollX, does not fit 16 bits
  const Integer waterTick = game.waterTick;
  run.Tick();
  EXPECT_EQ(game.waterTick, waterTick + 1) << "the tick went on after the failure";
  ASSERT_GE(game.failures.Total(), 1u);
  const SkippedStatement& first = game.failures.Recent().front();
  EXPECT_EQ(first.procedure, "Game::Zarvel1_Timer") << "placing the landscape is one statement";
  EXPECT_EQ(first.reason, "overflow");
  EXPECT_EQ(first.tick, 1);
  std::ostringstream dump;
  WriteDump(dump, game, run.Messages());
  EXPECT_NE(dump.str().find("\"procedure\": \"Game::Zarvel1_Timer\""), std::string::npos);
  EXPECT_NE(dump.str().find("\"reason\": \"overflow\""), std::string::npos);
}

TEST(HeadlessRun, WritesTheDumpAndTheStagePicture) {
  testing_support::TempDir dir;
  std::ofstream(dir.Path("script.txt")) << "0 answer yes\n2 set Slider1 25\n";
  HeadlessOptions o;
  o.dataDir = KELVANE_BUILD_DATA;
  o.seed = 1;
  o.ticks = 3;
  o.scriptFile = dir.Path("script.txt");
  o.dumpFile = dir.Path("dump.json");
  o.stageFile = dir.Path("stage.bmp");
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(o, out, err), 0) << err.str();
  std::ifstream in(o.dumpFile);
  const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* expected : {"\"childCount\": 3", "\"stockHand\": 6", "\"scrollX\": 11",
                               "\"gameMode\": 0", "\"spriteTotal\": 96", "\"speed\": 25",
                               "\"Command3\": {", "\"ropes\": [", "\"messages\": []"})
    EXPECT_NE(dump.find(expected), std::string::npos) << expected;
  // 20 ms a frame at speed 50; the slider moved to 25 makes the third frame 40 ms.
  EXPECT_NE(out.str().find("3 ticks, 80 ms"), std::string::npos) << out.str();
  zarvel::CDIB stage;
  EXPECT_TRUE(stage.Load(o.stageFile));
  EXPECT_EQ(stage.GetWidth(), 672);

  o.scriptFile = dir.Path("bad.txt");
  std::ofstream(o.scriptFile) << "1 click Nothing\n";
  EXPECT_EQ(RunHeadless(o, out, err), 2);
  EXPECT_NE(err.str().find("line 1: there is no enabled button"), std::string::npos);
}

}  // namespace
