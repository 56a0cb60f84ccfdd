// Child motion in a tiny world made by the test: landing, falling to a floor level, walking off
// ledges, and a tick that goes on past a failing statement.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/headless/headless_game.h"
#include "tests/game/tiny_world.h"

using namespace kelvane;
using kelvane_test::Area;
using kelvane_test::TinyWorld;

namespace {

// The landscape's floor: rows 300..461, stage rows 387..548.
const Area kFloor{0, 300, 2688, 462};

class Motion : public kelvane_test::TinyWorldGame {};

TEST_F(Motion, ALandingFasterThanThreeTenthsOfTheScaleKills) {
  Build({{kFloor}, {}});
  struct Case {
    float y;
    float extra;  // above the limit
    Integer status;
  };
  // At y 460 the scale is 100, at y 400 it is 67.
  const Case cases[] = {{460, 0, 1}, {460, 0.01f, -1}, {460, -1, 1},
                        {400, 0, 1}, {400, 0.01f, -1}, {400, -1, 1}};
  for (const Case& c : cases) {
    PutChild(300, c.y, 0);
    const Single limit = static_cast<Single>(0.3 * Child().scale);
    Child().fallSpeed = limit + c.extra;
    run->Tick();
    EXPECT_EQ(Child().status, c.status) << "y " << c.y << ", fall speed " << limit + c.extra;
    EXPECT_EQ(Child().fallSpeed, 0) << "landed";
    EXPECT_EQ(Child().contact, 3);
    Child().status = 1;
  }
}

TEST_F(Motion, AFallToAFloorLevelKillsAboveTwoTenthsOfTheScale) {
  Build({{kFloor}, {}});
  // At y 460 (scale 100) the feet are at 530; the floor level lies just below them. One tick
  // adds 4 to the fall speed and lands.
  struct Case {
    Single speedBefore;
    Integer status;
  };
  const Case cases[] = {{16, 1}, {15.5f, 1}, {16.5f, -1}};
  for (const Case& c : cases) {
    PutChild(300, 460, 3);
    Child().floorY = 531;
    Child().fallSpeed = c.speedBefore;
    run->Tick();
    EXPECT_EQ(Child().status, c.status) << "landing at " << c.speedBefore + 4;
    EXPECT_EQ(Child().floorY, 0);
    EXPECT_EQ(Child().fallSpeed, 0);
    Child().status = 1;
  }
}

// Walks the child right off the end of a ledge and follows it until it lands.
struct Fall {
  bool fell = false;
  bool landed = false;
  Integer status = 1;
  Single fastest = 0;
};

TEST_F(Motion, WalkingOffALowStepSurvivesAndOffAHighLedgeKills) {
  struct Case {
    Area ledge;
    float y;  // where the child stands on it
    Integer status;
    const char* what;
  };
  const Case cases[] = {
      {{0, 280, 400, 300}, 345, 1, "a step of about 17 pixels"},
      {{0, 100, 400, 110}, 170, -1, "a ledge 200 pixels up"},
  };
  for (const Case& c : cases) {
    Build({{kFloor, c.ledge}, {}});
    // Neither the UFO's beam nor an earthquake holds the child up.
    ASSERT_TRUE(G().UserClick("Check1"));
    ASSERT_TRUE(G().UserClick("Check2"));
    PutChild(380, c.y, 3);
    Fall fall;
    for (int tick = 0; tick < 300 && !fall.landed; ++tick) {
      run->Tick();
      const Entity& child = Child();
      fall.fastest = std::max(fall.fastest, child.fallSpeed);
      if (child.contact == 0) fall.fell = true;
      if (fall.fell && child.contact > 0 && child.fallSpeed == 0) fall.landed = true;
      fall.status = child.status;
    }
    EXPECT_TRUE(fall.fell) << c.what;
    EXPECT_TRUE(fall.landed) << c.what;
    EXPECT_EQ(fall.status, c.status) << c.what << ", fastest " << fall.fastest;
    EXPECT_GT(Child().y, c.y + 10) << c.what << ": down on the floor";
  }
}

// A child falling onto open ground lands at every size: its shadow, hidden while it falls, still
// finds the ground, on a ledge where the child is drawn small, and on the floor at the bottom of
// the stage, where it is drawn at full size.
TEST_F(Motion, AFallingChildLandsAtEverySize) {
  struct Case {
    const char* what;
    Area ground;
    float y;        // where the fall starts
    bool fullSize;  // while it falls and at the landing
  };
  const Case cases[] = {
      {"on a ledge", {150, 353, 450, 363}, 300, false},                // stage rows 440..449
      {"on the floor at the bottom", {0, 450, 2688, 462}, 456, true},  // stage rows 537..548
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build({{c.ground}, {}});
    // Neither the UFO's beam nor an earthquake holds the child up.
    ASSERT_TRUE(G().UserClick("Check1"));
    ASSERT_TRUE(G().UserClick("Check2"));
    PutChild(300, c.y, kContactAir);
    Child().fallSpeed = 1;
    bool landed = false;
    for (int tick = 0; tick < 100 && !landed; ++tick) {
      run->Tick();
      landed = Child().contact != kContactAir && Child().fallSpeed == 0;
      if (c.fullSize) {
        EXPECT_EQ(Child().scale, 100) << "tick " << tick;
      }
    }
    EXPECT_TRUE(landed) << "at y " << Child().y << ", falling " << Child().fallSpeed;
    EXPECT_EQ(Child().scale == 100, c.fullSize) << "scale " << Child().scale;
    EXPECT_LT(Child().y, 476) << "never below the stage and put back";
  }
}

TEST_F(Motion, TheTickSkipsAFailingStatementAndGoesOn) {
  Build({{kFloor}, {}});
  PutChild(300, 460, 3);
  Entity& far = G().children[2];
  far.x = 1e9f;  // no 16-bit stage position: its sprite calls fail
  const Single before = G().children[3].x;
  const Integer frameBefore = G().goalFrame;
  run->Tick();
  EXPECT_NE(G().children[3].x, before) << "the next child still moved";
  EXPECT_NE(G().goalFrame, frameBefore) << "the scenery still animated";
  EXPECT_NE(Child().x, 300) << "the first child moved too";
}

TEST_F(Motion, WithSpeedZeroNothingMovesButTheTickRuns) {
  Build({{kFloor}, {}});
  G().speed = 0;
  const Single x = Child().x, y = Child().y;
  const Single survivors = G().survivors;
  const Integer waterTick = G().waterTick;
  run->Tick();
  EXPECT_EQ(Child().x, x);
  EXPECT_EQ(Child().y, y);
  EXPECT_EQ(G().survivors, survivors) << "kept from the last running tick";
  EXPECT_EQ(G().waterTick, waterTick);
  EXPECT_EQ(G().stage.Fps(), 50) << "the stage keeps the rate of the last running tick";
}

TEST_F(Motion, AChildBelowTheStageIsPutBackWhileInPlay) {
  Build({{}, {}});  // no ground at all
  PutChild(300, 470, 0);
  Child().fallSpeed = 200;
  run->Tick();
  EXPECT_NEAR(Child().y, 550 - 74, 1.5) << "put back, then a step in depth";
  EXPECT_EQ(Child().status, 1);
}

TEST_F(Motion, AChildLostFarToTheLeftComesBackAtMinus100) {
  Build({{kFloor}, {}});
  PutChild(-200, 460, 3);  // scrollX is 11: more than 150 left of the landscape's start
  Child().vx = -2;
  run->Tick();
  EXPECT_EQ(Child().x, -100);
}

}  // namespace
