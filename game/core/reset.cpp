// The internal reset: sets up a new game, or a new demo run, on the world the load handler built.
// Every per-game variable returns to its start value, the children start at fresh places, every
// tool goes back to its button, the apples hide until the next tick places them, and the tables
// follow a changed game level, cloning sprites only for children that were not there before.
// It leaves gameMode as its caller set it, and iChild at the last name record read.
#include "game/core/game.h"
#include "game/core/guard.h"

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
    Guarded([&] {
      Entity& apple = apples[i];
      apple.x = -5000;
      stage.ScaleSprite(apple.sprite, apple.scale);
      stage.MoveSprite(apple.sprite, apple.x, apple.y, apples[0].frame);
    });
  }
  // A lower level leaves the sprites of the children above it parked where they left the field;
  // only the table entries go.
  Guarded([&] {
    if (form.Slider2.value == childCount) return;
    childCount = deathCount = static_cast<Integer>(form.Slider2.value);
    ropeCount = 2;
    children.Resize(childCount);
    deaths.Resize(childCount);
    shadows.Resize(childCount);
    shadowCaps.Resize(childCount);
    ropes.Resize(2);
  });
  for (int i = 1; i <= flagCount; ++i) {
    Guarded([&] {
      flags[i].x = 67;
      flags[i].y = 38;
    });
  }
  auto laddersHome = [&] {
    for (int i = 1; i <= ladderCount; ++i) {
      Guarded([&] {
        Entity& ladder = ladders[i];
        const bool leftFacing = i <= ladderCount / 2;
        ladder.x = leftFacing ? 176 : 231;
        ladder.frame = leftFacing ? 0 : 1;
        ladder.status = 0;
      });
    }
  };
  laddersHome();
  Guarded([&] { StartClock(); });
  Guarded([&] {
    ropeCount = 2;
    SetStartValues();
    titleAFrame = 0;
  });
  Guarded([&] { PlaceStageControl(); });
  Guarded([&] {
    mainX = 0;
    mainY = 86;
    mainPicX = 0;
    mainPicY = 86;
    mainPicFrame = mainLineFrame = 0;
    mainPicScale = mainLineScale = 100;
    riverFrame = riverFlowFrame = pondFrame = 0;
    riverScale = riverFlowScale = pondScale = 100;
  });
  for (int i = 1; i <= appleCount; ++i)
    Guarded([&] { PlaceAppleAtHome(i); });
  for (int i = 1; i <= buttonCount; ++i)
    Guarded([&] { buttons[i].frame = 1; });
  Guarded([&] { buttons[1].frame = 1; });
  for (int i = 1; i <= flagCount; ++i) {
    Guarded([&] {
      flags[i].x = 67;
      flags[i].y = 38;
      flags[i].scale = DepthScale(flags[i].y, 30, 100);
    });
  }
  for (int i = 1; i <= ladderCount; ++i) {
    Guarded([&] {
      ladders[i].y = 36;
      ladders[i].scale = DepthScale(ladders[i].y, 30, 100);
    });
  }
  laddersHome();

  for (int i = 1; i <= childCount; ++i) {
    Guarded([&] {
      Single x = 0, y = 0;
      ChooseStartingPlace(x, y);
      Entity& child = children[i];
      child.x = x;
      child.y = y;
      if (i > prevChildCount) CloneChildSprites(i);
      SetChildOff(child);
      SetChildSpeedsAndStrip(child);
    });
  }
  for (int i = 1; i <= deathCount; ++i) {
    Guarded([&] { ReadyDeath(i, i > prevChildCount); });
  }
  for (int i = 1; i <= heliCount; ++i) {
    Guarded([&] {
      helis[i].x = 114;
      helis[i].y = 41;
    });
  }
  // A changed level gives the ropes new sprites, so that they are drawn over any new child; the
  // old rope sprites stay parked out of view.
  for (int i = 1; i <= ropeCount; ++i)
    Guarded([&] { stage.MoveSprite(ropes[i].sprite, -200, -200, ropes[i].frame); });
  for (int i = 1; i <= ropeCount; ++i) {
    Guarded([&] { ReadyRope(i, prevChildCount != childCount); });
  }
  for (int i = 1; i <= ufoCount; ++i) {
    Guarded([&] { PlaceUfo(ufos[i]); });
  }
  Guarded([&] { heldChild = heldLadder = heldHeli = heldFlag = -1; });
  Guarded([&] { form.pointerPicture = "Image2"; });
  Guarded([&] {
    form.lblStatus.left = 0;
    form.lblStatus.top = StageHeight() + 70;
    form.lblStatus.width = 200;
  });
  Guarded([&] {
    shoesBtnFrame = 2;
    shoesBtnX = 278;
    shoesBtnY = 31;
    handIconX = 14;
    handIconY = 38;
    handIconFrame = 0;
    scrollBtnX = 436;
    scrollBtnY = 31;
    padX = 357;
    padY = 31;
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
  Guarded([&] {
    form.Combo2.list.clear();
    form.Combo2.listIndex = -1;
    listSep = "位 ";
    ReadTopList();
  });
  Guarded([&] {
    form.Combo1.list.clear();
    form.Combo1.listIndex = -1;
    listSep = " ● ";
    ReadNameList();
  });
}

}  // namespace kelvane
