// The helicopter and its rope, on the built pictures: children gather under the rope of a held
// helicopter, climb on and ride; five hang on unharmed and a sixth snaps the rope; a press lets
// the helicopter go and the children slide off to the pressed side; the empty helicopter flies
// home at one speed per tick whatever the number of children; with the stock used up the
// helicopters wait parked. With the mouse alone, a helicopter is taken from its button, carried
// over a child that climbs on, and let go to fly home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/headless/headless_game.h"
#include "game/state/tool_bar.h"
#include "stage/control/events.h"
#include "tests/game/shipped_game.h"

using namespace kelvane;
using toolbar::kHeliHome;

namespace {

bool AtHome(const Entity& heli) {
  return heli.x == kHeliHome.x && heli.y == kHeliHome.y;
}

// A game of the demo on the built pictures with a chosen number of children, just reset. The
// right bank of the river, right of stage x 400 and below y 340, is open ground.
class Helicopters : public ::testing::Test {
 protected:
  void Begin(int children) {
    run = std::make_unique<HeadlessGame>(KELVANE_BUILD_DATA, 1);
    run->Start();
    // Neither the UFO nor an earthquake takes the children off the rope.
    ASSERT_TRUE(G().UserClick("Check1"));
    ASSERT_TRUE(G().UserClick("Check2"));
    G().form.Slider2.value = children;
    G().Command2_Click();
    run->Tick();
    ASSERT_EQ(G().childCount, children);
  }
  Game& G() { return run->GetGame(); }
  Entity& Heli() { return G().helis[1]; }
  Entity& Rope() { return G().ropes[1]; }

  // Helicopter 1 held at (450, 226), as the pointer leaves it after taking and carrying it there:
  // its rope's end hangs over the right bank, at about y 427.
  void HoldOverTheBank() {
    Heli().x = 450;
    Heli().y = 226;
    G().heldHeli = 1;
    G().form.pointerPicture = "Image5";
    run->Tick();
  }
  // The children stand in a column under the rope's end, where they take hold of it.
  void PutChildrenUnderTheRope() {
    for (int i = 1; i <= G().childCount; ++i) {
      Entity& c = G().children[i];
      c.x = static_cast<Single>(485 + i);
      c.y = static_cast<Single>(395 + 3 * i);
      c.vx = c.vy = c.fallSpeed = 0;
      c.floorY = 0;
    }
  }
  int OnRope() {
    int on = 0;
    for (int i = 1; i <= G().childCount; ++i)
      on += G().children[i].onRope;
    return on;
  }
  // Ticks until `done` holds, at most n times; false if it never did.
  template <class Done>
  bool TickUntil(int n, Done done) {
    for (int t = 0; t < n && !done(); ++t)
      run->Tick();
    return done();
  }

