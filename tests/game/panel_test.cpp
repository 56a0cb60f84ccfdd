// The settings panel during play: the game speed while paused, and the three bonus options,
// which a game locks after its first 30 seconds and the demo frees again.
#include <gtest/gtest.h>

#include "game/headless/headless_game.h"
#include "tests/game/shipped_game.h"

using namespace kelvane;

namespace {

class Panel : public kelvane_test::ShippedGame {
 protected:
  void SetUp() override {
    run.Start();
    run.Tick();
  }
};

// Paused, the speed slider moves without resuming the game; resuming, by the pause button or by
// Esc, takes the slider's value, and the stage's frame rate follows.
TEST_F(Panel, TheSpeedSliderWaitsWhilePausedAndResumingTakesIt) {
  constexpr int kEsc = 27;
  for (const bool byEsc : {false, true}) {
    SCOPED_TRACE(byEsc ? "resumed by Esc" : "resumed by the pause button");
    ASSERT_TRUE(run.Click("Command5"));
    ASSERT_EQ(game.speed, 0);
    const int value = byEsc ? 30 : 20;
    ASSERT_TRUE(run.Set("Slider1", value));
    const Long paused = game.elapsedMs;
    const Single x = game.children[1].x;
    for (int tick = 0; tick < 3; ++tick)
      run.Tick();
    EXPECT_EQ(game.speed, 0) << "still paused";
    EXPECT_EQ(game.elapsedMs, paused) << "the clock stands";
    EXPECT_EQ(game.children[1].x, x) << "the world stands";
    if (byEsc) {
      run.Key(kEsc, true);
      run.Tick();  // the key poll resumes the game
      run.Key(kEsc, false);
    } else {
      ASSERT_TRUE(run.Click("Command5"));
    }
    EXPECT_EQ(game.speed, value);
    run.Tick();
    EXPECT_EQ(run.Control().GetStage().GetFps(), value);
    EXPECT_EQ(form.Command5.Text(), "停止");
    EXPECT_NE(game.children[1].x, x) << "the world moves again";
  }
}

// The three options can be changed in the demo and in a game's first 30 seconds; after that the
// tick greys them out, and clicks on them are refused, until the game ends.
TEST_F(Panel, TheOptionsAreLockedAfterThirtySecondsOfAGameAndFreeInTheDemo) {
  auto usable = [&] { return form.Check1.enabled && form.Check2.enabled && form.Check3.enabled; };
  auto locked = [&] {
    return !form.Check1.enabled && !form.Check2.enabled && !form.Check3.enabled;
  };
  TickAt(45000);
  EXPECT_TRUE(usable()) << "in the demo, whatever the clock";

  ASSERT_TRUE(run.Click("Command3"));
  for (int tick = 0; tick < 400 && game.gameMode != kModePlay; ++tick)
    run.Tick();
  ASSERT_EQ(game.gameMode, kModePlay);
  TickAt(30000);
  EXPECT_TRUE(usable()) << "the game's first 30 seconds";
  TickAt(31000);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(run.Click("Check1"));
  EXPECT_EQ(form.Check1.value, 1);

  // Every child lost, and No to the question: back in the demo the options are free again.
  for (int i = 1; i <= game.childCount; ++i)
    game.children[i].status = kStatusLeaving;
  run.Answer(MessageAnswer::No);
  for (int tick = 0; tick < 400 && game.gameMode != kModeDemo; ++tick)
    run.Tick();
  ASSERT_EQ(game.gameMode, kModeDemo);
  run.Tick();
  EXPECT_TRUE(usable());
  EXPECT_TRUE(run.Click("Check1"));
  EXPECT_EQ(form.Check1.value, 0);
}

}  // namespace
