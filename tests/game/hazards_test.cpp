// The water and the castle in tiny worlds: a child carried off by the river shrinks until it is
// lost, the pond, the sea, the wave and the waterfall take a child at once and only the first of
// them counts, nothing takes a child that a tool or the hand holds, jumping onto the river at an
// edge is fatal, and a child is home at the castle only once it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/headless/headless_game.h"
#include "tests/game/tiny_world.h"

using namespace kelvane;
using kelvane_test::Area;
using kelvane_test::TinyWorld;

namespace {

// Open ground over the whole landscape below its row 200 (stage rows 287..548).
const Area kGround{0, 200, 2688, 462};
// Each water over its whole picture; the wave reaches below the sea.
const Area kRiver{175, 266, 496, 464};
const Area kRiverFlow{285, 364, 394, 464};
const Area kSea{805, 308, 1536, 442};
const Area kWave{982, 398, 1387, 459};
const Area kFall{1775, 263, 1912, 463};
const Area kPond{2202, 283, 2366, 312};

TinyWorld AllWaters() {
  TinyWorld world{{kGround}, {}};
  world.river = {kRiver};
  world.sea = {kSea};
  world.wave = {kWave};
  world.fall = {kFall};
  world.pond = {kPond};
  return world;
}

class Hazards : public kelvane_test::TinyWorldGame {};

// Where a child's shadow lies in each water of AllWaters, on open ground.
struct Spot {
  const char* water;
  float x, y;
  Integer code;
};
const Spot kSpots[] = {
    {"river", 300, 400, kHazardRiver}, {"pond", 2250, 350, kHazardPond},
    {"sea", 850, 400, kHazardSea},     {"sea over the wave", 1100, 450, kHazardSea},
    {"wave", 1100, 470, kHazardWave},  {"waterfall", 1800, 400, kHazardFall},
};

TEST_F(Hazards, EachWaterTakesAChildWithItsCodeAndOnlyTheFirstCounts) {
  Build(AllWaters());
  for (const Spot& spot : kSpots) {
    PutChild(spot.x, spot.y, kContactGround);
    const Single scale = Child().scale;
    run->Tick();
    EXPECT_EQ(Child().hazard, spot.code) << spot.water;
    if (spot.code == kHazardRiver) {
      EXPECT_EQ(Child().status, kStatusInPlay) << "the river carries the child off";
      EXPECT_EQ(Child().vx, 0);
    } else {
      EXPECT_EQ(Child().status, kStatusLeaving) << spot.water;
      EXPECT_EQ(Child().fallSpeed, 0) << spot.water;
      EXPECT_EQ(G().deaths[1].scale, Child().scale) << spot.water << ": dies at its size there";
      EXPECT_NEAR(Child().scale, scale, 1) << spot.water;
    }
  }
}

// A child falling over still water is lost in it at every size, its shadow hidden while it falls:
// drawn small over the sea, and at full size over the sea and the wave low on the stage.
TEST_F(Hazards, StillWaterTakesAFallingChildAtEverySize) {
  TinyWorld world{{}, {}};  // no ground: the child falls into the water, not onto its bed
  world.sea = {kSea};
  world.wave = {kWave};
  Build(world);
  const Spot spots[] = {{"sea, the child drawn small", 850, 400, kHazardSea},
                        {"sea, the child at full size", 850, 456, kHazardSea},
                        {"wave, the child at full size", 1100, 470, kHazardWave}};
  for (const Spot& spot : spots) {
    PutChild(spot.x, spot.y, kContactAir);
    Child().fallSpeed = 1;
    run->Tick();
    EXPECT_EQ(G().shadows[1].frame, kShadowHidden)
        << spot.water << ": falls with its shadow hidden";
    EXPECT_EQ(Child().status, kStatusLeaving) << spot.water;
    EXPECT_EQ(Child().hazard, spot.code) << spot.water;
  }
}

TEST_F(Hazards, AChildOutOfReachCrossesEveryWaterUnharmed) {
  Build(AllWaters());
  struct Hold {
    const char* what;
    void (*apply)(Game& g, Entity& c);
  };
  const Hold holds[] = {
      {"on a ladder", [](Game&, Entity& c) { c.ladderState = 11; }},
      {"carried by a ladder", [](Game&, Entity& c) { c.ladderFootY = 1; }},
      {"falling to a floor level",
       [](Game&, Entity& c) { c.floorY = ToInteger(c.y + 0.7f * c.scale + 50); }},
      {"on a rope", [](Game&, Entity& c) { c.onRope = 1; }},
      {"in the hand", [](Game& g, Entity&) { g.heldChild = 1; }},
      {"in the UFO's beam", [](Game&, Entity& c) { c.abducted = 1; }},
  };
  for (const Hold& hold : holds)
    for (const Spot& spot : kSpots) {
      PutChild(spot.x, spot.y, kContactGround);
      hold.apply(G(), Child());
      run->Tick();
      EXPECT_EQ(Child().status, kStatusInPlay) << hold.what << " over the " << spot.water;
      EXPECT_EQ(Child().hazard, kHazardNone) << hold.what << " over the " << spot.water;
    }
}

// A child that walks into the river drifts: 5 % smaller every tick, until it is lost on the
// current once smaller than 35 %, below the stage, or anywhere once smaller than 10 %. The death
// picture keeps the size the river left.
TEST_F(Hazards, TheRiverCarriesAChildOffShrinkingUntilItIsLost) {
  struct Case {
    const char* what;
    bool current;  // the river's current lies under the child
    float y;
    float lostFrom, lostBelow;  // the scale it is lost at
    bool belowStage;
  };
  const Case cases[] = {
      {"far away, on the plain river", false, 340, 9.5f, 10, false},
      {"near, on the current", true, 430, 33.25f, 35, false},
      {"at the front, falling off the stage", false, 480, 35, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TinyWorld world{{kGround}, {}};
    world.river = {kRiver};
    if (c.current) world.riverFlow = {kRiverFlow};
    Build(world);
    PutChild(300, c.y, kContactGround);
    Single scale = Child().scale;
    Single y = Child().y;
    int ticks = 0;
    for (; ticks < 100 && Child().status == kStatusInPlay; ++ticks) {
      y = Child().y;
      run->Tick();
      ASSERT_EQ(Child().hazard, kHazardRiver);
      EXPECT_FLOAT_EQ(Child().scale, scale * 0.95f) << "tick " << ticks;
      scale = Child().scale;
      if (Child().status == kStatusInPlay) {
        EXPECT_EQ(Child().frameFirst, kStripFall);
        EXPECT_GT(Child().fallSpeed, 0);
      }
    }
    ASSERT_EQ(Child().status, kStatusLeaving) << "after " << ticks << " ticks";
    EXPECT_GE(Child().scale, c.lostFrom);
    EXPECT_LT(Child().scale, c.lostBelow);
    EXPECT_EQ(Child().fallSpeed, 0);
    EXPECT_EQ(G().deaths[1].scale, Child().scale);
    EXPECT_EQ(G().deaths[1].frame, 1) << "the death began on the same tick";
    // The child's own sprite leaves at once; the death picture stands where it was lost.
    const Single lostAt = G().deaths[1].y + Child().scale / 1.2f;
    EXPECT_GT(lostAt, y);
    EXPECT_EQ(lostAt > 550, c.belowStage);
  }
}

// Out of the river and smaller than 15 %, a drifting child leaves the stage downstream.
TEST_F(Hazards, ASmallChildDriftingOutOfTheRiverLeavesTheStage) {
  struct Case {
    const char* what;
    Area river;
    bool leaves;
  };
  // The child's head point is at landscape row 344, its feet at 353.
  const Case cases[] = {{"its head still over the river", {175, 300, 496, 464}, false},
                        {"its head out of the river", {175, 350, 496, 464}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TinyWorld world{{kGround}, {}};
    world.river = {c.river};
    Build(world);
    PutChild(300, 430, kContactGround);
    Child().hazard = kHazardRiver;
    Child().scale = 15.5f;
    run->Tick();
    EXPECT_LT(Child().scale, 15);
    EXPECT_EQ(Child().status, kStatusInPlay);
    EXPECT_EQ(Child().x == kParkedX, c.leaves) << Child().x;
  }
}

// With the jump shoes on, landing on the river at a ground line or an edge is fatal at once; on
// open ground the child bounces on.
TEST_F(Hazards, JumpingOntoTheRiverAtAnEdgeIsFatal) {
  struct Case {
    const char* what;
    bool ground, line;
    Integer status;
  };
  const Case cases[] = {
      {"a ground line", false, true, kStatusLeaving},
      {"an edge", true, true, kStatusLeaving},
      {"open ground", true, false, kStatusInPlay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TinyWorld world;
    if (c.ground) world.ground = {kGround};
    if (c.line) world.lines = {kGround};
    world.river = {kRiver};
    Build(world);
    PutChild(300, 400, kContactGround);
    G().jumpAllOn = 1;
    run->Tick();
    EXPECT_EQ(Child().status, c.status);
    EXPECT_EQ(Child().hazard, kHazardNone) << "a jumping child does not drift";
  }
}

// A child falling past the castle is home once it stands; with the jump shoes on it is not.
TEST_F(Hazards, AChildIsHomeAtTheCastleOnlyWhenItStands) {
  TinyWorld world{{kGround, {2560, 140, 2688, 462}}, {}};
  world.castle = {{2604, 83, 2664, 149}};
  world.children = true;
  Build(world);
  struct Case {
    const char* what;
    Integer jumpAllOn;
    Integer home;
  };
  const Case cases[] = {{"walking", 0, 1}, {"with the jump shoes on", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Above the castle's ground (stage row 227), the sprite over the castle (rows 170..236).
    PutChild(2610, 195, kContactAir);
    G().jumpAllOn = c.jumpAllOn;
    int fallingTicks = 0;
    for (int tick = 0; tick < 40; ++tick) {
      run->Tick();
      ASSERT_EQ(Child().status, kStatusInPlay);
      if (Child().fallSpeed != 0) {
        ++fallingTicks;
        EXPECT_EQ(Child().home, 0) << "falling, tick " << tick;
      }
      if (Child().home == 1) break;
    }
    EXPECT_GT(fallingTicks, 0) << "it fell over the castle first";
    EXPECT_EQ(Child().home, c.home);
  }
}

}  // namespace