  std::unique_ptr<HeadlessGame> run;
};

TEST_F(Helicopters, FiveChildrenRideTheRopeUnharmed) {
  Begin(5);
  HoldOverTheBank();
  PutChildrenUnderTheRope();
  ASSERT_TRUE(TickUntil(20, [&] { return OnRope() == 5; }));
  Game& g = G();
  // They climb up to their places in the row under the hook, faster while the player lifts the
  // helicopter.
  g.pointerRise = 4;
  run->Tick();
  const Entity& first = g.children[1];
  EXPECT_NEAR(first.vy, -0.05f * first.scale - 4, 1e-4) << "climbing by the pointer's rise too";
  for (int t = 0; t < 100; ++t)
    run->Tick();
  EXPECT_EQ(g.onRopeCount, 5);
  EXPECT_EQ(g.ropeSnap, 0);
  EXPECT_EQ(g.heldHeli, 1);
  const Single hook = Rope().y + 0.3f * Rope().scale;
  for (int i = 1; i <= 5; ++i) {
    const Entity& c = g.children[i];
    EXPECT_EQ(c.status, kStatusInPlay) << "child " << i;
    EXPECT_EQ(c.onRope, 1) << "child " << i;
    EXPECT_EQ(c.frameFirst, kStripHang) << "child " << i;
    EXPECT_EQ(c.gatherTarget, kGatherRope + 1) << "child " << i;
    EXPECT_GE(c.y, hook) << "child " << i << " below the hook";
    EXPECT_LT(c.y, hook + 0.23f * c.scale * 5) << "child " << i << " in the row";
  }
}

// A sixth child on the rope snaps it: the child nearest the hook lets go, the rope falls faster
// and faster and vanishes, the helicopter drops out of the hand and the pointer shows the open
// hand. The helicopter flies home, and there the rope hangs under it again.
TEST_F(Helicopters, ASixthChildSnapsTheRope) {
  Begin(6);
  HoldOverTheBank();
  PutChildrenUnderTheRope();
  Game& g = G();
  ASSERT_TRUE(TickUntil(200, [&] { return g.ropeSnap != 0; }));
  EXPECT_EQ(g.ropeSnap, kRopeCapacity + 1);
  EXPECT_EQ(OnRope(), 5) << "one child let go";
  Integer letGo = 0, highest = 1;
  for (Integer i = 1; i <= 6; ++i) {
    if (g.children[i].onRope == 0) letGo = i;
    if (g.children[i].y < g.children[highest].y) highest = i;
  }
  EXPECT_EQ(letGo, highest) << "the child nearest the hook, at the top of the rope";
  std::vector<Single> fall;  // the rope's top before each tick, until it vanishes
  for (int t = 0; t < 100 && Rope().scale != 0; ++t) {
    fall.push_back(Rope().y);
    run->Tick();
  }
  ASSERT_EQ(Rope().scale, 0);
  ASSERT_GE(fall.size(), 4u);
  for (size_t t = 1; t < fall.size(); ++t)
    EXPECT_GT(fall[t], fall[t - 1]) << "falling, tick " << t;
  EXPECT_GT(fall.back() - fall[fall.size() - 2], 10 * (fall[1] - fall[0])) << "ever faster";
  EXPECT_EQ(g.heldHeli, kNothingHeld);
  EXPECT_EQ(g.form.pointerPicture.get(), "Image2");
  EXPECT_EQ(g.ropeSnap, kRopeCapacity + 1) << "snapped until the helicopter is home";

  // The helicopter cannot be carried until it is home again.
  g.heldHeli = 1;
  run->Tick();
  EXPECT_EQ(g.heldHeli, kNothingHeld);
  ASSERT_TRUE(TickUntil(2000, [&] { return AtHome(Heli()); }));
  run->Tick();
  EXPECT_EQ(g.ropeSnap, 0);
  EXPECT_EQ(g.ropeBottomY, 0);
  EXPECT_FLOAT_EQ(Rope().scale, 15) << "the rope hangs under its helicopter again";
  EXPECT_FLOAT_EQ(Rope().x, kHeliHome.x + Heli().scale / 1.04f);
}

// A sixth child on the rope snaps it at the call of the child nearest the hook, wherever that
// child stands in the table of children, before or after the others: it lets go and the other
// five hang on. A seventh child, bound to the rope but not on it, changes nothing.
TEST_F(Helicopters, ASixthChildSnapsTheRopeWhateverTheOrderOfTheChildren) {
  for (const Integer nearest : {1, 4, 6}) {
    SCOPED_TRACE(testing::Message() << "child " << nearest << " nearest the hook");
    Begin(7);
    HoldOverTheBank();
    Game& g = G();
    const Entity& rope = Rope();
    const Single hookY = rope.y + 0.3f * rope.scale;
    // Six children settled in their places in the row under the hook, the nearest at the top.
    Integer place = 1;
    for (Integer i = 1; i <= 6; ++i) {
      Entity& c = g.children[i];
      const Integer row = i == nearest ? 0 : place++;
      c.scale = 30;
      c.x = rope.x - 0.18f * c.scale;
      c.y = hookY + 0.15f * c.scale * row;
      c.vx = c.vy = c.fallSpeed = 0;
      c.floorY = c.ladderState = 0;
      c.onRope = 1;
      c.gatherTarget = kGatherRope + 1;
      c.frameFirst = c.frame = kStripHang;
      c.frameLast = kStripHang + 15;
    }
    Entity& standing = g.children[7];  // on the bank, away from the rope
    standing.x = 600;
    standing.y = 450;
    run->Tick();
    EXPECT_EQ(g.ropeSnap, kRopeCapacity + 1) << "snapped";
    for (Integer i = 1; i <= 6; ++i)
      EXPECT_EQ(g.children[i].onRope, i == nearest ? 0 : 1) << "child " << i;
    EXPECT_EQ(g.heldHeli, 1) << "the snapped rope falls before it vanishes";
    EXPECT_GT(Rope().scale, 0);
    EXPECT_TRUE(TickUntil(100, [&] { return Rope().scale == 0; })) << "and then vanishes";
    EXPECT_EQ(g.heldHeli, kNothingHeld);
  }
}

// A right press lets the helicopter go: every child walks right; the hanging children slide
// down the rope and drop off its end; then the empty helicopter flies home and the children
// forget the rope.
TEST_F(Helicopters, ReleasedWithTheRightButtonTheChildrenWalkRightAndTheHelicopterFliesHome) {
  Begin(3);
  HoldOverTheBank();
  PutChildrenUnderTheRope();
  for (int t = 0; t < 60; ++t)
    run->Tick();
  ASSERT_EQ(OnRope(), 3);
  Game& g = G();
  std::vector<Single> hanging;
  for (int i = 1; i <= 3; ++i)
    hanging.push_back(g.children[i].y);

  run->Mouse(MouseAction::Down, zarvel::kRightButton, 600, 500);
  run->Mouse(MouseAction::Up, zarvel::kRightButton, 600, 500);
  EXPECT_EQ(g.heldHeli, kNothingHeld);
  EXPECT_EQ(g.form.pointerPicture.get(), "Image4");
  for (int i = 1; i <= 3; ++i) {
    const Entity& c = g.children[i];
    EXPECT_FLOAT_EQ(c.vx, 0.02f * c.scale) << "child " << i;
  }
  const Single heliX = Heli().x, heliY = Heli().y;

  ASSERT_TRUE(TickUntil(100, [&] { return OnRope() == 0; }));
  EXPECT_EQ(Heli().x, heliX) << "the helicopter waits while children are on its rope";
  EXPECT_EQ(Heli().y, heliY);
  const Single ropeEnd = Rope().y + 3 * Rope().scale;
  for (int i = 1; i <= 3; ++i) {
    const Entity& c = g.children[i];
    EXPECT_GT(c.y, hanging[i - 1]) << "child " << i << " slid down";
    EXPECT_GT(c.y, ropeEnd) << "child " << i << " dropped off the end";
    EXPECT_EQ(c.status, kStatusInPlay) << "child " << i;
  }
  run->Tick();
  for (int i = 1; i <= 3; ++i)
    EXPECT_GT(g.children[i].vx, 0) << "child " << i << " walks right";
  EXPECT_LT(Heli().y, heliY) << "the empty helicopter is on its way";

  ASSERT_TRUE(TickUntil(2000, [&] { return AtHome(Heli()); }));
  run->Tick();
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(g.children[i].gatherTarget, kGatherNone) << "child " << i;
  EXPECT_EQ(Heli().vx, 0);
  EXPECT_EQ(Heli().vy, 0);
}

// The flight home: up (or down) to the cruising row, along it, then up to the base. Its steps
// are made once per child, ladder and helicopter, and each is divided by the number of
// children, so a helicopter covers the same distance per tick with 1, 3 or 10 children.
TEST_F(Helicopters, TheEmptyHelicopterFliesHomeAtOneSpeedWhateverTheNumberOfChildren) {
  Single alongWithOne = 0;
  for (int children : {1, 3, 10}) {
    SCOPED_TRACE(::testing::Message() << children << " children");
    Begin(children);
    Game& g = G();
    // The helicopter's way in one tick from where it was let go.
    const auto wayInOneTick = [&](Single x, Single y) {
      Heli().x = x;
      Heli().y = y;
      Heli().vx = Heli().vy = 0;
      run->Tick();
      for (int i = 1; i <= children; ++i)
        EXPECT_EQ(g.children[i].status, kStatusInPlay) << "every child flies the helicopter";
      return std::pair<Single, Single>{Heli().x - x, Heli().y - y};
    };
    const auto up = wayInOneTick(400, 300);
    EXPECT_NEAR(up.first, 0, 1e-6);
    EXPECT_NEAR(up.second, -2.4, 0.01) << "0.05 / (0.5 x 1) for each of 12 ladders, twice";
    const auto along = wayInOneTick(400, 90.5f);
    EXPECT_NEAR(along.second, 0, 1e-6);
    EXPECT_NEAR(along.first, -24 * 2 * (0.05 + 300 * 0.0002), 0.05);
    if (children == 1) alongWithOne = along.first;
    EXPECT_NEAR(along.first, alongWithOne, 0.01) << "as with one child";
    const auto rising = wayInOneTick(114, 80);
    EXPECT_NEAR(rising.first, 0, 1e-6);
    EXPECT_NEAR(rising.second, -2.4, 0.01);
  }
}

// Taking a helicopter sends both flags home and binds every child in play to its rope, whatever
// it was doing; a child leaving the field is left alone.
TEST_F(Helicopters, TakingAHelicopterSendsTheFlagsHomeAndBindsTheChildren) {
  Begin(3);
  Game& g = G();
  g.flags[1].x = 300;
  g.flags[1].y = 400;
  g.flags[2].x = 500;
  g.flags[2].y = 420;
  g.children[1].gatherTarget = 1;  // walking to flag 1
  g.children[2].gatherTarget = kGatherNone;
  g.children[3].status = kStatusLeaving;
  g.children[3].gatherTarget = 2;
  g.helis[2].x = 300;
  g.helis[2].y = 200;
  g.heldHeli = 2;
  run->Tick();
  for (int f = 1; f <= 2; ++f) {
    EXPECT_EQ(g.flags[f].x, toolbar::kFlagHome.x) << "flag " << f;
    EXPECT_EQ(g.flags[f].y, toolbar::kFlagHome.y) << "flag " << f;
  }
  EXPECT_EQ(g.children[1].gatherTarget, kGatherRope + 2);
  EXPECT_EQ(g.children[2].gatherTarget, kGatherRope + 2);
  EXPECT_EQ(g.children[3].gatherTarget, 2) << "a child leaving the field";
}

// A rope whose end is above the stage binds no child, and lets go of those bound to it.
TEST_F(Helicopters, ARopeAboveTheStageLetsGoOfItsChildren) {
  Begin(3);
  Game& g = G();
  Heli().x = 300;
  Heli().y = -200;
  g.heldHeli = 1;
  for (int i = 1; i <= 3; ++i)
    g.children[i].gatherTarget = kGatherRope + 1;
  run->Tick();
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(g.children[i].gatherTarget, kGatherNone) << "child " << i;
}

// With the helicopter stock used up both helicopters wait parked on their button with their
// ropes out of sight; one let go on the field dwindles on its way home and jumps home from the
// cruising row.
TEST_F(Helicopters, WithTheStockUsedUpTheHelicoptersWaitParked) {
  Begin(3);
  Game& g = G();
  HoldOverTheBank();
  g.stockHeli = 0;
  g.heldHeli = kNothingHeld;
  run->Tick();
  EXPECT_EQ(g.helis[2].frame, kHeliParked);
  EXPECT_FLOAT_EQ(g.ropes[2].scale, 1);
  EXPECT_NE(Heli().frame, kHeliParked) << "the one on the field still flies";
  std::vector<Single> scales;
  ASSERT_TRUE(TickUntil(500, [&] {
    if (!AtHome(Heli())) scales.push_back(Heli().scale);
    return AtHome(Heli());
  }));
  EXPECT_LT(scales.size(), 80u) << "it jumps home from the cruising row";
  for (size_t t = 1; t < scales.size(); ++t) {
    if (scales[t - 1] > 0)
      EXPECT_LT(scales[t], scales[t - 1]) << "dwindling, tick " << t;
    else
      EXPECT_EQ(scales[t], 0) << "gone, tick " << t;
  }
  run->Tick();
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(g.helis[i].frame, kHeliParked) << "helicopter " << i;
    EXPECT_FLOAT_EQ(g.ropes[i].scale, 1) << "rope " << i;
  }
}

