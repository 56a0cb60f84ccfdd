// All the state of a running game: the tables of entities and every variable of the game window,
// read and written directly by the handlers and by the procedures the frame tick calls. The loop
// indices are members too, because procedures find the child and tool they handle in them and may
// leave them changed.
#pragma once

#include <string>
#include <vector>

#include "game/state/entity.h"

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

// Day phases: day, evening, night, dawn.
enum : Integer { kPhaseDay = 0, kPhaseEvening = 1, kPhaseNight = 2, kPhaseDawn = 3 };

// A scenery piece that follows the landscape: its sprite, place, frame and scale.
struct ScenePiece {
  Integer sprite = 0;
  Integer x = 0;
  Integer y = 0;
  Integer frame = 0;
  Integer scale = 100;
};

// A fixed sprite of the tool bar or the screen.
struct FixedSprite {
  Integer sprite = 0;
  Integer x = 0;
  Integer y = 0;
  Integer frame = 0;
};

struct GameState {
  // Tables (entry 0 is each table's template).
  Table children, shadows, shadowCaps, deaths, ladders, helis, ropes, flags, ufos, buttons, apples;
  Integer ladderCount = 0, heliCount = 0, ropeCount = 0, flagCount = 0, ufoCount = 0,
          buttonCount = 0, appleCount = 0, deathCount = 0;

  // Shared loop indices.
  Integer iChild = 0, iLadder = 0, iHeli = 0, iFlag = 0, iUfo = 0, iButton = 0, iRope = 0,
          iDeath = 0, iApple = 0, iNear = 0;

  // Mode and game.
  Integer gameMode = kModeDemo;
  Integer childCount = 0;
  Integer speed = 0;
  Single survivors = 0;
  Integer childrenHome = 0, onRopeCount = 0, abductedCount = 0;
  Integer applesEaten = 0, appleTriple = 0, crumbCount = 0;
  Integer prevChildCount = 0, prevAppleCount = 0;

  // Score and tool stocks.
  Integer stockHand = 0, stockFlag = 0, stockHeli = 0, stockLadderL = 0, stockLadderR = 0,
          stockShoes = 0;
  Integer bonusUfo = 0, bonusQuake = 0, bonusDay = 0;
  Single score = 0, timeBonus = 0, shownScore = 0;
  Single newRankIndex = -9;

  // Time, in milliseconds of the tick count.
  Long startTick = 0, pausedMs = 0, pauseElapsedMs = 0, elapsedMs = 0;
  Long elapsedH = 0, elapsedMin = 0, elapsedSec = 0;
  Integer elapsedMsPart = 0;
  Integer dayPhase = kPhaseDay;
  Long dayPhaseStartMs = 0, dayPhaseAge = 0;
  Long signalTick = 0, signalAge = 1000;
  Long helpTick = 0, helpAge = 1000;
  Long holdTick = 0, holdAge = 4000;
  Long ufoHideTick = 0, ufoHideAge = 0;
  Integer ufoHidePick = 0;
  Long comboClickTick = 0, comboClickAge = 0;
  Integer waterTick = 0;

  // Scrolling and earthquake.
  Integer scrollX = 11, scrollMin = 1, scrollMax = 2016;
  Integer shakeY = 1, quakeShift = 0, quakeStart = 5, scrollStep = 2, quakeToggle = 0;
  Integer cloudX = 0;
  Single cloudY = 88;

  // Scenery pieces placed from the landscape's base point. The ground line's place is the base
  // point itself: mainX, mainY.
  Integer sprMainPic = 0, mainPicX = 0, mainPicY = 0, mainPicFrame = 0, mainPicScale = 100;
  Integer sprMainLine = 0, mainX = 0, mainY = 86, mainLineFrame = 0, mainLineScale = 100;
  Integer sprRiver = 0, riverX = 0, riverY = 0, riverFrame = 0, riverScale = 100;
  Integer sprRiverFlow = 0, riverFlowX = 0, riverFlowY = 0, riverFlowFrame = 0,
          riverFlowScale = 100;
  Integer sprSea = 0, seaX = 0, seaY = 0, seaFrame = 0, seaScale = 100;
  Integer sprWave = 0, waveX = 0, waveY = 0, waveFrame = 0, waveScale = 100;
  Integer sprFall = 0, fallX = 0, fallY = 0, fallFrame = 0, fallScale = 100;
  Integer sprPond = 0, pondX = 0, pondY = 0, pondFrame = 0, pondScale = 100;
  Integer sprGoal = 0, goalX = 0, goalY = 0, goalFrame = 0, goalScale = 100;

