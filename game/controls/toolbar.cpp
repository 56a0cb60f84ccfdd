// The tool bar, the all-together pad and keys, the scroll buttons, the keyboard poll and the
// pause button.
// Procedures whose rules are not built yet do nothing.
#include <cstdlib>

#include "game/core/game.h"

namespace kelvane {

namespace {

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kKeyZ = 90, kKeyX = 88, kEsc = 27;
constexpr Color kPauseGreen = 0x0080FF80;  // "再開": the game is paused
constexpr Color kRunOrange = 0x0080C0FF;   // "停止": the game runs

}  // namespace

// The first key held, in the order of the pad's directions, then Z, X and Esc; Esc toggles the
// pause. The caption of the pause button catches up only in a poll with no key held, and each
// toggle needs the caption of the other state: so a held Esc toggles the pause once.
Integer Game::readKeys() {
  const struct {
    int key, keypad, code;
  } kKeys[] = {{kLeft, 0x64, kLeft}, {kRight, 0x66, kRight}, {kUp, 0x68, kUp},
               {kDown, 0x62, kDown}, {kKeyZ, 0, kKeyZ},      {kKeyX, 0, kKeyX}};
  for (const auto& k : kKeys)
    if (platform.GetAsyncKeyState(k.key) || (k.keypad && platform.GetAsyncKeyState(k.keypad)))
      return static_cast<Integer>(k.code);
  if (platform.GetAsyncKeyState(kEsc)) {
    if (pauseElapsedMs == 0 && form.Command5.Text() == "停止" && speed != 0) {
      StopClock();
      speed = 0;
    } else if (speed == 0 && form.Command5.Text() == "再開" && pauseElapsedMs != 0) {
      pauseElapsedMs = 0;
      speed = static_cast<Integer>(form.Slider1.value);
    }
    return kEsc;
  }
  if (pauseElapsedMs != 0 && speed == 0 && form.Command5.Text() == "停止")
    ShowPauseButton(true);
  else if (pauseElapsedMs == 0 && speed != 0 && form.Command5.Text() == "再開")
    ShowPauseButton(false);
  return 0;
}

// The pause button: pressed, it pauses a running game or resumes a paused one.
void Game::Command5_MouseDown() {
  form.pointerPicture = "Image1";
  if (pauseElapsedMs != 0) {
    pauseElapsedMs = 0;
    speed = static_cast<Integer>(form.Slider1.value);
    ShowPauseButton(false);
  } else {
    StopClock();
    speed = 0;
    ShowPauseButton(true);
  }
}

// The pause button offers to resume (green) while paused, and to pause otherwise.
void Game::ShowPauseButton(bool paused) {
  form.Command5.SetText(paused ? "再開" : "停止");
  form.Command5.backColor = paused ? kPauseGreen : kRunOrange;
}

// The frame step: a game the player has paused runs one frame as if it ran, and is paused again
// where that frame left it. Its clock moves on by the time since the frame before, as it would
// have. A world halted for anything else (a top-10 name being typed, the end of a game being
// asked about) or running takes no step; nor is the pause put back when the frame has ended the
// game or started another.
bool Game::StepFrame() {
  const bool pausedByPlayer = pauseElapsedMs != 0 && speed == 0 && form.Command5.Text() == "再開";
  if (!pausedByPlayer || gameMode == kModeEndDialog || gameMode == kModeNameEntry) return false;
  const Integer mode = gameMode;
  pauseElapsedMs = 0;
  speed = static_cast<Integer>(form.Slider1.value);
  Zarvel1_Timer();
  if (gameMode != mode) return true;
  StopClock();
  speed = 0;
  ShowPauseButton(true);
  return true;
}

void Game::Command5_MouseUp() {
  form.pointerPicture = "Image2";
}

// A tool button's tool is used up: its stock is spent, and for the hand and the shoes the picture
// on the button says so.
bool Game::ButtonUsedUp(Integer k) const {
  switch (k) {
    case 1:
      return stockHand < 1 && (handIconFrame == 4 || handIconFrame == 5);
    case 2:
      return stockFlag == 0;
    case 3:
      return stockHeli == 0;
    case 4:
      return stockLadderL == 0;
    case 5:
      return stockLadderR == 0;
    default:
      return stockShoes == 0 && (shoesBtnFrame == 4 || shoesBtnFrame == 5);
  }
}

// The tool bar, once a running tick: each button's look tells whether its tool can be taken,
// lights the tool under the pointer, and shows a hint; a used-up tool's button goes dark once the
// pointer leaves it.
void Game::ツールメニューボタン大() {
  // A flag or helicopter under the pointer lights up while nothing is held; otherwise the one at
  // home shows it can be taken while any are left.
  const auto lightTools = [&](Table& tools, Integer count, Integer held, Integer stock,
                              toolbar::Place home, const char* hint) {
    for (Integer i = 1; i <= count; i = static_cast<Integer>(i + 1)) {
      Entity& tool = tools[i];
      if (!stage.CollisionCheck(sprPointer, tool.sprite, true)) continue;
      if (held == kNothingHeld && tool.frame != 8) {
        tool.frame = 2;
        form.Zarvel1.toolTip = hint;
      } else if (tool.x == home.x && tool.y == home.y && stock != 0) {
        tool.frame = 1;
      }
    }
  };
  for (iButton = 1; iButton <= 6; iButton = static_cast<Integer>(iButton + 1)) {
    Entity& button = buttons[iButton];
    if (stage.CollisionCheck(sprPointer, button.sprite, false)) {
      switch (iButton) {
        case 1:
          if (stage.CollisionCheck(sprPointer, sprHandIcon, false)) {
            if (stockHand > 0 && button.frame != kButtonActive) {
              button.frame = kButtonPointedAt;
              form.Zarvel1.toolTip = "緊急手段用として大事に使って下さい";
            }
          } else if (stockHand > 0 && button.frame != kButtonActive) {
            button.frame = kButtonReady;
          }
          break;
        case 2:
          lightTools(flags, flagCount, heldFlag, stockFlag, toolbar::kFlagHome,
                     "子供たちを集合させるのに使います。空に置くとなくなります");
          break;
        case 3:
          lightTools(helis, heliCount, heldHeli, stockHeli, toolbar::kHeliHome, "ヘリ(定員５名)");
          break;
        case 4:
        case 5:
          // A ladder's frame is its facing and whether it is used up, and a press takes only
          // one that faces left or right: lit with another frame, a ladder at home would be
          // refused or change its facing. Ladders keep their frame under the pointer.
          break;
        case 6:
          if (stockShoes != 0 && jumpAllOn == 0)
            button.frame = stage.CollisionCheck(sprPointer, sprShoesBtn, false) ? kButtonPointedAt
                                                                                : kButtonReady;
          break;
        default:
          break;
      }
    } else {
      if (ButtonUsedUp(iButton))
        button.frame = kButtonUsedUp;
      else if (iButton == 1 && stockHand >= 1 && button.frame == kButtonActive)
        button.frame = kButtonActive;           // the hand stays active
      else if (iButton != 6 || jumpAllOn != 1)  // the active shoes button keeps its frame
        button.frame = kButtonReady;
    }
    stage.MoveSprite(button.sprite, button.x, button.y, button.frame);
  }
}

// The direction of the pad or the keys, applied to the current child: it turns to the pad's
// strip and walks that way; at an edge or a wall it steps back instead.
void Game::keycase() {
  Entity& c = children[iChild];
  if (keyCode == 0 || c.ladderState != 0 || c.floorY != 0 || c.ladderFootY != 0 || c.onRope != 0 ||
      c.home != 0)
    return;
  const Single s = c.scale;
  const bool atEdge = c.contact == kContactEdge;
  switch (keyCode) {
    case kLeft:
    case kRight: {
      const Integer strip = keyCode == kLeft ? kStripPadLeft : kStripPadRight;
      if (c.frameFirst != strip) {
        SetStrip(c, strip);
        if (c.contact > kContactEdge && jumpAllOn == 0) c.vy = 0;
      }
      if (!atEdge)
        c.vx = (keyCode == kLeft ? -0.05f : 0.05f) * s;
      else if (jumpAllOn == 0)
        c.x -= 1.3f * c.vx;
      break;
    }
    case kUp:
    case kDown: {
      const Integer strip = keyCode == kUp ? kStripPadUp : kStripPadDown;
      if (c.frameFirst != strip) {
        SetStrip(c, strip);
        c.vx = 0;
      }
      if (jumpAllOn == 0) {
        if (atEdge)
          c.y -= 1.3f * c.vy;
        else
          c.vy = (keyCode == kUp ? -0.025f : 0.025f) * s;
      }
      break;
    }
    default:
      break;
  }
  if (atEdge) {
    if (keyCode == kLeft || keyCode == kRight) c.vy = 0;
    if (keyCode == kUp || keyCode == kDown) c.vx = 0;
    keyCode = 0;
  }
}

// The all-together pad, at the end of every child's step: a held arrow key, a right-button drag
// around the pad, or the pointer resting on one of its arrows gives every child that direction.
// Each arrow is hit-tested against its own mask frame, so only the painted arrow reacts.
void Game::一斉行動操作ボタン中() {
  keyCode = readKeys();
  const Entity& child = children[iChild];
  if (padDir != 0 || (child.status != kStatusLeaving && child.onRope == 0)) {
    const bool onPad = stage.CollisionCheck(sprPointer, sprPad, true);
    if (padDir != 0 || onPad || keyCode != 0) {
      const struct {
        Integer dir, frame, key;
      } kArrows[] = {{1, 6, kLeft}, {2, 7, kRight}, {3, 8, kUp}, {4, 9, kDown}};
      for (iNear = 0; iNear <= 4; iNear = static_cast<Integer>(iNear + 1)) {
        padFrame = iNear;
        stage.MoveSprite(sprPad, padX, padY, padFrame);
        const bool onArrow = stage.CollisionCheck(sprPointer, sprPad, true);
        bool chosen = false;
        for (const auto& arrow : kArrows) {
          if (padDir == arrow.dir || (padFrame == arrow.dir && onArrow) || keyCode == arrow.key) {
            padFrame = arrow.frame;
            keyCode = arrow.key;
            chosen = true;
            break;
          }
        }
        if (chosen) break;
        padFrame = 0;
        keycase();
      }
      form.Zarvel1.toolTip = "右クリックと方向キーも使えます";
    } else {
      padFrame = 0;
    }
  }
  stage.MoveSprite(sprPad, padX, padY, padFrame);
}

// The scroll buttons: while the pointer rests on a half, or Z or X is held, the view scrolls
// back or forward; at either end that half blinks.
void Game::左右スクロールボタン小() {
  if (scrollStep == 0) scrollStep = 2;
  const bool pointedAt = stage.CollisionCheck(sprPointer, sprScrollBtn, true);
  if (!pointedAt && keyCode != kKeyZ && keyCode != kKeyX) {
    scrollBtnFrame = 0;
    return;
  }
  scrollStep = static_cast<Integer>(std::abs(scrollStep));
  if (quakeShift != 0 && (scrollX > 2007 || scrollX < 10)) scrollStep = 0;
  const bool backHalf = pointedAt && pointerX < scrollBtnX + 53;
  if (keyCode == kKeyZ || backHalf) {
    if (scrollX > scrollMin) {
      scrollBtnFrame = 1;
      scrollStep = static_cast<Integer>(-scrollStep);
      scrollX = ToInteger(scrollX + scrollStep);
      HScrollChange();
    } else {
      scrollX = scrollMin;
      scrollBtnFrame = scrollBtnFrame == 1 ? 0 : scrollBtnFrame == 0 ? 3 : 0;
    }
  } else if (keyCode == kKeyX || (pointedAt && pointerX >= scrollBtnX + 53)) {
    if (scrollX < scrollMax) {
      scrollBtnFrame = 2;
      scrollX = ToInteger(scrollX + scrollStep);
      HScrollChange();
    } else {
      scrollX = scrollMax;
      scrollBtnFrame = scrollBtnFrame == 2 ? 0 : scrollBtnFrame == 0 ? 4 : 0;
    }
  }
  form.Zarvel1.toolTip = "ＺとＸキーも使えます";
}

// After a scroll step, what stands in the landscape moves with it; what waits on the tool bar,
// and children walking on the near or far path, stay where they are on the screen.
void Game::HScrollChange() {
  if (scrollX < scrollMin + quakeShift + scrollStep ||
      scrollX > scrollMax + quakeShift + scrollStep)
    return;
  const Single step = scrollStep;
  cloudX = ToInteger(cloudX - scrollStep);
  for (Integer i = 1; i <= ladderCount; i = static_cast<Integer>(i + 1))
    if (ladders[i].y > 40 && i != heldLadder) ladders[i].x -= step;
  for (Integer i = 1; i <= childCount; i = static_cast<Integer>(i + 1)) {
    Entity& c = children[i];
    if (c.status != kStatusInPlay || i == heldChild) continue;
    if (c.contact > 1 || (c.y > 40 && c.fallSpeed != 0) || c.ladderState != 0 || c.floorY != 0)
      c.x -= step;
  }
  for (Integer i = 1; i <= heliCount; i = static_cast<Integer>(i + 1))
    if (helis[i].y > 41 && i != heldHeli) helis[i].x -= step;
  for (Integer i = 1; i <= flagCount; i = static_cast<Integer>(i + 1))
    if (i != heldFlag && (flags[i].y > 40 || flags[i].contact > 2)) flags[i].x -= step;
  for (Integer i = 1; i <= ufoCount; i = static_cast<Integer>(i + 1))
    if (ufos[i].y > 40) ufos[i].x -= step;
}

}  // namespace kelvane