// A used-up helicopter let go low on the stage, with ten children flying it, dwindles to nothing
// on its way home but gets there: its rope hangs under it all the way, never above the stage,
// where it would stop the flight.
TEST_F(Helicopters, AUsedUpHelicopterLetGoLowWithTenChildrenGetsHome) {
  Begin(10);
  Game& g = G();
  g.stockHeli = 0;
  for (int i = 1; i <= 10; ++i)
    g.children[i].home = 1;  // at the castle: they fly it, but none takes hold of its rope
  Heli().x = 400;
  Heli().y = 500;
  Heli().scale = 150;
  ASSERT_TRUE(TickUntil(400, [&] { return AtHome(Heli()); }))
      << "stuck at (" << Heli().x << ", " << Heli().y << ")";
  run->Tick();
  EXPECT_EQ(Heli().frame, kHeliParked);
}

// While one helicopter is held and no child is on a rope, the other one, away from its base,
// is back on its button at once.
TEST_F(Helicopters, HoldingOneHelicopterPutsTheOtherBack) {
  Begin(3);
  Game& g = G();
  g.helis[2].x = 500;
  g.helis[2].y = 300;
  HoldOverTheBank();
  EXPECT_TRUE(AtHome(g.helis[2]));
  EXPECT_EQ(Heli().x, 450);
}

