// The pointer on the stage: the hand grabs a child and lets it go to the pressed side or after
// three seconds, the no-hand notice, the pad under a right press, and the jump shoes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/headless/headless_game.h"
#include "game/state/tool_bar.h"
#include "stage/control/events.h"
#include "tests/game/shipped_game.h"

using namespace kelvane;

namespace {

using Point = std::pair<int16_t, int16_t>;

class Pointer : public kelvane_test::ShippedGame {
 protected:
  void SetUp() override {
    run.Start();
    for (int i = 0; i < 5; ++i)
      run.Tick();
  }

  // The stage point on the body of child i, as the mouse reports it: the hot spot lies 3 pixels
  // left of and 2 below the reported point.
  Point OnChild(int i) {
    const Entity& c = game.children[i];
    return {static_cast<int16_t>(c.x + 0.2f * c.scale + 3),
            static_cast<int16_t>(c.y + 0.4f * c.scale - 2)};
  }

  // A point, as the mouse reports it, whose hot spot lies on the painted pixels of a tool in
  // `tools` and on no tool of another kind.
  std::optional<Point> OnTool(Table& tools, Integer count) {
    const auto over = [&](Table& kind, Integer n) {
      for (Integer j = 1; j <= n; ++j)
        if (game.stage.CollisionCheck(game.sprPointer, kind[j].sprite, true)) return true;
      return false;
    };
    const Entity& tool = tools[1];
    for (int y = static_cast<int>(tool.y); y < tool.y + 60; ++y) {
      for (int x = static_cast<int>(tool.x); x < tool.x + 80; ++x) {
        game.stage.MoveSprite(game.sprPointer, x - 3, y + 2, game.pointerFrame);
        const int kinds = over(game.helis, game.heliCount) + over(game.ladders, game.ladderCount) +
                          over(game.flags, game.flagCount);
        if (kinds == 1 && over(tools, count))
          return Point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
      }
    }
    return std::nullopt;
  }

