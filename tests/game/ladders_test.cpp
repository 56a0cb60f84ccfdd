// Ladders: a child walking into the foot of a left-facing ladder boards it and climbs, steps off
// at the top, and the ladders left on an empty button show used up; with the mouse, five left
// ladders are taken from their button and the sixth is refused, and a ladder under the resting
// pointer is taken as it faces.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "game/headless/headless_game.h"
#include "game/state/tool_bar.h"
#include "stage/control/events.h"
#include "tests/game/shipped_game.h"

using namespace kelvane;

namespace {

// Ladder 1 (left-facing) stands at (300, 300), where its scale is 30; child 1, at the scale of
// that depth, 30 too, is placed by its foot point, which lies 0.43 and 0.7 of its scale from its
// corner.
class Ladders : public kelvane_test::ShippedGame {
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

// A game started with the start button, played with the mouse alone. A ladder is taken only
// where its picture is painted, so the points that take one are found by the pointer's own test.
class LadderStock : public ::testing::Test {
 protected:
  using Point = std::pair<int16_t, int16_t>;

  void SetUp() override {
    run = std::make_unique<HeadlessGame>(KELVANE_BUILD_DATA, 3);
    run->Start();
    run->Tick();
    ASSERT_TRUE(run->Click("Command3"));
    for (int tick = 0; tick < 400 && G().gameMode != kModePlay; ++tick)
      run->Tick();
    ASSERT_EQ(G().gameMode, kModePlay);
  }
  Game& G() { return run->GetGame(); }

  // A point, as the mouse reports it, over tool button k and on ladder i, and over no other tool.
  // The pointer's hot spot lies 3 pixels left of and 2 below the reported point.
  std::optional<Point> OnLadderAtButton(Integer i, int k) {
    Game& g = G();
    const auto over = [&](const Table& tools, Integer count) {
      for (Integer j = 1; j <= count; ++j)
        if (g.stage.CollisionCheck(g.sprPointer, tools[j].sprite, true)) return true;
      return false;
    };
    const int left = toolbar::kButtonStep * k + toolbar::kButtonLeft;
    for (int y = toolbar::kButtonTop; y < toolbar::kButtonTop + 53; ++y) {
      for (int x = left; x < left + 53; ++x) {
        g.stage.MoveSprite(g.sprPointer, x - 3, y + 2, g.pointerFrame);
        if (g.stage.CollisionCheck(g.sprPointer, g.ladders[i].sprite, true) &&
            g.stage.CollisionCheck(g.sprPointer, g.buttons[k].sprite, false) &&
            !over(g.helis, g.heliCount) && !over(g.flags, g.flagCount))
          return Point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
      }
    }
    return std::nullopt;
  }

  // The pointer rests at a point for a few ticks, as a player's would before a click.
  void RestAt(Point at) {
    run->Mouse(MouseAction::Move, 0, at.first, at.second);
    for (int tick = 0; tick < 3; ++tick)
      run->Tick();
  }
  void ClickAt(Point at) {
    RestAt(at);
    run->Mouse(MouseAction::Down, zarvel::kLeftButton, at.first, at.second);
    run->Mouse(MouseAction::Up, zarvel::kLeftButton, at.first, at.second);
  }

  std::unique_ptr<HeadlessGame> run;
};

// Five left ladders taken from the button and put down on the field use up the stock; the
// ladder left on the button then shows used up, and a sixth click there takes nothing.
TEST_F(LadderStock, TheSixthLeftLadderIsRefused) {
  Game& g = G();
  EXPECT_EQ(g.stockLadderL, 5) << "a game starts with five left ladders";
  const std::optional<Point> home = OnLadderAtButton(1, 4);
  ASSERT_TRUE(home) << "no point of the left ladders on their button";
  for (Integer taken = 1; taken <= 5; ++taken) {
    SCOPED_TRACE(::testing::Message() << "ladder " << taken);
    ClickAt(*home);
    ASSERT_EQ(g.heldLadder, taken) << "the first ladder of the stack";
    EXPECT_EQ(g.stockLadderL, 5 - taken);
    // The button shows the ladder taken, and used up once the release finds the stock spent.
    EXPECT_EQ(g.buttons[4].frame, taken < 5 ? kButtonActive : kButtonUsedUp);
    // Put down in a row on the field, apart from each other and from the tool bar.
    ClickAt({static_cast<int16_t>(40 + 90 * taken), 250});
    EXPECT_EQ(g.heldLadder, kNothingHeld);
    EXPECT_GT(g.ladders[taken].y, 150) << "left on the field";
  }
  EXPECT_EQ(g.stockLadderL, 0);
  run->Tick();
  const Entity& last = g.ladders[6];
  EXPECT_EQ(last.frame, kLadderLeftUsedUp) << "the ladder on the empty button shows used up";

  ClickAt(*home);
  EXPECT_EQ(g.heldLadder, kNothingHeld) << "the sixth ladder is refused";
  EXPECT_EQ(g.heldHeli, kNothingHeld);
  EXPECT_EQ(g.heldFlag, kNothingHeld);
  EXPECT_EQ(g.stockLadderL, 0);
  run->Tick();
  EXPECT_EQ(last.frame, kLadderLeftUsedUp);
  EXPECT_EQ(last.x, toolbar::kLeftLadderHome.x);
  EXPECT_EQ(last.y, toolbar::kLeftLadderHome.y);
  for (Integer i = 1; i <= 5; ++i)
    EXPECT_EQ(g.ladders[i].frame, kLadderFacingLeft) << "ladder " << i << " on the field";
}

// The pointer resting on a stack of ladders at home leaves their facing alone: the click takes
// the first of the stack as it faces, paid from its own stock.
TEST_F(LadderStock, ALadderUnderTheRestingPointerIsTakenAsItFaces) {
  struct Case {
    const char* what;
    Integer ladder;
    int button;
    Integer facing;
    Integer Game::*stock;
    Integer Game::*otherStock;
  };
  const Case cases[] = {
      {"left", 1, 4, kLadderFacingLeft, &Game::stockLadderL, &Game::stockLadderR},
      {"right", 7, 5, kLadderFacingRight, &Game::stockLadderR, &Game::stockLadderL},
  };
  Game& g = G();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Point> home = OnLadderAtButton(c.ladder, c.button);
    ASSERT_TRUE(home);
    RestAt(*home);
    for (Integer i = c.ladder; i < c.ladder + 6; ++i)
      EXPECT_EQ(g.ladders[i].frame, c.facing) << "ladder " << i << " under the pointer";
    const Integer stock = g.*c.stock, otherStock = g.*c.otherStock;
    ClickAt(*home);
    ASSERT_EQ(g.heldLadder, c.ladder);
    EXPECT_EQ(g.ladders[c.ladder].frame, c.facing);
    EXPECT_EQ(g.*c.stock, stock - 1);
    EXPECT_EQ(g.*c.otherStock, otherStock);
    ClickAt({300, 250});  // put down on the field
    ASSERT_EQ(g.heldLadder, kNothingHeld);
  }
}

}  // namespace
