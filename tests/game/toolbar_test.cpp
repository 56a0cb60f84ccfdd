// The tool bar and the pad under a resting pointer: the tool under it lights up with its hint,
// a used-up tool's button goes dark, the scroll buttons' hint goes when the pointer does, and an
// arrow of the pad steers every child.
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

// The hint of the scroll buttons lasts only while the pointer rests on them, whatever message the
// information board shows meanwhile: a child on a rope, an earthquake or a cry for help keeps the
// board from showing the hint, and must not keep the hint on the stage either.
TEST_F(ToolBar, TheScrollButtonsHintLeavesTheStageWithThePointer) {
  const struct {
    const char* board;
    void (*set)(Game&);
  } kBoards[] = {
      {"the hint itself", [](Game&) {}},
      {"children on a rope", [](Game& g) { g.onRopeCount = 1; }},
      {"an earthquake", [](Game& g) { g.quakeShift = 2; }},
      {"a cry for help", [](Game& g) { g.helpAge = 0; }},
  };
  for (const auto& board : kBoards) {
    SCOPED_TRACE(board.board);
    const auto restAt = [&](int x, int y) {
      game.pointerX = static_cast<Integer>(x);
      game.pointerY = static_cast<Integer>(y);
      for (int tick = 0; tick < 2; ++tick) {
        board.set(game);  // read by the board at the start of the tick
        run.Tick();
      }
    };
    restAt(toolbar::kScrollButtons.x + 80, toolbar::kScrollButtons.y + 26);
    EXPECT_EQ(form.Zarvel1.toolTip.get(), "ＺとＸキーも使えます");
    restAt(620, 60);  // the empty sky right of the scroll buttons
    EXPECT_EQ(form.Zarvel1.toolTip.get(), "") << "the pointer has left the scroll buttons";
  }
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
