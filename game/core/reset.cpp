// The internal reset: sets up a new game, or a new demo run, on the world the load handler built.
// Every per-game variable returns to its start value, the children start at fresh places, every
// tool goes back to its button, the apples hide until the next tick places them, and the tables
// follow a changed game level, cloning sprites only for children that were not there before.
// It leaves gameMode as its caller set it, and iChild at the last child.
#include "game/core/game.h"
#include "game/records/list_entries.h"

namespace kelvane {

void Game::Command2_Click() {
  Guarded([&] { form.Text3.SetText("インフォメーションボード"); });
  Guarded([&] { dayPhase = kPhaseDawn; });
  Guarded([&] { Command13_Click(); });
  Guarded([&] { form.focus = "Command3"; });
  Guarded([&] { PlaceStageControl(); });
  Guarded([&] { Option3_Click(); });
  Guarded([&] { form.SelectOption("Option3"); });
  Guarded([&] { ColourInfoBoxes(); });
  Guarded([&] {
    prevChildCount = childCount;
    prevAppleCount = appleCount;
  });
  // The apples leave the stage until the next tick puts them back on their trees.
  for (int i = 1; i <= appleCount; ++i) {
    Guarded([&] { apples[i].x = kParkedX; });
    Guarded([&] { stage.ScaleSprite(apples[i].sprite, apples[i].scale); });
    Guarded([&] { stage.MoveSprite(apples[i].sprite, apples[i].x, apples[i].y, apples[0].frame); });
  }
  // A lower level leaves the sprites of the children above it parked where they left the field;
  // only the table entries go.
  Guarded([&] {
    if (form.Slider2.value == childCount) return;
    childCount = deathCount = static_cast<Integer>(form.Slider2.value);
    ropeCount = kRopes;
    for (Table* table : {&children, &deaths, &shadows, &shadowCaps})
      table->Resize(childCount);
    ropes.Resize(ropeCount);
  });
  for (int i = 1; i <= flagCount; ++i) {
    Guarded([&] {
      flags[i].x = toolbar::kFlagHome.x;
      flags[i].y = toolbar::kFlagHome.y;
    });
  }
  for (int i = 1; i <= ladderCount; ++i)
    Guarded([&] { PutLadderHome(i); });
  Guarded([&] { StartClock(); });
  Guarded([&] { ropeCount = kRopes; });
  Guarded([&] { SetStartValues(); });
  Guarded([&] { titleAFrame = 0; });
  Guarded([&] { PlaceStageControl(); });
  Guarded([&] {
    mainX = 0;
    mainY = layout::kLandscapeTop;
    mainPicX = 0;
    mainPicY = layout::kLandscapeTop;
    mainPicFrame = mainLineFrame = 0;
    mainPicScale = mainLineScale = 100;
    riverFrame = riverFlowFrame = pondFrame = 0;
    riverScale = riverFlowScale = pondScale = 100;
  });
  for (int i = 1; i <= appleCount; ++i)
    Guarded([&] { PlaceAppleAtHome(i); });
  for (int i = 1; i <= buttonCount; ++i)
    Guarded([&] { buttons[i].frame = kButtonReady; });
  Guarded([&] { buttons[1].frame = kButtonReady; });
  for (int i = 1; i <= flagCount; ++i) {
    Guarded([&] {
      flags[i].x = toolbar::kFlagHome.x;
      flags[i].y = toolbar::kFlagHome.y;
    });
    Guarded([&] { flags[i].scale = DepthScale(flags[i].y, 30, 100); });
  }
  for (int i = 1; i <= ladderCount; ++i) {
    Guarded([&] { ladders[i].y = toolbar::kLeftLadderHome.y; });
    Guarded([&] { ladders[i].scale = DepthScale(ladders[i].y, 30, 100); });
  }
  for (int i = 1; i <= ladderCount; ++i)
    Guarded([&] { PutLadderHome(i); });

  for (int i = 1; i <= childCount; ++i) {
    Guarded([&] { ChooseStartingPlace(children[i].x, children[i].y); });
    // A child beyond the previous level gets its sprites, and a head point as at start-up.
    Guarded([&] {
      if (i > prevChildCount) CloneChildSprites(i);
    });
    Guarded([&] {
      if (i <= prevChildCount) return;
      shadowCaps[i].scale = 100;
      shadowCaps[i].frame = 0;
    });
    Guarded([&] { SetChildOff(children[i]); });
    Guarded([&] { SetChildSpeedsAndStrip(children[i]); });
  }
  for (int i = 1; i <= deathCount; ++i)
    Guarded([&] { ReadyDeath(i, i > prevChildCount); });
  for (int i = 1; i <= heliCount; ++i) {
    Guarded([&] {
      helis[i].x = toolbar::kHeliHome.x;
      helis[i].y = toolbar::kHeliHome.y;
    });
  }
  // A changed level gives the ropes new sprites, so that they are drawn over any new child; the
  // old rope sprites stay parked out of view.
  for (int i = 1; i <= ropeCount; ++i)
    Guarded([&] { stage.MoveSprite(ropes[i].sprite, -200, -200, ropes[i].frame); });
  for (int i = 1; i <= ropeCount; ++i)
    Guarded([&] { ReadyRope(i, prevChildCount != childCount); });
  for (int i = 1; i <= ufoCount; ++i)
    Guarded([&] { PlaceUfo(ufos[i]); });
  Guarded([&] { HoldNothing(); });
  Guarded([&] { form.pointerPicture = "Image2"; });
  Guarded([&] {
    form.lblStatus.left = 0;
    form.lblStatus.top = StageHeight() + 70;
    form.lblStatus.width = 200;
  });
  Guarded([&] {
    shoesBtnFrame = 2;
    shoesBtnX = toolbar::kShoesButton.x;
    shoesBtnY = toolbar::kShoesButton.y;
    handIconX = toolbar::kHandIcon.x;
    handIconY = toolbar::kHandIcon.y;
    handIconFrame = 0;
    scrollBtnX = toolbar::kScrollButtons.x;
    scrollBtnY = toolbar::kScrollButtons.y;
    padX = toolbar::kPad.x;
    padY = toolbar::kPad.y;
  });
  // The opening plays again in the demo once it has run out.
  Guarded([&] {
    if (!(titleBX > 610 && gameMode == kModeDemo)) return;
    titleAX = 300;
    titleAY = 140;
    titleAScale = 0;
    titleAFrame = 0;
    titleBX = 40;
    titleBY = 560;
    stage.ScaleSprite(sprTitleA, 0);
    stage.MoveSprite(sprTitleA, 300, 140, 0);
    stage.MoveSprite(sprTitleB, 40, 560, titleBFrame);
  });
  Guarded([&] {
    veilX = veilY = 0;
    veilFrame = 0;
  });
  // Children and ropes cloned for a higher level came at the end of the drawing order.
  Guarded([&] { KeepToolBarOnTop(); });
  Guarded([&] { form.Combo2.ClearList(); });
  Guarded([&] { form.Combo2.listIndex = -1; });
  Guarded([&] { listSep = kTopListSep; });
  Guarded([&] { ReadTopList(); });
  Guarded([&] { form.Combo1.ClearList(); });
  Guarded([&] { form.Combo1.listIndex = -1; });
  Guarded([&] { nameListIndex = -1; });
  Guarded([&] { listSep = kInPlayMark; });
  Guarded([&] { ReadNameList(); });
  // A caller looping over the children with iChild (the start button's sending-off loop) stops
  // after the reset, whatever the names file held.
  Guarded([&] { iChild = childCount; });
}

}  // namespace kelvane
