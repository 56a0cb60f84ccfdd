// The gathering flag: held or planted, it binds the free children and lines them up to the left
// of its pole, the nearest first; a flag let go in the air goes home with the other one, and the
// gathering stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/headless/headless_game.h"
#include "game/state/tool_bar.h"
#include "stage/control/events.h"
#include "tests/game/shipped_game.h"

using namespace kelvane;

namespace {

class Flag : public kelvane_test::ShippedGame {
 protected:
  // Thirty ticks after the start the children stand: two on the low ground, one on the cliff.
  void SetUp() override {
    run.Start();
    // Neither the UFO nor an earthquake takes the children out of the queue.
    ASSERT_TRUE(run.Click("Check1"));
    ASSERT_TRUE(run.Click("Check2"));
    for (int tick = 0; tick < 30; ++tick)
      run.Tick();
    // The pointer rests on no tool and no child.
    run.Mouse(MouseAction::Move, 0, 600, 20);
  }

  // Holds flag 1 at (x, y) for a tick, as if the player carried it there.
  void HoldFlagAt(float x, float y) {
    game.flags[1].x = x;
    game.flags[1].y = y;
    game.heldFlag = 1;
    run.Tick();
  }

  // The pole's foot of flag 1.
  float FootX() const { return game.flags[1].x + 0.5f * game.flags[1].scale; }
  float FootY() const { return game.flags[1].y + 1.3f * game.flags[1].scale; }
};

// Planted on open ground next to the children, the flag lines them up: the n-th nearest to the
// pole's foot stands 0.4..0.44 of its scale times n left of it, its feet 0.1..0.13 of its scale
// times n above the pole's foot.
TEST_F(Flag, APlantedFlagLinesTheChildrenUpNearestFirst) {
  // The child on the cliff cannot come down to the flag: it leaves the field.
  Entity& onTheCliff = game.children[3];
  ASSERT_LT(onTheCliff.y, 200);
  onTheCliff.status = kStatusGone;
  onTheCliff.x = -5000;
  // The pole's foot just below the feet of the nearer child, 60 pixels right of it.
  HoldFlagAt(game.children[1].x + 60, 330);
  for (int i = 1; i <= game.childCount; ++i)
    EXPECT_EQ(game.children[i].gatherTarget, 1) << "child " << i << " bound while it is held";
  game.heldFlag = kNothingHeld;  // planted
  for (int tick = 0; tick < 1500; ++tick)
    run.Tick();

  std::vector<const Entity*> queue;
  for (int i = 1; i <= game.childCount; ++i)
    if (game.children[i].status == kStatusInPlay) queue.push_back(&game.children[i]);
  ASSERT_EQ(queue.size(), 2u) << "both children on the low ground are still in play";
  const auto distance = [&](const Entity* e) {
    return (e->x - FootX()) * (e->x - FootX()) + (e->y - FootY()) * (e->y - FootY());
  };
  std::sort(queue.begin(), queue.end(),
            [&](const Entity* a, const Entity* b) { return distance(a) < distance(b); });
  for (size_t n = 1; n <= queue.size(); ++n) {
    const Entity& c = *queue[n - 1];
    SCOPED_TRACE(n);
    EXPECT_EQ(c.gatherTarget, 1) << "still bound after the planting";
    EXPECT_GE(c.x, FootX() - 0.44f * c.scale * n - 1);
    EXPECT_LE(c.x, FootX() - 0.4f * c.scale * n + 1);
    const float feet = c.y + 0.7f * c.scale;
    EXPECT_GE(feet, FootY() - 0.13f * c.scale * n - 1);
    EXPECT_LE(feet, FootY() - 0.1f * c.scale * n + 1);
  }
}

// Let go in the sky, the flag is not planted: both flags go home, and on the next tick the
// children are free of it.
TEST_F(Flag, AFlagLetGoInTheAirSendsBothFlagsHome) {
  game.flags[2].x = 300;
  game.flags[2].y = 400;
  HoldFlagAt(400, 10);
  ASSERT_EQ(game.flags[1].contact, kContactAir);
  ASSERT_EQ(game.children[1].gatherTarget, 1);
  run.Mouse(MouseAction::Down, zarvel::kLeftButton, 400, 20);
  run.Mouse(MouseAction::Up, zarvel::kLeftButton, 400, 20);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(game.flags[i].x, toolbar::kFlagHome.x);
    EXPECT_EQ(game.flags[i].y, toolbar::kFlagHome.y);
  }
  run.Tick();
  for (int i = 1; i <= game.childCount; ++i) {
    if (game.children[i].status != kStatusInPlay) continue;
    EXPECT_EQ(game.children[i].gatherTarget, kGatherNone) << "child " << i;
  }
}

// A child on a ladder, falling, on a rope or at the castle is not bound; a child bound to a
// rope is taken over only while no helicopter is held.
TEST_F(Flag, OnlyFreeChildrenAreBound) {
  const struct {
    const char* how;
    void (*make)(Game&, Entity&);
    bool bound;
  } kCases[] = {
      {"free", [](Game&, Entity&) {}, true},
      {"falling", [](Game&, Entity& c) { c.fallSpeed = 1; }, false},
      {"on a rope", [](Game&, Entity& c) { c.onRope = 1; }, false},
      {"at the castle", [](Game&, Entity& c) { c.home = 1; }, false},
      {"with the jump shoes on", [](Game& g, Entity&) { g.jumpAllOn = 1; }, false},
      {"bound to a rope, no helicopter held",
       [](Game&, Entity& c) { c.gatherTarget = kGatherRope + 1; }, true},
      {"bound to a rope, a helicopter held",
       [](Game& g, Entity& c) {
         c.gatherTarget = kGatherRope + 1;
         g.heldHeli = 1;
       },
       false},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.how);
    HeadlessGame fresh{KELVANE_BUILD_DATA, 3};
    fresh.Start();
    for (int tick = 0; tick < 30; ++tick)
      fresh.Tick();
    Game& g = fresh.GetGame();
    g.flags[1].x = 400;
    g.flags[1].y = 300;
    g.heldFlag = 1;
    Entity& c = g.children[1];
    test.make(g, c);
    g.iChild = 1;
    g.iLadder = g.ladderCount;
    g.FlagPass();
    EXPECT_EQ(c.gatherTarget == 1, test.bound);
  }
}

// With the stock at 0 a flag waiting on its button shows the used-up frame.
TEST_F(Flag, AFlagAtHomeWithNoStockShowsUsedUp) {
  game.stockFlag = 0;
  run.Tick();
  EXPECT_EQ(game.flags[1].frame, 8);
  EXPECT_EQ(game.flags[2].frame, 8);
}

}  // namespace
