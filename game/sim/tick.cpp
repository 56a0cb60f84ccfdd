// The frame tick: the stage's Timer event, the one place where the game advances. It places the
// landscape, lets the panels and the clock update, and while the game runs (speed > 0) moves every
// child and tool; then it moves the scroll-button sprite, redraws the stage and decides in the
// mode step whether the demo or game has ended. Every statement is guarded: one that fails is
// skipped and the tick goes on.
#include "game/core/game.h"
#include "game/core/text.h"

namespace kelvane {

namespace {

// The save button's two colours while a top-10 name waits to be saved.
constexpr Color kSaveBlue = Rgb(128, 128, 255);
constexpr Color kSaveRed = Rgb(255, 128, 128);

}  // namespace

void Game::Zarvel1_Timer() {
  ++m_ticks;
  Guarded([&] { TopTenEntryGuard(); });
  PlaceLandscape();
  Guarded([&] { 表示(); });
  Guarded([&] { スタートタイマー(); });
  Guarded([&] {
    if (speed <= 0) return;
    speed = static_cast<Integer>(form.Slider1.value);
    stage.SetFps(speed);
  });
  Guarded([&] { readKeys(); });
  Guarded([&] { オープニング(); });
  if (speed > 0) {
    Guarded([&] { HeliSound(); });
    Guarded([&] { ツールメニューボタン大(); });
    Guarded([&] {
      survivors = 0;
      abductedCount = childrenHome = onRopeCount = 0;
    });
    // The loop's end is taken once, as it starts; procedures may move iChild. The helicopters,
    // ropes and flags are moved for every child and ladder: the stage is sent their places when
    // it is next called, not each time.
    const int last = childCount;
    stage.HoldMoves();
    for (iChild = 1; iChild <= last; iChild = static_cast<Integer>(iChild + 1))
      ChildStep();
    Guarded([&] { stage.ReleaseMoves(); });
    Guarded([&] { OptionLock(); });
    Guarded([&] { ApplePass(); });
    Guarded([&] { SceneryAnimation(); });
    Guarded([&] { 左右スクロールボタン小(); });
    Guarded([&] { DayPhases(); });
    Guarded([&] { Earthquake(); });
  }
  Guarded([&] { stage.MoveSprite(sprScrollBtn, scrollBtnX, scrollBtnY, scrollBtnFrame); });
  // A tool taken from the tool bar, or back at home, changes layer.
  Guarded([&] { KeepToolBarOnTop(); });
  Guarded([&] { stage.UpdateStage(); });
  Guarded([&] { ModeStep(); });
}

// While a top-10 name is typed the world halts; a long name makes the save button blink.
void Game::TopTenEntryGuard() {
  if (gameMode == kModeNameEntry && CharCount(form.Combo2.Text()) < 16) {
    form.Combo2.selLength = CharCount(form.Combo2.Text());
    speed = 0;
  } else if (gameMode == kModeNameEntry && speed == 0) {
    form.Command14.backColor = form.Command14.backColor == kSaveBlue ? kSaveRed : kSaveBlue;
  } else {
    form.Command14.backColor = kSaveBlue;
  }
}

// The landscape's base point follows the view and the earthquake's shake; the hazards and the
// castle sit at fixed offsets from it. Only the values change here; the sprites move later.
void Game::PlaceLandscape() {
  Guarded([&] { mainX = ToInteger(-scrollX); });
  Guarded([&] { mainY = ToInteger(shakeY + layout::kLandscapeTop); });
  Guarded([&] { mainPicX = mainX; });
  Guarded([&] { mainPicY = mainY; });
  auto place = [&](Integer& x, Integer& y, layout::Place on) {
    Guarded([&] { x = ToInteger(mainX + on.x); });
    Guarded([&] { y = ToInteger(mainY + on.y); });
  };
  place(riverX, riverY, layout::kRiver);
  place(riverFlowX, riverFlowY, layout::kRiverFlow);
  place(seaX, seaY, layout::kSea);
  place(waveX, waveY, layout::kWave);
  place(fallX, fallY, layout::kFall);
  place(pondX, pondY, layout::kPond);
  place(goalX, goalY, layout::kCastle);
}

// A helicopter away from home can be heard.
void Game::HeliSound() {
  if (helis[1].y != toolbar::kHeliHome.y || helis[2].y != toolbar::kHeliHome.y) PlaySound(sndHeli);
}

// The three bonus options can be changed in the demo and in the first 30 seconds of a game.
void Game::OptionLock() {
  const bool locked = gameMode != kModeDemo && gameMode != kModeBackToDemo && elapsedMs > 30000;
  form.Check1.enabled = form.Check2.enabled = form.Check3.enabled = !locked;
}

// One child: counted, turned, moved, drawn, tested against hazards, apples and every tool.
void Game::ChildStep() {
  CountChild();
  Guarded([&] { SignalLamps(); });
  Guarded([&] { HandHoldClock(); });
  Guarded([&] { RandomTurn(); });
  Guarded([&] {
    const Entity& child = children[iChild];
    if (child.status == kStatusInPlay) abductedCount = ToInteger(abductedCount + child.abducted);
  });
  Guarded([&] { NameListMark(); });
  Guarded([&] {
    if (iChild == childCount) CloudDrift();
  });
  ChildMotion();
  MoveChildSprites();
  ChildShadow();
  Guarded([&] { NameMarker(); });
  Guarded([&] { NoHandNotice(); });
  Guarded([&] { HoverName(); });
  Guarded([&] { HazardsAndGoal(); });
  Guarded([&] { ApplePickUp(); });
  Guarded([&] {
    Entity& child = children[iChild];
    child.ladderState = 0;
    child.ladderFootY = 0;
  });
  LadderPass();
  Guarded([&] { 一斉行動操作ボタン中(); });
}

void Game::CountChild() {
  Guarded([&] {
    const Entity& child = children[iChild];
    if ((child.status == kStatusInPlay || child.status == kStatusLeaving) && child.home == 0)
      survivors += 1;
  });
  Guarded([&] {
    if (children[iChild].home != 1) return;
    survivors += 1;
    childrenHome = ToInteger(childrenHome + 1);
  });
  Guarded([&] { onRopeCount = ToInteger(onRopeCount + children[iChild].onRope); });
}

// The child's sprite, then the sprites every child step hands over again: the pointer's hot
// spot, the jump-shoes button, the hand icon, the veil, the cloud and the background.
void Game::MoveChildSprites() {
  Guarded([&] {
    const Entity& child = children[iChild];
    stage.MoveSprite(child.sprite, child.x, child.y, child.frame);
  });
  Guarded([&] {
    const Entity& child = children[iChild];
    stage.ScaleSprite(child.sprite, child.scale);
  });
  Guarded([&] { stage.MoveSprite(sprPointer, pointerX, pointerY, pointerFrame); });
  Guarded([&] { stage.MoveSprite(sprShoesBtn, shoesBtnX, shoesBtnY, shoesBtnFrame); });
  Guarded([&] { stage.MoveSprite(sprHandIcon, handIconX, handIconY, handIconFrame); });
  Guarded([&] { stage.MoveSprite(sprVeil, veilX, veilY, veilFrame); });
  Guarded([&] { stage.MoveSprite(sprCloud, cloudX, cloudY, 0); });
  Guarded([&] { stage.MoveBackground(scrollX, shakeY); });
}

// Every ladder, with the helicopters, ropes, flags, the UFO and the death step nested in it.
void Game::LadderPass() {
  const int last = ladderCount;
  bool repeatable = false;
  for (iLadder = 1; iLadder <= last; iLadder = static_cast<Integer>(iLadder + 1)) {
    Guarded([&] { LadderScale(); });
    Guarded([&] { 左右はしご(); });
    ToolPasses(repeatable);
    Guarded([&] { UfoPass(); });
    Guarded([&] { キャラクタ死亡(); });
  }
}

// A pass that changed nothing, run on the same state, changes nothing again: then it is left out.
// The last child's last ladder always runs them, since that is when the rotors and flags turn.
void Game::ToolPasses(bool& repeatable) {
  const bool turning = iChild == childCount && iLadder == ladderCount;
  if (repeatable && skipRepeatedToolPasses && !turning && m_toolPassState.Unchanged(*this)) return;
  m_toolPassState.Take(*this);
  Guarded([&] { HelicopterPass(); });
  Guarded([&] { FlagPass(); });
  repeatable = m_toolPassState.Unchanged(*this);
}

}  // namespace kelvane
