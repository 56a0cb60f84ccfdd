// The player's hold on children and tools, the pointer and the keys; and the gathering at flags
// and ropes.
#pragma once

#include "game/state/types.h"

namespace kelvane {

inline constexpr Integer kNothingHeld = -1;
inline constexpr Integer kRopeCapacity = 5;  // children one rope holds

struct HoldingState {
  // At most one of these is not kNothingHeld.
  Integer heldChild = kNothingHeld, heldLadder = kNothingHeld, heldHeli = kNothingHeld,
          heldFlag = kNothingHeld;
  // Pointer minus the thing's place, and its scale, at the grab. Set by StartGame: grabScaleHeli,
  // grabScaleFlag.
  Single grabDxChild = 0, grabDyChild = 0, grabScaleChild = 0;
  Single grabDxLadder = 0, grabDyLadder = 0, grabScaleLadder = 0;
  Single grabDxHeli = 0, grabDyHeli = 0, grabScaleHeli;
  Single grabDxFlag = 0, grabDyFlag = 0, grabScaleFlag;
  Integer pointerPrevY = 0, pointerRise = 0;
  // Set by StartGame: jumpAllOn, noHandNotice.
  Integer padDir = 0, keyCode = 0, jumpAllOn, noHandNotice;

  HoldingState() { StartGame(); }
  void StartGame() {
    grabScaleHeli = grabScaleFlag = 1;
    jumpAllOn = noHandNotice = 0;
  }
  void HoldNothing() { heldChild = heldLadder = heldHeli = heldFlag = kNothingHeld; }
  template <class Visit>
  void VisitNumbers(Visit&& visit) {
    visit("heldChild", heldChild);
    visit("heldLadder", heldLadder);
    visit("heldHeli", heldHeli);
    visit("heldFlag", heldFlag);
    visit("grabDxChild", grabDxChild);
    visit("grabDyChild", grabDyChild);
    visit("grabScaleChild", grabScaleChild);
    visit("grabDxLadder", grabDxLadder);
    visit("grabDyLadder", grabDyLadder);
    visit("grabScaleLadder", grabScaleLadder);
    visit("grabDxHeli", grabDxHeli);
    visit("grabDyHeli", grabDyHeli);
    visit("grabScaleHeli", grabScaleHeli);
    visit("grabDxFlag", grabDxFlag);
    visit("grabDyFlag", grabDyFlag);
    visit("grabScaleFlag", grabScaleFlag);
    visit("pointerPrevY", pointerPrevY);
    visit("pointerRise", pointerRise);
    visit("padDir", padDir);
    visit("keyCode", keyCode);
    visit("jumpAllOn", jumpAllOn);
    visit("noHandNotice", noHandNotice);
  }
};

struct GatheringState {
  Integer ropeCapacity = kRopeCapacity;
  Integer ropeSnap, ropeBottomY;  // set by StartGame
  Integer gatherRow = 0;
  Single gatherDist = 0;
  Integer randPick = 0, randDir = 0;

  GatheringState() { StartGame(); }
  void StartGame() { ropeSnap = ropeBottomY = 0; }
  template <class Visit>
  void VisitNumbers(Visit&& visit) {
    visit("ropeCapacity", ropeCapacity);
    visit("ropeSnap", ropeSnap);
    visit("ropeBottomY", ropeBottomY);
    visit("gatherRow", gatherRow);
    visit("gatherDist", gatherDist);
    visit("randPick", randPick);
    visit("randDir", randDir);
  }
};

}  // namespace kelvane