  // Fixed sprites of the tool bar and the screen.
  Integer sprPointer = 0, pointerX = 0, pointerY = 0, pointerFrame = 0;
  Integer sprShoesBtn = 0, shoesBtnX = 278, shoesBtnY = 31, shoesBtnFrame = 2;
  Integer sprHandIcon = 0, handIconX = 14, handIconY = 38, handIconFrame = 0;
  Integer sprScrollBtn = 0, scrollBtnX = 436, scrollBtnY = 31, scrollBtnFrame = 0;
  Integer sprPad = 0, padX = 357, padY = 31, padFrame = 0;
  Integer sprVeil = 0, veilX = 0, veilY = 0, veilFrame = 0;
  Integer sprCloud = 0;
  Integer sprTitleA = 0, titleAX = 300, titleAY = 140, titleAFrame = 0, titleAScale = 0;
  Integer sprTitleB = 0, titleBX = 40, titleBY = 560, titleBFrame = 0;

  // Holding, pointer and keys.
  Integer heldChild = -1, heldLadder = -1, heldHeli = -1, heldFlag = -1;
  Single grabDxChild = 0, grabDyChild = 0, grabScaleChild = 0;
  Single grabDxLadder = 0, grabDyLadder = 0, grabScaleLadder = 0;
  Single grabDxHeli = 0, grabDyHeli = 0, grabScaleHeli = 1;
  Single grabDxFlag = 0, grabDyFlag = 0, grabScaleFlag = 1;
  Integer pointerPrevY = 0, pointerRise = 0;
  Integer padDir = 0, keyCode = 0, jumpAllOn = 0, noHandNotice = 0;

  // Gathering and ropes.
  Integer ropeCapacity = 5, ropeSnap = 0, ropeBottomY = 0, gatherRow = 0;
  Single gatherDist = 0;
  Integer randPick = 0, randDir = 0;

  // Sound handles and the marks of the last tune started.
  Long sndTuneHope = 0, sndTuneSunset = 0, sndTuneStars = 0, sndApple = 0, sndHelp = 0,
       sndGoalIn = 0, sndFanfare = 0, sndGrab = 0, sndFall = 0, sndDeath = 0, sndLand = 0,
       sndUfo = 0, sndHeli = 0, sndBonus = 0;
  Integer tuneHopeStarted = 0, tuneSunsetStarted = 0, tuneStarsStarted = 0;

  // Records: children's names (1..childCount) and the top-10 table (1..10).
  std::vector<std::string> childNames = std::vector<std::string>(11);
  std::vector<std::string> topNames = std::vector<std::string>(11);
  std::vector<Single> topScores = std::vector<Single>(11);
  std::string listSep;
  Single nameListIndex = 0;

