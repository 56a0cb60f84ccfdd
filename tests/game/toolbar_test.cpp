// The tool bar and the pad under a resting pointer: the tool under it lights up with its hint,
// a used-up tool's button goes dark, and an arrow of the pad steers every child.
#include <gtest/gtest.h>

#include "game/headless/headless_game.h"
#include "game/state/tool_bar.h"
#include "tests/game/shipped_game.h"

using namespace kelvane;

namespace {

class ToolBar : public kelvane_test::ShippedGame {
 protected:
  void SetUp() override {
    run.Start();
    run.Tick();
  }

  // The pointer rests at a place of the stage for two ticks: its hot-spot sprite follows it in
  // the children's steps, after the tool bar has looked.
  void RestAt(int x, int y) {
    game.pointerX = static_cast<Integer>(x);
    game.pointerY = static_cast<Integer>(y);
    run.Tick();
    run.Tick();
  }
};

TEST_F(ToolBar, TheToolUnderThePointerLightsUpWithItsHint) {
  // On the body of the helicopter at home, drawn at a quarter of its size.
  RestAt(toolbar::kHeliHome.x + 29, toolbar::kHeliHome.y + 14);
  EXPECT_EQ(game.helis[1].frame, 3) << "lit (2) by the tool bar, then the rotor turned once";
  EXPECT_EQ(form.Zarvel1.toolTip.get(), "ヘリ(定員５名)");

  RestAt(toolbar::kShoesButton.x + 26, toolbar::kShoesButton.y + 26);
  EXPECT_EQ(game.buttons[6].frame, kButtonPointedAt);
  RestAt(600, 400);
  EXPECT_EQ(game.buttons[6].frame, kButtonReady) << "the pointer gone, the button is ready";
}

TEST_F(ToolBar, AUsedUpToolsButtonGoesDarkOnceThePointerLeavesIt) {
  game.stockFlag = 0;
  RestAt(600, 400);
  EXPECT_EQ(game.buttons[2].frame, kButtonUsedUp);
  EXPECT_EQ(game.buttons[3].frame, kButtonReady);
}

// Resting on the pad's up arrow does what holding the up arrow key does.
TEST_F(ToolBar, ThePadsUpArrowUnderThePointerWalksEveryChildUp) {
  RestAt(toolbar::kPad.x + 26, toolbar::kPad.y + 8);
  EXPECT_EQ(game.padFrame, 8) << "the up arrow pressed";
  int steered = 0;
  for (int i = 1; i <= game.childCount; ++i) {
    const Entity& c = game.children[i];
    if (c.status != kStatusInPlay || c.contact == kContactEdge) continue;
    EXPECT_EQ(c.frameFirst, kStripPadUp) << "child " << i;
    ++steered;
  }
  EXPECT_GT(steered, 0);
}

}  // namespace