  // The pointer moved to a point, a tick for its hot spot to follow, and a press there.
  void PressAt(Point at, int16_t button = zarvel::kLeftButton) {
    run.Mouse(MouseAction::Move, 0, at.first, at.second);
    run.Tick();
    run.Mouse(MouseAction::Down, button, at.first, at.second);
    run.Mouse(MouseAction::Up, button, at.first, at.second);
  }
};

// With one hand left a click grabs a child; the next click on a child finds none and says so,
// leaving the child as it was.
TEST_F(Pointer, TheLastHandGrabsAndTheNextClickShowsTheNotice) {
  game.stockHand = 1;
  PressAt(OnChild(1));
  ASSERT_EQ(game.heldChild, 1);
  EXPECT_EQ(game.stockHand, 0);
  EXPECT_EQ(game.children[1].frameFirst, kStripFall);
  PressAt(OnChild(1), zarvel::kRightButton);  // lets it go, walking right
  EXPECT_EQ(game.heldChild, kNothingHeld);
  EXPECT_FLOAT_EQ(game.children[1].vx, 0.02f * game.children[1].scale);
  EXPECT_EQ(game.children[1].frameFirst, kStripWalkRight);

  run.Tick();
  const Entity before = game.children[2];
  PressAt(OnChild(2));
  EXPECT_EQ(game.noHandNotice, 1);
  run.Tick();
  EXPECT_EQ(game.heldChild, kNothingHeld) << "nothing held once the notice shows";
  EXPECT_TRUE(form.Text24.visible);
  EXPECT_EQ(form.Text24.Text(), "手の残りがありません りんごを３個食べてね");
  EXPECT_EQ(game.children[2].status, before.status);
  for (int i = 0; i < 60; ++i)
    run.Tick();
  EXPECT_FALSE(form.Text24.visible) << "taken down after a second";
  EXPECT_EQ(game.noHandNotice, 0);
}

// What the hand or the pointer takes stays exactly under the pointer: moved to the point where
// it was taken, it stays where it was; moved on, it follows the pointer pixel for pixel.
TEST_F(Pointer, WhatIsTakenStaysUnderThePointer) {
  struct Case {
    const char* what;
    Table& table;
    Integer count;
    Integer& held;
  };
  const Case cases[] = {{"a child", game.children, game.childCount, game.heldChild},
                        {"a helicopter", game.helis, game.heliCount, game.heldHeli},
                        {"a ladder", game.ladders, game.ladderCount, game.heldLadder},
                        {"a flag", game.flags, game.flagCount, game.heldFlag}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool child = &c.table == &game.children;
    const std::optional<Point> at = child ? OnChild(1) : OnTool(c.table, c.count);
    ASSERT_TRUE(at) << "no point on it";
    if (child) {
      PressAt(*at);
    } else {  // pressed at once, before a tick turns the rotor or lights the tool
      run.Mouse(MouseAction::Move, 0, at->first, at->second);
      run.Mouse(MouseAction::Down, zarvel::kLeftButton, at->first, at->second);
      run.Mouse(MouseAction::Up, zarvel::kLeftButton, at->first, at->second);
    }
    ASSERT_NE(c.held, kNothingHeld) << "taken";
    const Entity& taken = c.table[c.held];
    const Single x = taken.x, y = taken.y;
    run.Mouse(MouseAction::Move, 0, at->first, at->second);
    EXPECT_FLOAT_EQ(taken.x, x) << "the first move, where it was taken";
    EXPECT_FLOAT_EQ(taken.y, y) << "the first move, where it was taken";
    const Point on{static_cast<int16_t>(at->first + 20), static_cast<int16_t>(at->second + 30)};
    run.Mouse(MouseAction::Move, 0, on.first, on.second);
    EXPECT_FLOAT_EQ(taken.x, x + 20);
    EXPECT_FLOAT_EQ(taken.y, y + 30);
    PressAt(on);  // let go
    ASSERT_EQ(c.held, kNothingHeld);
  }
}

// A click with no hand left on a child that is not in play, such as one leaving the field,
// holds nothing: the next tick finds nothing held, and three seconds later nothing is let go and
// the child walks nowhere.
TEST_F(Pointer, AClickWithNoHandLeftOnALeavingChildHoldsNothing) {
  game.stockHand = 0;
  const Point at = OnChild(2);
  run.Mouse(MouseAction::Move, 0, at.first, at.second);
  run.Tick();
  Entity& child = game.children[2];
  child.status = kStatusLeaving;  // sent off the field, its death not begun
  run.Mouse(MouseAction::Down, zarvel::kLeftButton, at.first, at.second);
  run.Mouse(MouseAction::Up, zarvel::kLeftButton, at.first, at.second);
  EXPECT_EQ(game.noHandNotice, 1) << "the click found the child";
  run.Tick();
  EXPECT_EQ(game.heldChild, kNothingHeld);
  for (int i = 0; i < 200; ++i)
    run.Tick();
  EXPECT_EQ(game.heldChild, kNothingHeld);
  EXPECT_NE(child.frameFirst, kStripWalkLeft) << "not let go as if held";
  EXPECT_NE(child.frameFirst, kStripWalkRight) << "not let go as if held";
}

// The stage's press handler attempts every statement: one that fails is skipped and noted, and
// the handler goes on. A right press on free ground far out to the left, where the pad cannot
// go, shows the pressed pointer and moves the pad only down; the release and the ticks go on.
TEST_F(Pointer, APressSkipsAFailingStatementAndGoesOn) {
  const uint64_t before = game.failures.Total();
  EXPECT_NO_THROW(run.Mouse(MouseAction::Down, zarvel::kRightButton, -32768, 300));
  ASSERT_EQ(game.failures.Total(), before + 1);
  const SkippedStatement& skipped = game.failures.Recent().back();
  EXPECT_NE(skipped.procedure.find("Zarvel1_MouseDown"), std::string::npos) << skipped.procedure;
  EXPECT_EQ(skipped.reason, "overflow");
  EXPECT_EQ(form.pointerPicture.get(), "Image3");
  EXPECT_EQ(game.padX, toolbar::kPad.x);
  EXPECT_EQ(game.padY, 300 - 26);
  run.Mouse(MouseAction::Up, zarvel::kRightButton, -32768, 300);
  EXPECT_EQ(form.pointerPicture.get(), "Image4");
  run.Tick();
}

// The same world on a machine whose tick count has run a while: the hold clock reads its ages on
// that count, which may wrap while a child is held, turning negative as a signed Long halfway
// and back to 0 at its end.
class PointerOnTheClock : public Pointer, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    run.Platform().Advance(GetParam());
    Pointer::SetUp();
  }
};

INSTANTIATE_TEST_SUITE_P(Starts, PointerOnTheClock,
                         ::testing::Values(0u, (1u << 31) - 1500, 0xFFFFFFFFu - 1500));

