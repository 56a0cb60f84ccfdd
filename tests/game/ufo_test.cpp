// The UFO, on the built pictures: with its option ticked it roams, beams up a child that walks
// beneath it and takes it, then vanishes for at least a second and a half and comes back nearby.
// A child at home, a child in the hand and a child under a vanished UFO are not taken, and the
// hand can snatch a child out of the beam. Unticked, the UFO waits out of view and gives no bonus;
// ticked again, it comes back where a game starts it. Wherever it is put, it turns back at its
// height limits and at the landscape's left end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/headless/headless_game.h"
#include "tests/game/shipped_game.h"

using namespace kelvane;

namespace {

constexpr Integer kHidden = 17;
constexpr Single kParkedX = -7000, kParkedY = 105;

class Ufo : public kelvane_test::ShippedGame {
 protected:
  // Thirty ticks after the start the children stand on the landscape; the pointer rests on no
  // tool and no child. No earthquake throws them about.
  void SetUp() override {
    run.Start();
    ASSERT_TRUE(game.UserClick("Check2"));
    for (int tick = 0; tick < 30; ++tick)
      run.Tick();
    run.Mouse(MouseAction::Move, 0, 600, 20);
  }

  Entity& U() { return game.ufos[1]; }
  // The first child standing on open ground.
  Integer ChildOnTheGround() {
    for (Integer i = 1; i <= game.childCount; ++i)
      if (game.children[i].status == kStatusInPlay && game.children[i].contact == kContactGround)
        return i;
    ADD_FAILURE() << "no child on open ground";
    return 1;
  }
  // The UFO hovers `above` pixels over the child, its beam's middle over the child's middle.
  void HoverOver(const Entity& c, float above) {
    U().y = c.y - above;
    U().x = c.x + 0.23f * c.scale - 0.74f * UfoScale(U().y);
  }
  int Plays(Long sound) {
    return static_cast<int>(run.Platform().Recorder().Count("dsPlayNR " + std::to_string(sound)));
  }
  // Ticks until `done` holds, at most n times; false if it never did.
  bool TickUntil(int n, const std::function<bool()>& done) {
    for (int t = 0; t < n && !done(); ++t)
      run.Tick();
    return done();
  }
  uint32_t Now() { return game.platform.GetTickCount(); }
};

// The child under the UFO floats up in the beam, drawn to the beam's middle, and at the UFO's
// belly it is taken and dies; the beam plays the UFO's sound. Then the UFO cruises on, vanishes,
// stays away for at least 1500 ms and comes back a short way off.
TEST_F(Ufo, TakesAChildBeneathItThenVanishesAndComesBackNearby) {
  const Integer i = ChildOnTheGround();
  Entity& c = game.children[i];
  HoverOver(c, 110);
  const Single startY = c.y;
  bool beamed = false, rising = true;
  Single lastY = c.y;
  ASSERT_TRUE(TickUntil(200, [&] {
    if (c.status != kStatusInPlay) return true;
    if (c.abducted == 1) {
      beamed = true;
      rising = rising && c.y < lastY;
      EXPECT_TRUE(c.frameFirst == kStripFall || c.frameFirst == kStripTurnTowards) << "floating";
      EXPECT_NEAR(c.x + 0.23f * c.scale, U().x + 0.74f * U().scale, 0.02f * c.scale + 12)
          << "in the beam's middle";
    }
    lastY = c.y;
    return false;
  }));
  EXPECT_TRUE(beamed);
  EXPECT_TRUE(rising) << "the child rises all the way";
  EXPECT_LT(lastY, startY - 60);
  EXPECT_EQ(c.status, kStatusLeaving) << "taken";
  EXPECT_EQ(c.abducted, 0);
  EXPECT_GT(Plays(game.sndUfo), 0);
  ASSERT_TRUE(TickUntil(20, [&] { return c.status == kStatusGone; })) << "and dies";

  // Cruising on, the UFO roams and sooner or later vanishes.
  const Single fromX = U().x, fromY = U().y;
  Single farthest = 0;
  ASSERT_TRUE(TickUntil(3000, [&] {
    farthest = std::max(farthest, std::hypot(U().x - fromX, U().y - fromY));
    return U().frame == kHidden;
  }));
  EXPECT_GT(farthest, 5) << "it roams";
  const uint32_t vanished = Now();
  const Single goneX = U().x, goneY = U().y;
  ASSERT_TRUE(TickUntil(200, [&] { return U().frame != kHidden; }));
  EXPECT_GE(Now() - vanished, 1500u) << "away for at least 1.5 s";
  EXPECT_LT(Now() - vanished, 1600u) << "and then back";
  EXPECT_LE(U().frame, 7) << "cruising";
  EXPECT_LT(std::hypot(U().x - goneX, U().y - goneY), 120) << "nearby";
}

// The hand snatches a child out of the beam: it is held, in play and out of the beam, and while
// it is held the UFO does not take it.
TEST_F(Ufo, TheHandSnatchesAChildOutOfTheBeam) {
  const Integer i = ChildOnTheGround();
  Entity& c = game.children[i];
  HoverOver(c, 110);
  ASSERT_TRUE(TickUntil(10, [&] { return c.abducted == 1; }));
  run.Tick();
  const auto body = [&] {
    return std::pair<int16_t, int16_t>(static_cast<int16_t>(c.x + 0.2f * c.scale),
                                       static_cast<int16_t>(c.y + 0.4f * c.scale));
  };
  run.Mouse(MouseAction::Move, 0, body().first, body().second);
  run.Tick();
  run.Mouse(MouseAction::Down, zarvel::kLeftButton, body().first, body().second);
  run.Mouse(MouseAction::Up, zarvel::kLeftButton, body().first, body().second);
  ASSERT_EQ(game.heldChild, i);
  EXPECT_EQ(c.abducted, 0);
  for (int t = 0; t < 100; ++t) {
    HoverOver(c, 60);
    run.Tick();
    ASSERT_EQ(c.status, kStatusInPlay) << "tick " << t;
    ASSERT_EQ(c.abducted, 0) << "tick " << t;
  }
}

// Under a UFO that hovers over it tick after tick, a free child is taken; a child at home, a
// child in the hand and a child under a vanished UFO are never even beamed.
struct Beneath {
  const char* name;
  std::function<void(Game&, Integer)> set;
  bool taken;
};

class UfoOverAChild : public Ufo, public ::testing::WithParamInterface<Beneath> {};

TEST_P(UfoOverAChild, TakesOnlyAFreeChild) {
  const Beneath& row = GetParam();
  const Integer i = ChildOnTheGround();
  Entity& c = game.children[i];
  row.set(game, i);
  HoverOver(c, 80);
  bool beamed = false;
  // Less than the 1.5 s a vanished UFO stays away.
  for (int t = 0; t < 60 && c.status == kStatusInPlay; ++t) {
    U().x = c.x + 0.23f * c.scale - 0.74f * U().scale;  // the beam's middle over the child
    run.Tick();
    beamed = beamed || c.abducted == 1;
  }
  EXPECT_EQ(beamed, row.taken);
  EXPECT_EQ(c.status != kStatusInPlay, row.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Game, UfoOverAChild,
    ::testing::Values(Beneath{"free", [](Game&, Integer) {}, true},
                      Beneath{"at_home", [](Game& g, Integer i) { g.children[i].home = 1; }, false},
                      Beneath{"in_the_hand", [](Game& g, Integer i) { g.heldChild = i; }, false},
                      Beneath{"under_a_vanished_ufo",
                              [](Game& g, Integer) {
                                g.ufos[1].frame = kHidden;
                                g.ufoHideTick = static_cast<Long>(g.platform.GetTickCount());
                              },
                              false}),
    [](const ::testing::TestParamInfo<Beneath>& info) { return std::string(info.param.name); });

// Unticked, the UFO waits out of view at (-7000, 105) tick after tick, takes nobody and its bonus
// is gone; ticked again, it comes back at once where a game starts it, above the stage's top near
// x 350, and the bonus is back.
TEST_F(Ufo, UntickedItWaitsOutOfViewWithoutItsBonus) {
  EXPECT_EQ(game.bonusUfo, 3000);
  ASSERT_TRUE(game.UserClick("Check1"));
  ASSERT_EQ(form.Check1.value, 0);
  for (int t = 0; t < 500; ++t) {
    run.Tick();
    ASSERT_NEAR(U().x, kParkedX, 5) << "tick " << t;
    ASSERT_NEAR(U().y, kParkedY, 1) << "tick " << t;
    for (int i = 1; i <= game.childCount; ++i)
      ASSERT_EQ(game.children[i].abducted, 0) << "tick " << t;
  }
  EXPECT_EQ(game.bonusUfo, 0);

  ASSERT_TRUE(game.UserClick("Check1"));
  run.Tick();
  EXPECT_NEAR(U().x, 350, 15 + 40) << "back near x 350, drifting for a tick";
  EXPECT_NEAR(U().y, form.Zarvel1.top + 8, 5);
  EXPECT_EQ(game.bonusUfo, 3000);
}

// Put beyond one of its limits, the UFO turns back at once: it sinks below the stage's top + 60,
// rises above the stage's height - 200, and turns right 50 pixels left of the landscape's start.
// It does not stray far beyond them afterwards: only a vanished UFO's jump back, up to 0.7 of
// its scale and a pixel or two, takes it over a limit, and then only for a few ticks.
struct Limit {
  const char* name;
  float x, y;
};

class UfoLimits : public Ufo, public ::testing::WithParamInterface<Limit> {};

TEST_P(UfoLimits, TurnItBack) {
  const Limit& start = GetParam();
  // Nobody to beam: the UFO cruises on its own.
  for (int i = 1; i <= game.childCount; ++i)
    game.children[i].home = 1;
  const float top = form.Zarvel1.top + 60, bottom = game.StageHeight() - 200;
  const auto left = [&] { return -game.scrollX - 50.0f; };
  U().x = start.x < 0 ? left() + start.x : start.x;
  U().y = start.y;
  const Entity was = U();
  run.Tick();
  if (was.y < top) {
    EXPECT_GT(U().y, was.y) << "sinking";
  }
  if (was.y > bottom) {
    EXPECT_LT(U().y, was.y) << "rising";
  }
  if (was.x < left()) {
    EXPECT_GT(U().x, was.x) << "turning right";
  }

  // Once it is within its limits, it keeps to them.
  ASSERT_TRUE(TickUntil(100, [&] { return U().y >= top && U().y <= bottom && U().x >= left(); }));
  int beyond = 0, longest = 0;
  for (int t = 0; t < 2000; ++t) {
    // A jump back is 0.7 of the scale the UFO had when it vanished, and a little more.
    const float leeway = 0.7f * U().scale + 5;
    run.Tick();
    ASSERT_GE(U().y, top - leeway) << "tick " << t;
    ASSERT_LE(U().y, bottom + leeway) << "tick " << t;
    ASSERT_GE(U().x, left() - leeway) << "tick " << t;
    beyond = U().y < top || U().y > bottom || U().x < left() ? beyond + 1 : 0;
    longest = std::max(longest, beyond);
  }
  EXPECT_LE(longest, 20) << "ticks in a row beyond a limit";
}

INSTANTIATE_TEST_SUITE_P(Game, UfoLimits,
                         ::testing::Values(Limit{"above_the_top", 300, 90},
                                           Limit{"below_the_bottom", 300, 420},
                                           Limit{"left_of_the_landscape", -120, 250}),
                         [](const ::testing::TestParamInfo<Limit>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