  // Every number of the state by name, in declaration order: visit(name, value&). The tables
  // and the records have visitors of their own. A variable added above belongs here too.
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
    visit("startTick", startTick);
    visit("pausedMs", pausedMs);
    visit("pauseElapsedMs", pauseElapsedMs);
    visit("elapsedMs", elapsedMs);
    visit("elapsedH", elapsedH);
    visit("elapsedMin", elapsedMin);
    visit("elapsedSec", elapsedSec);
    visit("elapsedMsPart", elapsedMsPart);
    visit("dayPhase", dayPhase);
    visit("dayPhaseStartMs", dayPhaseStartMs);
    visit("dayPhaseAge", dayPhaseAge);
    visit("signalTick", signalTick);
    visit("signalAge", signalAge);
    visit("helpTick", helpTick);
    visit("helpAge", helpAge);
    visit("holdTick", holdTick);
    visit("holdAge", holdAge);
    visit("ufoHideTick", ufoHideTick);
    visit("ufoHideAge", ufoHideAge);
    visit("ufoHidePick", ufoHidePick);
    visit("comboClickTick", comboClickTick);
    visit("comboClickAge", comboClickAge);
    visit("waterTick", waterTick);
    visit("scrollX", scrollX);
    visit("scrollMin", scrollMin);
    visit("scrollMax", scrollMax);
    visit("shakeY", shakeY);
    visit("quakeShift", quakeShift);
    visit("quakeStart", quakeStart);
    visit("scrollStep", scrollStep);
    visit("quakeToggle", quakeToggle);
    visit("cloudX", cloudX);
    visit("cloudY", cloudY);
    visit("sprMainPic", sprMainPic);
    visit("mainPicX", mainPicX);
    visit("mainPicY", mainPicY);
    visit("mainPicFrame", mainPicFrame);
    visit("mainPicScale", mainPicScale);
    visit("sprMainLine", sprMainLine);
    visit("mainX", mainX);
    visit("mainY", mainY);
    visit("mainLineFrame", mainLineFrame);
    visit("mainLineScale", mainLineScale);
    visit("sprRiver", sprRiver);
    visit("riverX", riverX);
    visit("riverY", riverY);
    visit("riverFrame", riverFrame);
    visit("riverScale", riverScale);
    visit("sprRiverFlow", sprRiverFlow);
    visit("riverFlowX", riverFlowX);
    visit("riverFlowY", riverFlowY);
    visit("riverFlowFrame", riverFlowFrame);
    visit("riverFlowScale", riverFlowScale);
    visit("sprSea", sprSea);
    visit("seaX", seaX);
    visit("seaY", seaY);
    visit("seaFrame", seaFrame);
    visit("seaScale", seaScale);
    visit("sprWave", sprWave);
    visit("waveX", waveX);
    visit("waveY", waveY);
    visit("waveFrame", waveFrame);
    visit("waveScale", waveScale);
    visit("sprFall", sprFall);
    visit("fallX", fallX);
    visit("fallY", fallY);
    visit("fallFrame", fallFrame);
    visit("fallScale", fallScale);
    visit("sprPond", sprPond);
    visit("pondX", pondX);
    visit("pondY", pondY);
    visit("pondFrame", pondFrame);
    visit("pondScale", pondScale);
    visit("sprGoal", sprGoal);
    visit("goalX", goalX);
    visit("goalY", goalY);
    visit("goalFrame", goalFrame);
    visit("goalScale", goalScale);
    visit("sprPointer", sprPointer);
    visit("pointerX", pointerX);
    visit("pointerY", pointerY);
    visit("pointerFrame", pointerFrame);
    visit("sprShoesBtn", sprShoesBtn);
    visit("shoesBtnX", shoesBtnX);
    visit("shoesBtnY", shoesBtnY);
    visit("shoesBtnFrame", shoesBtnFrame);
    visit("sprHandIcon", sprHandIcon);
    visit("handIconX", handIconX);
    visit("handIconY", handIconY);
    visit("handIconFrame", handIconFrame);
    visit("sprScrollBtn", sprScrollBtn);
    visit("scrollBtnX", scrollBtnX);
    visit("scrollBtnY", scrollBtnY);
    visit("scrollBtnFrame", scrollBtnFrame);
    visit("sprPad", sprPad);
    visit("padX", padX);
    visit("padY", padY);
    visit("padFrame", padFrame);
    visit("sprVeil", sprVeil);
    visit("veilX", veilX);
    visit("veilY", veilY);
    visit("veilFrame", veilFrame);
    visit("sprCloud", sprCloud);
    visit("sprTitleA", sprTitleA);
    visit("titleAX", titleAX);
    visit("titleAY", titleAY);
    visit("titleAFrame", titleAFrame);
    visit("titleAScale", titleAScale);
    visit("sprTitleB", sprTitleB);
    visit("titleBX", titleBX);
    visit("titleBY", titleBY);
    visit("titleBFrame", titleBFrame);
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
    visit("ropeCapacity", ropeCapacity);
    visit("ropeSnap", ropeSnap);
    visit("ropeBottomY", ropeBottomY);
    visit("gatherRow", gatherRow);
    visit("gatherDist", gatherDist);
    visit("randPick", randPick);
    visit("randDir", randDir);
    visit("sndTuneHope", sndTuneHope);
    visit("sndTuneSunset", sndTuneSunset);
    visit("sndTuneStars", sndTuneStars);
    visit("sndApple", sndApple);
    visit("sndHelp", sndHelp);
    visit("sndGoalIn", sndGoalIn);
    visit("sndFanfare", sndFanfare);
    visit("sndGrab", sndGrab);
    visit("sndFall", sndFall);
    visit("sndDeath", sndDeath);
    visit("sndLand", sndLand);
    visit("sndUfo", sndUfo);
    visit("sndHeli", sndHeli);
    visit("sndBonus", sndBonus);
    visit("tuneHopeStarted", tuneHopeStarted);
    visit("tuneSunsetStarted", tuneSunsetStarted);
    visit("tuneStarsStarted", tuneStarsStarted);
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

  // The fourteen sound handles in resource order (101..114).
  std::vector<Long*> SoundHandles() {
    return {&sndTuneHope, &sndTuneSunset, &sndTuneStars, &sndApple, &sndHelp,
            &sndGoalIn,   &sndFanfare,    &sndGrab,      &sndFall,  &sndDeath,
            &sndLand,     &sndUfo,        &sndHeli,      &sndBonus};
  }
};

}  // namespace kelvane
