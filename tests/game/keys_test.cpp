// The keyboard and the pause: the arrows steer every child, Esc pauses once however long it is
// held, Z and X scroll the view and blink at the ends, and the pause button.
#include <gtest/gtest.h>

#include <cmath>

#include "game/headless/headless_game.h"
#include "tests/game/shipped_game.h"

using namespace kelvane;

namespace {

constexpr int kLeft = 37, kEsc = 27, kKeyX = 88;

class Keys : public kelvane_test::ShippedGame {
 protected:
  void SetUp() override {
    run.Start();
    run.Tick();
  }
};

// Held, the left arrow turns every child that is free to the pad's strip and walks it left at
// 0.05 of its scale a tick; a child hanging on a rope (or on a ladder, or at home) ignores it.
TEST_F(Keys, TheLeftArrowWalksEveryFreeChildLeft) {
  game.children[2].onRope = 1;  // hanging on a rope: not steered
  run.Key(kLeft, true);
  run.Tick();
  run.Tick();
  for (int i = 1; i <= game.childCount; ++i) {
    const Entity& c = game.children[i];
    if (i == 2) {
      EXPECT_NE(c.frameFirst, kStripPadLeft) << "child 2 hangs on a rope";
    } else if (c.status == kStatusInPlay && c.contact != kContactEdge) {
      EXPECT_EQ(c.frameFirst, kStripPadLeft) << "child " << i;
      EXPECT_FLOAT_EQ(c.vx, -0.05f * c.scale) << "child " << i;
    }
  }
  EXPECT_EQ(game.padFrame, 6) << "the pad shows its left arrow pressed";
}

// A held Esc pauses once; let go, the button says "再開" in green; pressed again, the game goes
// on.
TEST_F(Keys, EscPausesOnceAndResumesOnTheNextPress) {
  run.Key(kEsc, true);
  for (int i = 0; i < 5; ++i)
    run.Tick();
  EXPECT_EQ(game.speed, 0);
  EXPECT_NE(game.pauseElapsedMs, 0);
  EXPECT_EQ(form.Command5.Text(), "停止") << "the caption waits for the key to be let go";
  run.Key(kEsc, false);
  run.Tick();
  EXPECT_EQ(form.Command5.Text(), "再開");
  EXPECT_EQ(form.Command5.backColor, Color{0x0080FF80});
  run.Key(kEsc, true);
  run.Tick();
  run.Key(kEsc, false);
  run.Tick();
  EXPECT_EQ(game.speed, form.Slider1.value);
  EXPECT_EQ(game.pauseElapsedMs, 0);
  EXPECT_EQ(form.Command5.Text(), "停止");
}

// The pause button pauses a running game and resumes a paused one.
TEST_F(Keys, ThePauseButtonPausesAndResumes) {
  ASSERT_TRUE(run.Click("Command5"));
  EXPECT_EQ(game.speed, 0);
  EXPECT_EQ(form.Command5.Text(), "再開");
  ASSERT_TRUE(run.Click("Command5"));
  EXPECT_EQ(game.speed, form.Slider1.value);
  EXPECT_EQ(form.Command5.Text(), "停止");
}

// X scrolls forward, and what stands in the landscape moves with it; at the goal end the view
// stays and the forward half blinks.
TEST_F(Keys, XScrollsForwardAndBlinksAtTheGoal) {
  Entity& standing = game.ladders[1];  // a ladder laid on the field
  standing.x = 300;
  standing.y = 200;
  const Single home = game.ladders[2].x;  // one waiting on the tool bar
  const Integer before = game.scrollX;
  run.Key(kKeyX, true);
  run.Tick();
  EXPECT_EQ(game.scrollX, before + 2);
  EXPECT_EQ(game.scrollBtnFrame, 2);
  EXPECT_FLOAT_EQ(standing.x, 298);
  EXPECT_FLOAT_EQ(game.ladders[2].x, home);
  EXPECT_EQ(form.Zarvel1.toolTip.get(), "ＺとＸキーも使えます") << "the board shows it next";

  game.scrollX = game.scrollMax;
  std::vector<Integer> frames;
  for (int i = 0; i < 4; ++i) {
    run.Tick();
    frames.push_back(game.scrollBtnFrame);
  }
  EXPECT_EQ(game.scrollX, 2016);
  EXPECT_EQ(frames, (std::vector<Integer>{0, 4, 0, 4})) << "from the scrolling frame 2: 0, 4, 0...";
}

}  // namespace