// A child carried for three seconds is let go by itself; meanwhile the tooltip counts down.
TEST_P(PointerOnTheClock, AChildHeldForThreeSecondsIsLetGo) {
  PressAt(OnChild(1));
  ASSERT_EQ(game.heldChild, 1);
  std::vector<std::string> countdown;
  int ticks = 0;
  while (game.heldChild != kNothingHeld && ticks < 500) {
    run.Tick();
    ++ticks;
    const std::string tip = form.Zarvel1.toolTip.get();
    if (game.heldChild != kNothingHeld && (countdown.empty() || countdown.back() != tip))
      countdown.push_back(tip);
  }
  EXPECT_EQ(game.heldChild, kNothingHeld);
  EXPECT_EQ(countdown, (std::vector<std::string>{"残り3秒", "残り2秒", "残り1秒", "残り0秒"}));
  EXPECT_GE(ticks, 150) << "three seconds at 50 frames a second";
  EXPECT_LE(ticks, 152);
  EXPECT_NE(game.children[1].frameFirst, kStripFall) << "it walks off to a side";
}

// A right press on free ground brings the pad under the pointer; dragging out of it to the left
// steers every child left; the release sends the pad home.
TEST_F(Pointer, ARightPressBringsThePadAndADragSteers) {
  run.Mouse(MouseAction::Move, 0, 600, 500);
  run.Tick();
  run.Mouse(MouseAction::Down, zarvel::kRightButton, 600, 500);
  EXPECT_EQ(game.padX, 574);
  EXPECT_EQ(game.padY, 474);
  run.Mouse(MouseAction::Move, zarvel::kRightButton, 560, 500);
  EXPECT_EQ(game.padDir, 1);
  run.Tick();
  run.Tick();
  int steered = 0;
  for (int i = 1; i <= game.childCount; ++i) {
    const Entity& c = game.children[i];
    if (c.status != kStatusInPlay || c.contact == kContactEdge) continue;
    EXPECT_EQ(c.frameFirst, kStripPadLeft) << "child " << i;
    EXPECT_FLOAT_EQ(c.vx, -0.05f * c.scale) << "child " << i;
    ++steered;
  }
  EXPECT_GT(steered, 0);
  run.Mouse(MouseAction::Up, zarvel::kRightButton, 560, 500);
  EXPECT_EQ(game.padX, toolbar::kPad.x);
  EXPECT_EQ(game.padY, toolbar::kPad.y);
}

// The jump shoes: a press starts the jumping and costs a pair; the next stops it at no cost.
TEST_F(Pointer, TheJumpShoesStartAndStop) {
  const std::pair<int16_t, int16_t> shoes{toolbar::kShoesButton.x + 29,
                                          toolbar::kShoesButton.y + 24};
  PressAt(shoes);
  EXPECT_EQ(game.jumpAllOn, 1);
  EXPECT_EQ(game.stockShoes, 4);
  EXPECT_EQ(game.shoesBtnFrame, 1) << "started with the left button";
  PressAt(shoes, zarvel::kRightButton);
  EXPECT_EQ(game.jumpAllOn, 0);
  EXPECT_EQ(game.stockShoes, 4);
  EXPECT_EQ(game.shoesBtnFrame, 2) << "stopped with the right button";
}

// A ladder on the field, drawn at less than full size, is taken by its painted rails and rungs,
// not by the gaps between them. Ladder 1 stands at (300, 350), where its scale is 41; its picture
// rises to the right, the left rail from (5, 144) to (79, 6) of the frame, the right rail 38 to 32
// pixels further right, a rung every tenth of the way.
TEST_F(Pointer, ALadderOnTheFieldIsTakenByItsRailsNotByItsGaps) {
  Entity& ladder = game.ladders[1];
  ladder.x = 300;
  ladder.y = 350;
  run.Tick();  // the ladder pass places and scales its sprite
  ASSERT_EQ(static_cast<int>(ladder.scale + 0.5f), 41);
  const auto onLadder = [&](float fx, float fy) {  // a frame point, as the mouse reports it
    return std::pair<int16_t, int16_t>{static_cast<int16_t>(300 + fx * 0.41f + 3),
                                       static_cast<int16_t>(350 + fy * 0.41f - 2)};
  };
  PressAt(onLadder(63, 68));  // between the rails, halfway between two rungs
  EXPECT_EQ(game.heldLadder, kNothingHeld) << "taken by a gap";
  PressAt(onLadder(42, 75));  // on the left rail
  EXPECT_EQ(game.heldLadder, 1) << "not taken by its rail";
}

}  // namespace
