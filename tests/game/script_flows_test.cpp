// The game's flows as headless scripts, kept in tests/game/scripts: each runs on the real
// landscape with a fixed seed, and its dump shows where the flow has led. Among them are whole
// games played with the tools, which end with the children at the castle and the score counted up.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "game/headless/headless_run.h"
#include "game/state/mode_state.h"
#include "tests/support/fixtures.h"

using namespace kelvane;

namespace {

constexpr const char* kGameOverQuestion =
    "\"text\": "
    "\"ゲームオーバーです。続けるには[はい]を選択し、デモに戻るときは[いいえ]"
    "を選択してください。\"";

struct Flow {
  const char* script;
  long ticks;
  std::vector<const char*> dumped;  // what the dump holds afterwards
};

// The dump after a kept script has run for `ticks` ticks with seed 3; empty if the run failed.
std::string DumpAfter(const char* script, long ticks) {
  testing_support::TempDir dir;
  HeadlessOptions o;
  o.dataDir = KELVANE_BUILD_DATA;
  o.seed = 3;
  o.ticks = ticks;
  o.quiet = true;
  o.scriptFile = std::string(KELVANE_TEST_SCRIPTS) + "/" + script + ".txt";
  o.dumpFile = dir.Path("dump.json");
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(o, out, err), 0) << script << ": " << err.str();
  std::ifstream in(o.dumpFile);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A number the dump writes under `name`, the first field of that name: the game's variables come
// before the tables and the controls.
double Dumped(const std::string& dump, const std::string& name) {
  const std::string key = "\"" + name + "\": ";
  const size_t at = dump.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << name << " in the dump";
    return 0;
  }
  return std::stod(dump.substr(at + key.size()));
}

class ScriptFlows : public ::testing::TestWithParam<Flow> {};

TEST_P(ScriptFlows, LeadWhereTheyShould) {
  const Flow& flow = GetParam();
  const std::string dump = DumpAfter(flow.script, flow.ticks);
  ASSERT_FALSE(dump.empty());
  for (const char* expected : flow.dumped)
    EXPECT_NE(dump.find(expected), std::string::npos) << flow.script << ": " << expected;
}

INSTANTIATE_TEST_SUITE_P(
    Game, ScriptFlows,
    ::testing::Values(
        Flow{"start_with_the_mouse", 9, {"\"gameMode\": 2,"}},
        Flow{"start_with_the_mouse", 10, {"\"gameMode\": 1,"}},
        Flow{"start_with_the_mouse",
             12,
             {"\"gameMode\": 1,", "\"score\": 7400,", "\"caption\": \"7,400 点/救助力\""}},
        Flow{"enter_in_the_demo", 10, {"\"gameMode\": 0,"}},
        Flow{"enter_in_the_demo", 12, {"\"gameMode\": 3,", "\"elapsedMs\": 20,"}},
        Flow{"level_during_a_game", 11, {"\"gameMode\": 1,", "\"childCount\": 3,"}},
        Flow{"level_during_a_game", 12, {"\"gameMode\": 2,"}},
        Flow{"level_during_a_game", 40, {"\"gameMode\": 1,", "\"childCount\": 5,"}},
        Flow{"lose_every_child", 47, {"\"gameMode\": 1,", "\"messages\": []"}},
        Flow{
            "lose_every_child", 48, {"\"gameMode\": 1,", kGameOverQuestion, "\"answer\": \"Yes\""}},
        Flow{"lose_every_child", 49, {"\"gameMode\": 1,", "\"elapsedMs\": 20,"}},
        Flow{"lose_every_child", 87, {"\"gameMode\": 1,"}},
        Flow{"lose_every_child", 88, {"\"gameMode\": 0,", "\"answer\": \"No\""}},
        Flow{"whole_game_level_3", 1227, {"\"childrenHome\": 3,", "\"timeBonus\": 0,"}},
        Flow{"whole_game_level_3",
             1228,
             {"\"childrenHome\": 3,", "\"timeBonus\": 4775.66016,", "\"shownScore\": 27360,",
              "\"speed\": 0,"}},
        Flow{"whole_game_level_3",
             1705,
             {"\"shownScore\": 32130,", "\"caption\": \"32,130 点/救助力\""}},
        Flow{"whole_game_level_10", 59, {"\"onRopeCount\": 5,"}},
        Flow{"whole_game_level_10",
             1854,
             {"\"shownScore\": 38330,", "\"caption\": \"38,330 点/救助力\""}}),
    [](const ::testing::TestParamInfo<Flow>& info) {
      return std::string(info.param.script) + "_after_" + std::to_string(info.param.ticks);
    });

// Whole games played with the tools to the castle: at the tick their count-up ends, at least
// `leastHome` of the game's children are home and every survivor is, and the score shown has
// reached the running score plus the time bonus rounded up to ten points, one tick after it had
// not.
struct WholeGame {
  const char* script;
  long countedUp;  // the tick the count-up ends
  int children, leastHome;
};

class WholeGames : public ::testing::TestWithParam<WholeGame> {};

TEST_P(WholeGames, EndWithTheScoreCountedUp) {
  const WholeGame& game = GetParam();
  const std::string before = DumpAfter(game.script, game.countedUp - 1);
  const std::string after = DumpAfter(game.script, game.countedUp);
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  const double home = Dumped(after, "childrenHome");
  EXPECT_GE(home, game.leastHome);
  EXPECT_EQ(home, Dumped(after, "survivors"));
  EXPECT_EQ(Dumped(after, "childCount"), game.children);
  const double bonus = Dumped(after, "timeBonus");
  EXPECT_GT(bonus, 0);
  const double finalScore = Dumped(after, "score") + 10 * std::ceil(bonus / 10);
  EXPECT_EQ(Dumped(after, "shownScore"), finalScore);
  EXPECT_EQ(Dumped(before, "shownScore"), finalScore - 10);
  EXPECT_EQ(Dumped(after, "speed"), 0) << "the game halts for the count-up";
  EXPECT_EQ(Dumped(after, "gameMode"), kelvane::kModeNameEntry)
      << "the goal message was answered yes";
  EXPECT_GE(Dumped(after, "newRankIndex"), 0);
  EXPECT_EQ(Dumped(after, "total"), 0) << "no statement failed";
}

INSTANTIATE_TEST_SUITE_P(Game, WholeGames,
                         ::testing::Values(WholeGame{"whole_game_level_3", 1705, 3, 3},
                                           WholeGame{"whole_game_level_10", 1854, 10, 5}),
                         [](const ::testing::TestParamInfo<WholeGame>& info) {
                           return std::string(info.param.script);
                         });

}  // namespace
