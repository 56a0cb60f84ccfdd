// The game's mode and counts, and the score with the tool stocks it is made of.
#pragma once

#include "game/state/types.h"

namespace kelvane {

// Game modes.
enum : Integer {
  kModeDemo = 0,
  kModePlay = 1,
  kModeStartRequested = 2,
  kModeBackToDemo = 3,
  kModeLevelChanged = 4,
  kModeEndDialog = 9,
  kModeNameEntry = 20,
};

// Each tool left over is worth points; these are the stocks a game starts with (the hands follow
// the number of children).
inline constexpr Integer kStartStock = 5;
inline constexpr Integer kHandsPerChild = 2;

struct ModeState {
  Integer gameMode = kModeDemo;
  Integer childCount = 0;
  Integer speed = 0;  // frames a second; 0 halts the world
  Single survivors = 0;
  // Set by StartGame: childrenHome, abductedCount, applesEaten, appleTriple, crumbCount.
  Integer childrenHome;
  Integer onRopeCount = 0;
  Integer abductedCount;
  Integer applesEaten, appleTriple, crumbCount;
  Integer prevChildCount = 0, prevAppleCount = 0;  // the counts before a reset

  ModeState() { StartGame(); }
  void StartGame() { childrenHome = abductedCount = applesEaten = appleTriple = crumbCount = 0; }
  template <class Visit>
  void VisitNumbers(Visit&& visit) {
    visit("gameMode", gameMode);
    visit("childCount", childCount);
    visit("speed", speed);
    visit("survivors", survivors);
    visit("childrenHome", childrenHome);
    visit("onRopeCount", onRopeCount);
    visit("abductedCount", abductedCount);
    visit("applesEaten", applesEaten);
    visit("appleTriple", appleTriple);
    visit("crumbCount", crumbCount);
    visit("prevChildCount", prevChildCount);
    visit("prevAppleCount", prevAppleCount);
  }
};

struct ScoreState {
  // Set by StartGame, but for stockHand and stockLadderR, which follow the children and ladders.
  Integer stockHand = 0, stockFlag, stockHeli, stockLadderL, stockLadderR = 0, stockShoes;
  Integer bonusUfo = 0, bonusQuake = 0, bonusDay = 0;
  // Set by StartGame.
  Single score, timeBonus, shownScore;
  Single newRankIndex;  // the new top-10 place, 0-based; kNoNewRank for none

  static constexpr Single kNoNewRank = -9;

  ScoreState() { StartGame(); }
  void StartGame() {
    stockFlag = stockHeli = stockLadderL = stockShoes = kStartStock;
    score = timeBonus = shownScore = 0;
    newRankIndex = kNoNewRank;
  }
  template <class Visit>
  void VisitNumbers(Visit&& visit) {
    visit("stockHand", stockHand);
    visit("stockFlag", stockFlag);
    visit("stockHeli", stockHeli);
    visit("stockLadderL", stockLadderL);
    visit("stockLadderR", stockLadderR);
    visit("stockShoes", stockShoes);
    visit("bonusUfo", bonusUfo);
    visit("bonusQuake", bonusQuake);
    visit("bonusDay", bonusDay);
    visit("score", score);
    visit("timeBonus", timeBonus);
    visit("shownScore", shownScore);
    visit("newRankIndex", newRankIndex);
  }
};

}  // namespace kelvane
