// The helicopter and flag passes of the ladder loop are left out where they would repeat passes
// that changed nothing. Leaving them out must change nothing in the game: the same state and the
// same stage, tick by tick, with every tool at work, as when every pass runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "game/headless/headless_game.h"
#include "tests/support/fixtures.h"

using namespace kelvane;

namespace {

// What is done to the game before a tick, by the tick's number.
using Play = std::function<void(Game&, int tick)>;

// The helicopter held over the right bank of the river with the first children under its rope's
// end: with more than the rope holds, it snaps.
void HoldTheHelicopter(Game& g, int under) {
  g.helis[1].x = 450;
  g.helis[1].y = 226;
  g.heldHeli = 1;
  g.ropeSnap = g.ropeBottomY = 0;
  for (int i = 1; i <= std::min<int>(g.childCount, under); ++i) {
    Entity& c = g.children[i];
    c.x = static_cast<Single>(485 + i);
    c.y = static_cast<Single>(395 + 3 * i);
    c.vx = c.vy = c.fallSpeed = 0;
    c.floorY = c.ladderState = c.ladderFootY = 0;
    c.status = kStatusInPlay;
    c.home = 0;
  }
}

// A ladder laid at the feet of each of the first children, as the player lays one in its way.
void LayLadders(Game& g) {
  for (int i = 1; i <= std::min<int>(g.childCount, 6); ++i) {
    const Entity& c = g.children[i];
    Entity& ladder = g.ladders[c.vx > 0 ? i : i + 6];
    ladder.y = c.y + 0.7f * c.scale - 1.46f * c.scale;
    ladder.scale = c.scale;
    ladder.x = c.vx > 0 ? c.x + 0.13f * c.scale : c.x - 0.6f * c.scale;
  }
}

struct Scenario {
  const char* name;
  uint64_t seed;
  int children;
  int ticks;
  Play play;
};

// The dump after every fourth tick of a run, with the stage after every twentieth.
std::vector<std::string> StatesOf(const Scenario& s, bool skipRepeats,
                                  const std::string& stageFile) {
  HeadlessGame run(KELVANE_BUILD_DATA, s.seed);
  run.Start();
  Game& g = run.GetGame();
  g.skipRepeatedToolPasses = skipRepeats;
  g.form.Slider2.value = s.children;
  g.Command2_Click();
  std::vector<std::string> states;
  for (int tick = 0; tick < s.ticks; ++tick) {
    if (s.play) s.play(g, tick);
    run.Tick();
    if (tick % 4 != 3) continue;
    std::ostringstream out;
    WriteDump(out, g, run.Messages());
    if (tick % 20 == 19 && run.SaveStage(stageFile)) {
      std::ifstream in(stageFile, std::ios::binary);
      out << std::string(std::istreambuf_iterator<char>(in), {});
    }
    states.push_back(out.str());
  }
  return states;
}

TEST(ToolPasses, LeavingOutRepeatsChangesNothing) {
  const Scenario scenarios[] = {
      {"the demo", 3, 10, 300, nullptr},
      {"a helicopter held, then let go to fly home", 1, 10, 260,
       [](Game& g, int tick) {
         if (tick == 20) HoldTheHelicopter(g, 5);
         if (tick == 120) g.heldHeli = kNothingHeld;
       }},
      {"a rope snapped by a sixth child", 2, 8, 200,
       [](Game& g, int tick) {
         if (tick == 10) HoldTheHelicopter(g, 8);
       }},
      {"a flag held, then planted, with ladders laid", 4, 10, 260,
       [](Game& g, int tick) {
         if (tick % 50 == 0) LayLadders(g);
         if (tick == 30) {
           g.flags[1].x = 120;
           g.flags[1].y = 380;
           g.heldFlag = 1;
         }
         if (tick == 90) g.heldFlag = kNothingHeld;
       }},
  };
  testing_support::TempDir dir;
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    const auto skipping = StatesOf(s, true, dir.Path("a.bmp"));
    const auto every = StatesOf(s, false, dir.Path("b.bmp"));
    ASSERT_EQ(skipping.size(), every.size());
    for (size_t t = 0; t < every.size(); ++t)
      ASSERT_TRUE(skipping[t] == every[t]) << "the game differs after tick " << 4 * (t + 1);
  }
}

}  // namespace
