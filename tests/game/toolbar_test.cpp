// The tool bar and the pad under a resting pointer: the tool under it lights up with its hint,
// a used-up tool's button goes dark, the scroll buttons' hint goes when the pointer does, an
// arrow of the pad steers every child, and the tool bar is drawn over the field.
#include <gtest/gtest.h>

#include <algorithm>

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

// The tool bar is drawn over the field: a higher sprite index is drawn later, on top. The tools
// at home, or in the hand, are drawn over the buttons, and a ladder out in the field under the
// children, who climb in front of it; the children, on the rope of a helicopter carried high or
// added by a higher level at the end of the drawing order, stay under the buttons, and so does a
// helicopter let go in the field.
TEST_F(ToolBar, TheToolBarIsDrawnOverTheField) {
  const auto expectLayers = [&](const char* when) {
    SCOPED_TRACE(when);
    Integer lowestButton = 0x7fff, highestButton = 0;
    for (int k = 1; k <= 6; ++k) {
      lowestButton = std::min(lowestButton, game.buttons[k].sprite);
      highestButton = std::max(highestButton, game.buttons[k].sprite);
    }
    for (int i = 1; i <= game.childCount; ++i) {
      EXPECT_LT(game.children[i].sprite, lowestButton) << "child " << i;
      EXPECT_LT(game.shadows[i].sprite, lowestButton) << "shadow " << i;
      EXPECT_LT(game.deaths[i].sprite, lowestButton) << "death " << i;
    }
    EXPECT_LT(game.ufos[1].sprite, lowestButton);
    const struct {
      const char* name;
      Table& table;
      int count;
      toolbar::Place home, otherHome;
    } kTools[] = {
        {"flag", game.flags, game.flagCount, toolbar::kFlagHome, toolbar::kFlagHome},
        {"ladder", game.ladders, game.ladderCount, toolbar::kLeftLadderHome,
         toolbar::kRightLadderHome},
        {"helicopter", game.helis, game.heliCount, toolbar::kHeliHome, toolbar::kHeliHome},
        {"rope", game.ropes, game.ropeCount, toolbar::kHeliHome, toolbar::kHeliHome}};
    for (const auto& tool : kTools)
      for (int i = 1; i <= tool.count; ++i) {
        const Entity& t = tool.table[i];
        // A rope hangs under its helicopter, and is at home with it.
        const Entity& placed = &tool.table == &game.ropes ? game.helis[i] : t;
        const bool held = (&tool.table == &game.ropes || &tool.table == &game.helis)
                              ? i == game.heldHeli
                              : i == (&tool.table == &game.flags ? game.heldFlag : game.heldLadder);
        const bool atHome = held || (placed.x == tool.home.x && placed.y == tool.home.y) ||
                            (placed.x == tool.otherHome.x && placed.y == tool.otherHome.y);
        if (atHome)
          EXPECT_GT(t.sprite, highestButton) << tool.name << " " << i << " at home";
        else
          EXPECT_LT(t.sprite, lowestButton) << tool.name << " " << i << " in the field";
      }
    for (int i = 1; i <= game.ladderCount; ++i) {
      if (game.ladders[i].y <= toolbar::kLeftLadderHome.y) continue;
      for (int c = 1; c <= game.childCount; ++c)
        EXPECT_LT(game.ladders[i].sprite, game.children[c].sprite) << "ladder " << i;
    }
    EXPECT_GT(game.sprPad, highestButton);
    EXPECT_GT(game.sprScrollBtn, highestButton);
    EXPECT_GT(game.sprVeil, highestButton);
  };
  expectLayers("after start-up");

  // A helicopter carried high over the tool bar with a child on its rope, and a ladder in the
  // field.
  game.helis[1].x = 150;
  game.helis[1].y = 20;
  game.heldHeli = 1;
  game.ladders[1].x = 300;
  game.ladders[1].y = 300;
  run.Tick();
  run.Tick();
  expectLayers("a helicopter held and a ladder out");
  EXPECT_GT(game.helis[1].sprite, game.buttons[6].sprite) << "the helicopter in the hand";

  game.heldHeli = kNothingHeld;  // let go where it is
  run.Tick();
  expectLayers("a helicopter let go in the field");
  EXPECT_LT(game.helis[1].sprite, game.buttons[1].sprite);

  game.form.Slider2.value = 5;
  game.Command2_Click();
  run.Tick();
  ASSERT_EQ(game.childCount, 5);
  expectLayers("after a reset that added two children");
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
