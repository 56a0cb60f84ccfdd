// Earthquakes: while the option is ticked a quake breaks out now and then. It swings the view
// sideways with an alternating, slowly dying shift and shakes the landscape up and down; the
// ladders and flags standing in the landscape move with it, and the children are thrown against
// it.
#include "game/core/game.h"

namespace kelvane {

namespace {

// A quake starts when a draw of 0..kQuakeOdds comes out as kQuakeOdds: about once in
// 2 x kQuakeOdds ticks.
constexpr double kQuakeOdds = 400;
// The view a quake swings within, and the ends where its swing is damped to 1.
constexpr Integer kQuakeViewFirst = 10, kQuakeViewLast = 2007;
constexpr Integer kQuakeDampBelow = 9, kQuakeDampAbove = 2008;
// What waits on the tool bar, at y up to here, stays still.
constexpr Single kToolBarBottom = 40;
// The landscape's vertical shake stays within 0..kShakeMost.
constexpr Integer kShakeMost = 2;

}  // namespace

// The quake step, the last of a running tick.
void Game::Earthquake() {
  const bool on = form.Check2.value != 0;
  bonusQuake = on ? 3000 : 0;
  if (quakeShift == 0) {
    if (on) quakeShift = ToInteger(platform.Random() * kQuakeOdds);
    quakeShift = quakeShift == kQuakeOdds ? quakeStart : 0;
    return;
  }
  if (scrollX < kQuakeViewFirst) scrollX = kQuakeViewFirst;
  if (scrollX > kQuakeViewLast) scrollX = kQuakeViewLast;
  if (-quakeStart <= quakeShift && quakeShift <= quakeStart) {
    // Each swing goes the other way, about 5 % smaller, give or take a little.
    if (quakeShift < 0) {
      quakeShift = ToInteger(0.6 - (quakeShift * 0.95 + 1.3 * platform.Random()));
      scrollX = ToInteger(scrollX + quakeShift);
      if (shakeY > 0) shakeY = ToInteger(shakeY - 1);
    } else if (quakeShift > 0) {
      quakeShift = ToInteger(-0.3 - (quakeShift * 0.95 + 0.4 * platform.Random()));
      scrollX = ToInteger(scrollX + quakeShift);
      if (shakeY < kShakeMost) shakeY = ToInteger(shakeY + 1);
    }
    quakeToggle = quakeToggle == 1 ? 0 : quakeToggle == 0 ? -1 : 1;
  }
  if (scrollX < scrollMin + quakeShift)
    scrollX = ToInteger(scrollX + quakeShift);
  else if (scrollX > scrollMax - quakeShift)
    scrollX = ToInteger(scrollX - quakeShift);
  if (scrollStep == 0) quakeShift = 0;
  HScrollJISINN();
}

// The ladders and flags in the landscape keep their places on it, which the swing moved by
// -quakeShift; the free children are thrown the other way. At either end of the view the
// swing is damped to 1. What the hand holds, and children falling, on a rope or in the UFO's
// beam, do not move.
void Game::HScrollJISINN() {
  if (scrollX > kQuakeDampAbove || scrollX < kQuakeDampBelow) quakeShift = 1;
  const Integer last = ladderCount;
  for (iLadder = 1; iLadder <= last; iLadder = static_cast<Integer>(iLadder + 1)) {
    Entity& ladder = ladders[iLadder];
    if (ladder.y <= kToolBarBottom || iLadder == heldLadder) continue;
    ladder.x -= quakeShift;
    ladder.y -= quakeToggle;
  }
  const Integer lastChild = childCount;
  for (iChild = 1; iChild <= lastChild; iChild = static_cast<Integer>(iChild + 1)) {
    Entity& c = children[iChild];
    if (c.y <= kToolBarBottom || c.abducted != 0 || c.fallSpeed != 0 || c.onRope != 0 ||
        iChild == heldChild)
      continue;
    c.x += quakeShift;
    c.y -= quakeToggle;
  }
  const Integer lastFlag = flagCount;
  for (iFlag = 1; iFlag <= lastFlag; iFlag = static_cast<Integer>(iFlag + 1)) {
    Entity& flag = flags[iFlag];
    if (!(flag.y > kToolBarBottom || flag.contact > kContactEdge) || iFlag == heldFlag) continue;
    flag.x -= quakeShift;
    flag.y -= quakeToggle;
  }
}

}  // namespace kelvane