// With the mouse alone: a helicopter taken from its button is paid from the stock, carried over
// a child, which takes hold of the rope and rides as the helicopter rises; a press lets it go,
// and it flies home.
class HeliWithTheMouse : public kelvane_test::ShippedGame {
 protected:
  using Point = std::pair<int16_t, int16_t>;

  void SetUp() override {
    run.Start();
    // Neither the UFO nor an earthquake takes the child off the rope.
    ASSERT_TRUE(run.Click("Check1"));
    ASSERT_TRUE(run.Click("Check2"));
    run.Tick();
    ASSERT_TRUE(run.Click("Command3"));
    for (int tick = 0; tick < 400 && game.gameMode != kModePlay; ++tick)
      run.Tick();
    ASSERT_EQ(game.gameMode, kModePlay);
  }

  // A point, as the mouse reports it, over the helicopter button and on helicopter 1 at home,
  // and on no other tool. The pointer's hot spot lies 3 pixels left of and 2 below it.
  std::optional<Point> OnHeliAtHome() {
    const auto over = [&](const Table& tools, Integer count) {
      for (Integer j = 1; j <= count; ++j)
        if (game.stage.CollisionCheck(game.sprPointer, tools[j].sprite, true)) return true;
      return false;
    };
    const int left = toolbar::kButtonStep * 3 + toolbar::kButtonLeft;
    for (int y = toolbar::kButtonTop; y < toolbar::kButtonTop + 53; ++y) {
      for (int x = left; x < left + 53; ++x) {
        game.stage.MoveSprite(game.sprPointer, x - 3, y + 2, game.pointerFrame);
        if (game.stage.CollisionCheck(game.sprPointer, game.helis[1].sprite, true) &&
            game.stage.CollisionCheck(game.sprPointer, game.buttons[3].sprite, false) &&
            !over(game.ladders, game.ladderCount) && !over(game.flags, game.flagCount))
          return Point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
      }
    }
    return std::nullopt;
  }

