// Apples: picked up by a walking child, eaten frame by frame, the core shrinking away, the remains
// laid out at the bottom in threes, a hand for every third, and the apples that float.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/headless/headless_game.h"
#include "tests/game/shipped_game.h"

using namespace kelvane;

namespace {

constexpr Integer kBeingEaten = 1, kRemains = 3;

class Apples : public kelvane_test::ShippedGame {
 protected:
  void SetUp() override {
    run.Start();
    run.Tick();
  }

  // Ticks until apple i lies at the bottom, at most `limit` ticks; false if it never did.
  bool EatUp(int i, int limit = 100) {
    game.apples[i].status = kBeingEaten;
    for (int tick = 0; tick < limit && game.apples[i].status != kRemains; ++tick)
      run.Tick();
    return game.apples[i].status == kRemains;
  }

  int Plays(Long sound) {
    return static_cast<int>(run.Platform().Recorder().Count("dsPlayNR " + std::to_string(sound)));
  }
};

// The apple plays frames 1..7, its core shrinks by 8 a tick, and the remains lie at the bottom
// 18 pixels apart with 14 more after every third; the third plays the bonus sound and adds a
// hand, and the hand's box lights up.
TEST_F(Apples, EveryThirdAppleGivesAHandAndTheTallyLeavesAGap) {
  game.stockHand = 2;
  form.Text33.backColor = Rgb(255, 192, 128);
  Entity& first = game.apples[1];
  const Single startScale = first.scale;
  first.status = kBeingEaten;
  for (int frame = 1; frame <= 7; ++frame) {
    run.Tick();
    EXPECT_EQ(first.frame, frame);
  }
  run.Tick();
  EXPECT_FLOAT_EQ(first.scale, startScale - 8) << "the core shrinks";
  ASSERT_TRUE(EatUp(1));
  EXPECT_EQ(game.applesEaten, 1);
  EXPECT_EQ(first.y, game.StageHeight() - 30);
  EXPECT_FLOAT_EQ(first.scale, 100);

  ASSERT_TRUE(EatUp(2));
  EXPECT_EQ(game.stockHand, 2) << "no hand before the third";
  ASSERT_TRUE(EatUp(3));
  EXPECT_EQ(game.stockHand, 3);
  EXPECT_EQ(game.appleTriple, 0);
  EXPECT_EQ(game.handIconFrame, 0);
  EXPECT_EQ(form.Text33.backColor, Rgb(128, 128, 255));
  EXPECT_EQ(Plays(game.sndBonus), 1);
  ASSERT_TRUE(EatUp(4));

  const Single x[] = {game.apples[1].x, game.apples[2].x, game.apples[3].x, game.apples[4].x};
  EXPECT_EQ(x[0], 8);
  EXPECT_EQ(x[1] - x[0], 18);
  EXPECT_EQ(x[2] - x[1], 18);
  EXPECT_EQ(x[3] - x[2], 32) << "a wider gap after every third";
}

// Apples on the trees and on the water move with the view; the remains at the bottom do not.
TEST_F(Apples, TheRemainsStayWhenTheViewScrolls) {
  ASSERT_TRUE(EatUp(1));
  const Single remainsX = game.apples[1].x, treeX = game.apples[5].x;
  game.scrollX = static_cast<Integer>(game.scrollX + 100);
  run.Tick();
  EXPECT_EQ(game.apples[1].x, remainsX);
  EXPECT_EQ(game.apples[5].x, treeX - 100);
}

// A walking child starts the apples it touches; one on a rope, in the beam, jumping, held or at
// a ladder's foot does not.
TEST_F(Apples, OnlyAWalkingChildEatsTheAppleItTouches) {
  const struct {
    const char* how;
    void (*make)(Game&, Entity&);
    bool eats;
  } kCases[] = {
      {"walking", [](Game&, Entity&) {}, true},
      {"on a rope", [](Game&, Entity& c) { c.onRope = 1; }, false},
      {"in the beam", [](Game&, Entity& c) { c.abducted = 1; }, false},
      {"jumping", [](Game& g, Entity&) { g.jumpAllOn = 1; }, false},
      {"held by the hand", [](Game& g, Entity&) { g.heldChild = 1; }, false},
      {"at a ladder's foot", [](Game&, Entity& c) { c.ladderFootY = 400; }, false},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.how);
    HeadlessGame fresh{KELVANE_BUILD_DATA, 3};
    fresh.Start();
    fresh.Tick();
    Game& g = fresh.GetGame();
    const int apple = 5;
    Entity& c = g.children[1];
    c.x = g.apples[apple].x - 0.2f * c.scale;
    c.y = g.apples[apple].y - 0.3f * c.scale;
    test.make(g, c);
    fresh.Tick();
    EXPECT_EQ(g.apples[apple].status == kBeingEaten, test.eats);
  }
}

// The apples on the sea wave sway within -4..4 across; those on the water bob within -3..4.
TEST_F(Apples, FloatingApplesStayWithinTheirBounds) {
  Single low[21] = {}, high[21] = {};
  for (int tick = 0; tick < 3000; ++tick) {
    run.Tick();
    for (int i = 17; i <= 20; ++i) {
      const Entity& a = game.apples[i];
      const Single lowest = i <= 18 ? a.vx : std::min(a.vx, a.vy);
      const Single highest = i <= 18 ? a.vx : std::max(a.vx, a.vy);
      low[i] = std::min(low[i], lowest);
      high[i] = std::max(high[i], highest);
    }
  }
  for (int i = 17; i <= 20; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(low[i], i <= 18 ? -4 : -3);
    EXPECT_LE(high[i], 4);
    EXPECT_LT(low[i], 0) << "it moved";
  }
}

}  // namespace
