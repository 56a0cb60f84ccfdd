// The tables of entities and their counts. Children, shadows, head points, deaths, ropes and
// apples follow the game level and are resized by the reset; the other tables have fixed sizes.
#pragma once

#include "game/state/entity.h"

namespace kelvane {

// The fixed table sizes.
inline constexpr Integer kLadders = 12;  // 1..6 face left, 7..12 right
inline constexpr Integer kHelis = 2;
inline constexpr Integer kRopes = 2;
inline constexpr Integer kFlags = 2;
inline constexpr Integer kUfos = 1;
inline constexpr Integer kButtons = 6;
inline constexpr Integer kApples = 30;

struct WorldTables {
  // Entry 0 of each table is its template.
  Table children, shadows, shadowCaps, deaths, ladders, helis, ropes, flags, ufos, buttons, apples;
  // Set by StartGame: ladderCount, heliCount, flagCount, ufoCount, buttonCount.
  Integer ladderCount, heliCount;
  Integer ropeCount = 0;
  Integer flagCount, ufoCount, buttonCount;
  Integer appleCount = 0, deathCount = 0;

  WorldTables() { StartGame(); }
  void StartGame() {
    ladderCount = kLadders;
    heliCount = kHelis;
    flagCount = kFlags;
    ufoCount = kUfos;
    buttonCount = kButtons;
  }
  template <class Visit>
  void VisitNumbers(Visit&& visit) {
    visit("ladderCount", ladderCount);
    visit("heliCount", heliCount);
    visit("ropeCount", ropeCount);
    visit("flagCount", flagCount);
    visit("ufoCount", ufoCount);
    visit("buttonCount", buttonCount);
    visit("appleCount", appleCount);
    visit("deathCount", deathCount);
  }
  template <class Visit>
  void VisitTables(Visit&& visit) {
    visit("children", children);
    visit("shadows", shadows);
    visit("shadowCaps", shadowCaps);
    visit("deaths", deaths);
    visit("ladders", ladders);
    visit("helis", helis);
    visit("ropes", ropes);
    visit("flags", flags);
    visit("ufos", ufos);
    visit("buttons", buttons);
    visit("apples", apples);
  }
};

// The loop indices over the tables. They are shared: a procedure called inside a loop finds the
// child and tool it handles in them, and may leave them changed.
struct LoopIndices {
  Integer iChild = 0, iLadder = 0, iHeli = 0, iFlag = 0, iUfo = 0, iButton = 0, iRope = 0,
          iDeath = 0;
  Integer iApple;  // set by StartGame
  Integer iNear = 0;

  LoopIndices() { StartGame(); }
  void StartGame() { iApple = 0; }
  template <class Visit>
  void VisitNumbers(Visit&& visit) {
    visit("iChild", iChild);
    visit("iLadder", iLadder);
    visit("iHeli", iHeli);
    visit("iFlag", iFlag);
    visit("iUfo", iUfo);
    visit("iButton", iButton);
    visit("iRope", iRope);
    visit("iDeath", iDeath);
    visit("iApple", iApple);
    visit("iNear", iNear);
  }
};

}  // namespace kelvane