  // The pointer moves to a point in steps of a few pixels, a tick after each.
  void MoveTo(int x, int y, int step = 6) {
    while (at.first != x || at.second != y) {
      at.first = static_cast<int16_t>(at.first + std::clamp(x - at.first, -step, step));
      at.second = static_cast<int16_t>(at.second + std::clamp(y - at.second, -step, step));
      run.Mouse(MouseAction::Move, 0, at.first, at.second);
      run.Tick();
    }
  }
  void Press(int16_t button) {
    run.Mouse(MouseAction::Down, button, at.first, at.second);
    run.Mouse(MouseAction::Up, button, at.first, at.second);
  }

  // Where helicopter 1 must be for the end of its rope to hang at (x, y), as a child there
  // takes hold of it.
  static std::pair<Single, Single> HeliOver(Single x, Single y) {
    const auto rope = [](double heliY) {
      const double ropeY = heliY + HeliScale(heliY, 25, 150) / 1.93;
      return std::pair<double, double>{ropeY, HeliScale(ropeY, 25, 150)};
    };
    double low = 42, high = 500;  // the rope's end comes lower as the helicopter does
    for (int i = 0; i < 40; ++i) {
      const double mid = (low + high) / 2;
      const auto [ropeY, ropeScale] = rope(mid);
      (ropeY + 2.8 * ropeScale < y ? low : high) = mid;
    }
    const double ropeScale = rope(low).second;
    return {static_cast<Single>(x + 0.1 * ropeScale - HeliScale(low, 25, 150) / 1.04),
            static_cast<Single>(low)};
  }

