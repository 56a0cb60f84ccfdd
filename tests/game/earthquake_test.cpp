// Earthquakes in a tiny world: ticking the option starts a quake at once and unticking it ends
// it; the board warns with the quake's intensity; the swing alternates, dies away and ends; with
// the option on quakes break out now and then, with it off never. A quake moves the ladders and
// flags on the field with the landscape and throws the free children against it, while a child in
// the hand, on a rope, falling or in the UFO's beam stays put; at the ends of the view the swing
// is damped to 1. The effect of one quake tick is seen against a twin game, the same in all but
// the quake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "game/headless/headless_game.h"
#include "game/state/tool_bar.h"
#include "tests/game/tiny_world.h"

using namespace kelvane;
using kelvane_test::Area;
using kelvane_test::TinyWorld;

namespace {

// Open ground over the whole landscape below its row 200 (stage rows 287..548).
const Area kGround{0, 200, 2688, 462};
// The board's warning for a quake of the start's strength, 5 x 1.593 = 7.965.
constexpr const char* kWarning =
    "地震警報　　　　　　　　　 　震度 8 の地震です         注意してください";
// Somewhere in the middle of the landscape, away from the ends where a quake is damped.
constexpr Integer kMiddleView = 500;

class Quake : public kelvane_test::TinyWorldGame {
 protected:
  void SetUp() override { Build(TinyWorld{{kGround}, {}}); }
  Game& Of(HeadlessGame& game) { return game.GetGame(); }
  // The option unticked and ticked again: a quake of the start's strength.
  void StartAQuake(Game& g) {
    if (g.form.Check2.value != 0) {
      ASSERT_TRUE(g.UserClick("Check2"));
    }
    ASSERT_TRUE(g.UserClick("Check2"));
    ASSERT_EQ(g.quakeShift, g.quakeStart) << "at once, before any tick";
  }
};

TEST_F(Quake, TheOptionStartsAQuakeAtOnceAndEndsIt) {
  Game& g = G();
  g.scrollX = kMiddleView;
  StartAQuake(g);
  run->Tick();
  EXPECT_EQ(g.form.Text38.Text(), kWarning);
  EXPECT_EQ(g.quakeShift, -5) << "the first swing";
  EXPECT_EQ(g.scrollX, kMiddleView - 5);
  EXPECT_EQ(g.bonusQuake, 3000);
  run->Tick();
  EXPECT_GT(g.quakeShift, 0) << "the second swing";
  const Integer shift = g.quakeShift;
  EXPECT_NE(g.form.Text38.Text().find("地震警報"), std::string::npos);

  // Halted, the quake waits.
  ASSERT_TRUE(g.UserClick("Command5"));
  ASSERT_EQ(g.speed, 0);
  for (int t = 0; t < 5; ++t)
    run->Tick();
  EXPECT_EQ(g.quakeShift, shift);
  ASSERT_TRUE(g.UserClick("Command5"));

  ASSERT_TRUE(g.UserClick("Check2"));
  EXPECT_EQ(g.quakeShift, 0) << "at once";
  run->Tick();
  EXPECT_EQ(g.quakeShift, 0);
  EXPECT_EQ(g.bonusQuake, 0);
  run->Tick();
  EXPECT_EQ(g.form.Text38.Text().find("地震警報"), std::string::npos) << "the warning is gone";
}

// Each swing goes the other way, never wider than the start, until one comes out as 0; the
// landscape shakes up and down within 0..2 meanwhile.
TEST_F(Quake, TheSwingAlternatesAndDiesAway) {
  Game& g = G();
  g.scrollX = kMiddleView;
  StartAQuake(g);
  Integer was = g.quakeShift;
  int swings = 0;
  for (; swings < 500 && g.quakeShift != 0; ++swings) {
    run->Tick();
    if (g.quakeShift == 0) break;
    EXPECT_LT(g.quakeShift * was, 0) << "swing " << swings;
    EXPECT_LE(std::abs(g.quakeShift), g.quakeStart) << "swing " << swings;
    EXPECT_GE(g.shakeY, 0);
    EXPECT_LE(g.shakeY, 2);
    was = g.quakeShift;
  }
  EXPECT_EQ(g.quakeShift, 0) << "the quake ended";
  EXPECT_GT(swings, 5);
}

// With the option ticked quakes break out by chance, each with the start's strength; unticked,
// never.
TEST_F(Quake, BreaksOutByChanceOnlyWithTheOption) {
  for (const int ticked : {1, 0}) {
    Game& g = G();
    ASSERT_TRUE(g.UserSet("Check2", ticked));
    g.quakeShift = 0;
    int started = 0;
    for (int t = 0; t < 4000; ++t) {
      const Integer was = g.quakeShift;
      run->Tick();
      if (was == 0 && g.quakeShift != 0) {
        ++started;
        EXPECT_EQ(g.quakeShift, g.quakeStart);
      }
    }
    if (ticked) {
      EXPECT_GT(started, 0) << "about one in 800 ticks";
    } else {
      EXPECT_EQ(started, 0);
    }
  }
}

// One tick of the game beside a twin of the same seed: the same set-up in both, a quake only in
// the first.
class QuakeTwins : public Quake {
 protected:
  void SetUp() override {
    Quake::SetUp();
    twin = std::make_unique<HeadlessGame>(dir.Root(), 1);
    twin->Start();
    twin->Tick();
  }
  // Sets both games up alike, starts a quake of `shift` in the first (the option's start
  // strength when 0) and unticks the option in the twin, and ticks both.
  void TickBoth(const std::function<void(Game&)>& setUp, Integer shift = 0) {
    for (HeadlessGame* game : {run.get(), twin.get()})
      setUp(game->GetGame());
    StartAQuake(G());
    if (shift != 0) G().quakeShift = shift;
    ASSERT_TRUE(Calm().UserClick("Check2"));
    run->Tick();
    twin->Tick();
  }
  Game& Calm() { return twin->GetGame(); }
  // How far the quake moved a thing along x and y: the quake game's against the twin's.
  std::pair<float, float> Moved(const Entity& shaken, const Entity& calm) {
    return {shaken.x - calm.x, shaken.y - calm.y};
  }
  std::unique_ptr<HeadlessGame> twin;
};

// A ladder and a flag standing on the field, a ladder on the tool bar, and the child free on the
// ground, left of the UFO's reach.
void OnTheField(Game& g) {
  g.scrollX = kMiddleView;
  g.ladders[1].x = 300;
  g.ladders[1].y = 300;
  g.flags[1].x = 420;
  g.flags[1].y = 300;
  Entity& c = g.children[1];
  c.x = 150;
  c.y = 400;
}

TEST_F(QuakeTwins, LaddersAndFlagsMoveWithTheLandscapeChildrenAgainstIt) {
  TickBoth(OnTheField);
  Game& g = G();
  const float view = static_cast<float>(g.scrollX - Calm().scrollX);
  ASSERT_EQ(view, g.quakeShift) << "the view swung by the shift";
  ASSERT_NE(view, 0);
  const float down = static_cast<float>(-g.quakeToggle);
  EXPECT_EQ(Moved(g.ladders[1], Calm().ladders[1]), std::make_pair(-view, down))
      << "the ladder keeps its place on the landscape";
  EXPECT_EQ(Moved(g.flags[1], Calm().flags[1]), std::make_pair(-view, down))
      << "the flag keeps its place on the landscape";
  EXPECT_EQ(Moved(g.children[1], Calm().children[1]), std::make_pair(view, down))
      << "the child is thrown against the landscape";
  const Entity& onTheBar = g.ladders[g.ladderCount];
  ASSERT_LE(onTheBar.y, 40);
  EXPECT_EQ(Moved(onTheBar, Calm().ladders[g.ladderCount]), std::make_pair(0.0f, 0.0f))
      << "a ladder on the tool bar stays";
}

// A child that the hand, a rope, a fall or the UFO's beam holds is not thrown about.
struct Held {
  const char* name;
  std::function<void(Game&, Entity&)> set;
  std::function<bool(const Game&, const Entity&)> stillHeld;  // after the tick
};

class QuakeHeldChild : public QuakeTwins, public ::testing::WithParamInterface<Held> {};

TEST_P(QuakeHeldChild, StaysPut) {
  const Held& row = GetParam();
  TickBoth([&](Game& g) {
    OnTheField(g);
    row.set(g, g.children[1]);
  });
  for (HeadlessGame* game : {run.get(), twin.get()})
    ASSERT_TRUE(row.stillHeld(game->GetGame(), game->GetGame().children[1]));
  EXPECT_NE(G().quakeShift, 0);
  EXPECT_EQ(Moved(G().children[1], Calm().children[1]), std::make_pair(0.0f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Game, QuakeHeldChild,
    ::testing::Values(Held{"in_the_hand", [](Game& g, Entity&) { g.heldChild = 1; },
                           [](const Game& g, const Entity&) { return g.heldChild == 1; }},
                      Held{"on_a_rope", [](Game&, Entity& c) { c.onRope = 1; },
                           [](const Game&, const Entity& c) { return c.onRope == 1; }},
                      Held{"falling",
                           [](Game&, Entity& c) {
                             c.fallSpeed = 1;
                             c.floorY = static_cast<Integer>(c.y + 0.7f * c.scale + 100);
                           },
                           [](const Game&, const Entity& c) { return c.fallSpeed != 0; }},
                      Held{"in_the_beam",
                           [](Game& g, Entity& c) {
                             Entity& u = g.ufos[1];
                             u.y = c.y - 100;
                             u.x = c.x + 0.23f * c.scale - 0.74f * UfoScale(u.y);
                           },
                           [](const Game&, const Entity& c) { return c.abducted == 1; }}),
    [](const ::testing::TestParamInfo<Held>& info) { return std::string(info.param.name); });

// Where the swing takes the view past either end, it is damped to 1, and the ladders and the
// children move by 1.
struct End {
  const char* name;
  Integer scrollX, shift;
};

class QuakeAtAnEnd : public QuakeTwins, public ::testing::WithParamInterface<End> {};

TEST_P(QuakeAtAnEnd, IsDampedToOne) {
  const End& end = GetParam();
  TickBoth(
      [&](Game& g) {
        OnTheField(g);
        g.scrollX = end.scrollX;
      },
      end.shift);
  Game& g = G();
  EXPECT_EQ(g.quakeShift, 1);
  EXPECT_EQ(Moved(g.ladders[1], Calm().ladders[1]).first, -1);
  EXPECT_EQ(Moved(g.children[1], Calm().children[1]).first, 1);
}

INSTANTIATE_TEST_SUITE_P(Game, QuakeAtAnEnd,
                         ::testing::Values(End{"the_start", kScrollStart, 5},
                                           End{"the_castle", kScrollEnd, -4}),
                         [](const ::testing::TestParamInfo<End>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
