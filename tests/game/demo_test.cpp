// The demo on the real landscape: left alone for 5000 ticks the children walk, turn, walk in
// depth and change size, fall off edges and land.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/headless/headless_game.h"

using namespace kelvane;

namespace {

struct Seen {
  int walks = 0, turns = 0, depthSteps = 0, resizes = 0, falls = 0, landings = 0;
};

TEST(Demo, ChildrenWalkTurnFallAndLandOnTheirOwn) {
  // With this seed two of the three children start on the high path, whose end is a drop.
  HeadlessGame run(KELVANE_BUILD_DATA, 6);
  run.Start();
  Game& g = run.GetGame();
  Seen seen;
  std::vector<Entity> before;
  for (int tick = 1; tick <= 5000; ++tick) {
    before.assign(1, Entity{});
    for (int i = 1; i <= g.childCount; ++i)
      before.push_back(g.children[i]);
    run.Tick();
    for (int i = 1; i <= g.childCount; ++i) {
      const Entity& was = before[static_cast<size_t>(i)];
      const Entity& now = g.children[i];
      if (was.status != 1) continue;
      seen.walks += now.x != was.x;
      seen.turns += (now.vx > 0) != (was.vx > 0) && now.vx != 0 && was.vx != 0;
      seen.depthSteps += now.y != was.y && now.contact == 3;
      seen.resizes += now.scale != was.scale;
      seen.falls += was.contact != 0 && now.contact == 0;
      seen.landings += was.fallSpeed != 0 && now.fallSpeed == 0 && now.contact != 0;
    }
  }
  EXPECT_GT(seen.walks, 1000);
  EXPECT_GT(seen.turns, 5);
  EXPECT_GT(seen.depthSteps, 1000);
  EXPECT_GT(seen.resizes, 100);
  EXPECT_GT(seen.falls, 0);
  EXPECT_GT(seen.landings, 0);
  std::printf("walks %d, turns %d, depth steps %d, resizes %d, falls %d, landings %d\n", seen.walks,
              seen.turns, seen.depthSteps, seen.resizes, seen.falls, seen.landings);
  for (int i = 1; i <= g.childCount; ++i) {
    const Entity& c = g.children[i];
    EXPECT_GE(c.scale, 30);
    EXPECT_LE(c.scale, 100);
    if (c.status == kStatusGone)  // lost, and parked below the stage
      EXPECT_EQ(c.y, 550 + 500) << "child " << i;
    else
      EXPECT_LE(c.y, 550 - 69) << "child " << i << " stays on the stage";
  }
  EXPECT_EQ(g.platform.GetTickCount(), 5000u * 20) << "50 frames a second of game time";
}

}  // namespace