  Point at{0, 0};
};

TEST_F(HeliWithTheMouse, TakenCarriedOverAChildLetGoAndHome) {
  const std::optional<Point> home = OnHeliAtHome();
  ASSERT_TRUE(home) << "no point of helicopter 1 on its button";
  at = *home;
  run.Mouse(MouseAction::Move, 0, at.first, at.second);
  run.Tick();
  Press(zarvel::kLeftButton);
  ASSERT_EQ(game.heldHeli, 1);
  EXPECT_EQ(game.stockHeli, 4);
  EXPECT_EQ(form.pointerPicture.get(), "Image5") << "only a helicopter held";

  // Carried to where the rope's end hangs over the child lowest on the stage, on the field at
  // the left; the children gather under it and one takes hold.
  Integer lowest = 1;
  for (Integer i = 2; i <= game.childCount; ++i)
    if (game.children[i].y > game.children[lowest].y) lowest = i;
  ASSERT_GT(game.children[lowest].y, 300);
  const std::pair<Single, Single> over = HeliOver(game.children[lowest].x, game.children[lowest].y);
  const Single s = HeliScale(over.second, 25, 150);
  MoveTo(static_cast<int>(over.first + game.grabDxHeli * s / game.grabScaleHeli),
         static_cast<int>(over.second + game.grabDyHeli * s / game.grabScaleHeli));
  for (int i = 1; i <= game.childCount; ++i) {
    if (game.children[i].status == kStatusLeaving) continue;
    EXPECT_EQ(game.children[i].gatherTarget, kGatherRope + 1) << "child " << i << " bound";
  }
  int hanging = 0;
  for (int t = 0; t < 400 && hanging == 0; ++t) {
    run.Tick();
    for (int i = 1; i <= game.childCount && hanging == 0; ++i)
      if (game.children[i].onRope == 1) hanging = i;
  }
  ASSERT_NE(hanging, 0) << "a child took hold of the rope";
  const Entity& child = game.children[hanging];
  const Entity& rope = game.ropes[1];
  for (int t = 0; t < 100; ++t)  // it climbs to its place under the hook
    run.Tick();

  // Lifted and carried to the right, slowly enough for the child to hold on, it rides along.
  const Single childY = child.y, heliY = game.helis[1].y;
  MoveTo(at.first, at.second - 40, 2);
  MoveTo(at.first + 60, at.second, 2);
  for (int t = 0; t < 30; ++t)
    run.Tick();
  EXPECT_EQ(child.onRope, 1);
  EXPECT_LT(game.helis[1].y, heliY - 20);
  EXPECT_LT(child.y, childY - 30) << "carried up with the helicopter";
  const Single hook = rope.y + 0.3f * rope.scale;
  EXPECT_GE(child.y, hook);
  EXPECT_LT(child.y, hook + 0.23f * child.scale * game.childCount) << "in its place under the hook";
  EXPECT_NEAR(child.x, rope.x - 0.18f * child.scale, 1) << "under the hook";

  Press(zarvel::kLeftButton);
  EXPECT_EQ(game.heldHeli, kNothingHeld);
  for (int i = 1; i <= game.childCount; ++i)
    EXPECT_LT(game.children[i].vx, 0) << "child " << i << " sent left";
  for (int t = 0; t < 1500 && !AtHome(game.helis[1]); ++t)
    run.Tick();
  EXPECT_TRUE(AtHome(game.helis[1])) << "flown home";
  EXPECT_EQ(child.onRope, 0);
  EXPECT_EQ(game.stockHeli, 4);
}

}  // namespace
