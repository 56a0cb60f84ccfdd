// The game's flows as headless scripts, kept in tests/game/scripts: each runs on the real
// landscape with a fixed seed, and its dump shows where the flow has led.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/headless/headless_run.h"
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

class ScriptFlows : public ::testing::TestWithParam<Flow> {};

TEST_P(ScriptFlows, LeadWhereTheyShould) {
  const Flow& flow = GetParam();
  testing_support::TempDir dir;
  HeadlessOptions o;
  o.dataDir = KELVANE_BUILD_DATA;
  o.seed = 3;
  o.ticks = flow.ticks;
  o.quiet = true;
  o.scriptFile = std::string(KELVANE_TEST_SCRIPTS) + "/" + flow.script + ".txt";
  o.dumpFile = dir.Path("dump.json");
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(o, out, err), 0) << err.str();
  std::ifstream in(o.dumpFile);
  const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
        Flow{"lose_every_child", 86, {"\"gameMode\": 0,", "\"answer\": \"No\""}}),
    [](const ::testing::TestParamInfo<Flow>& info) {
      return std::string(info.param.script) + "_after_" + std::to_string(info.param.ticks);
    });

}  // namespace
