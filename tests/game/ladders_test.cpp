// Ladders: a child walking into the foot of a left-facing ladder boards it and climbs, steps off
// at the top, and the ladders left on an empty button show used up.
#include <gtest/gtest.h>

#include "game/headless/headless_game.h"
#include "game/state/tool_bar.h"

using namespace kelvane;

namespace {

// Ladder 1 (left-facing) stands at (300, 300), where its scale is 30; child 1, at the scale of
// that depth, 30 too, is placed by its foot point, which lies 0.43 and 0.7 of its scale from its
// corner.
class Ladders : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Start();
    game.iChild = 1;
    game.iLadder = 1;
    Ladder().x = 300;
    Ladder().y = 300;
    game.LadderScale();
    Child().scale = 30;
    Child().floorY = Child().ladderFootY = 0;
    Child().ladderState = 0;
    Child().hazard = kHazardNone;
    Child().home = 0;
    Child().contact = 3;
    SetStrip(kStripWalkRight);
  }

  void PutFootAt(float fx, float fy) {
    Child().x = fx - 0.43f * Child().scale;
    Child().y = fy - 0.7f * Child().scale;
  }
  void SetStrip(Integer first) {
    Child().frameFirst = first;
    Child().frameLast = static_cast<Integer>(first + 15);
    Child().frame = first;
  }
  // One tick's ladder decision for the child: its states cleared, the rules, then the speeds.
  void Climb() {
    Child().ladderState = 0;
    Child().ladderFootY = 0;
    game.左右はしご();
    if (Child().ladderState != 0) game.LadderSpeeds();
  }

  HeadlessGame run{KELVANE_BUILD_DATA, 3};
  Game& game = run.GetGame();
  // Made by the start-up.
  Entity& Child() { return game.children[1]; }
  Entity& Ladder() { return game.ladders[1]; }
};

TEST_F(Ladders, AChildWalkingIntoTheFootBoardsAndClimbsUpToTheRight) {
  ASSERT_EQ(Ladder().scale, 30);
  Child().vx = 0.5f;
  Child().vy = 0;
  PutFootAt(313.4f, 346);  // in the foot band, the child's x at the ladder's
  Climb();
  EXPECT_EQ(Child().ladderState, 11);
  EXPECT_EQ(Child().floorY, 344) << "bound to the ladder's foot level, 300 + 1.46 x 30";
  EXPECT_EQ(Child().ladderFootY, 344);
  EXPECT_FLOAT_EQ(Child().vx, 0.017f * 30);
  EXPECT_FLOAT_EQ(Child().vy, -0.025f * 30);
  Climb();  // now moving up: the climbing strip
  EXPECT_EQ(Child().frameFirst, kStripClimbLeftLadder);
  EXPECT_EQ(Child().ladderState, 11);
}

TEST_F(Ladders, AtTheTopAChildStepsOffToTheRight) {
  SetStrip(kStripClimbLeftLadder);
  Child().floorY = 344;
  Child().vx = 0.51f;
  Child().vy = -0.75f;
  PutFootAt(338, 302);  // in the top band
  Climb();
  EXPECT_EQ(Child().ladderState, 12);
  EXPECT_EQ(Child().frameFirst, kStripWalkRight);
  EXPECT_FLOAT_EQ(Child().vx, 0.014f * 30);
  EXPECT_FLOAT_EQ(Child().vy, 0);
}

TEST_F(Ladders, AChildInTheHandOrAtHomeNeverClimbs) {
  Child().vx = 0.5f;
  PutFootAt(313.4f, 346);
  for (int which = 0; which < 2; ++which) {
    game.heldChild = which == 0 ? 1 : kNothingHeld;
    Child().home = which == 1 ? 1 : 0;
    Climb();
    EXPECT_EQ(Child().ladderState, 0) << (which == 0 ? "in the hand" : "at home");
  }
}

TEST_F(Ladders, TheLaddersLeftOnAnEmptyButtonShowUsedUp) {
  game.stockLadderL = 0;
  Ladder().x = toolbar::kLeftLadderHome.x;
  Ladder().y = toolbar::kLeftLadderHome.y;
  game.LadderScale();
  Climb();
  EXPECT_EQ(Ladder().frame, kLadderLeftUsedUp);
  game.ladders[2].x = 400;  // one already on the field keeps working
  game.iLadder = 2;
  game.LadderScale();
  Climb();
  EXPECT_EQ(game.ladders[2].frame, kLadderFacingLeft);
}

}  // namespace
