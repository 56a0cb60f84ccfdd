// The view along the landscape with the earthquake that shakes it, and the landscape's pieces:
// the landscape picture, its ground-line mask, the water and the castle, each a sprite with its
// place, frame and scale. The pieces' places follow the landscape's base point (mainX, mainY)
// every tick.
#pragma once

#include "game/state/types.h"
#include "game/state/world_layout.h"

namespace kelvane {

inline constexpr Integer kScrollStart = 11;
inline constexpr Integer kScrollEnd = 2016;  // the view at the castle
inline constexpr Integer kRestingShake = 1;

struct ScrollState {
  // Set by StartGame.
  Integer scrollX, scrollMin, scrollMax;
  Integer shakeY, quakeShift, quakeStart, scrollStep;
  Integer quakeToggle = 0;
  Integer cloudX = 0;
  Single cloudY = 88;

  ScrollState() { StartGame(); }
  void StartGame() {
    scrollX = kScrollStart;
    scrollMin = 1;
    scrollMax = kScrollEnd;
    shakeY = kRestingShake;
    quakeShift = 0;
    quakeStart = 5;
    scrollStep = 2;
  }
  template <class Visit>
  void VisitNumbers(Visit&& visit) {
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
  }
};

// Five numbers a piece: sprite, x, y, frame, scale. The ground line's place is the landscape's
// base point itself: mainX, mainY.
struct SceneryState {
  Integer sprMainPic = 0, mainPicX = 0, mainPicY = 0, mainPicFrame = 0, mainPicScale = 100;
  Integer sprMainLine = 0, mainX = 0, mainY = layout::kLandscapeTop, mainLineFrame = 0,
          mainLineScale = 100;
  Integer sprRiver = 0, riverX = 0, riverY = 0, riverFrame = 0, riverScale = 100;
  Integer sprRiverFlow = 0, riverFlowX = 0, riverFlowY = 0, riverFlowFrame = 0,
          riverFlowScale = 100;
  Integer sprSea = 0, seaX = 0, seaY = 0, seaFrame = 0, seaScale = 100;
  Integer sprWave = 0, waveX = 0, waveY = 0, waveFrame = 0, waveScale = 100;
  Integer sprFall = 0, fallX = 0, fallY = 0, fallFrame = 0, fallScale = 100;
  Integer sprPond = 0, pondX = 0, pondY = 0, pondFrame = 0, pondScale = 100;
  Integer sprGoal = 0, goalX = 0, goalY = 0, goalFrame = 0, goalScale = 100;

  template <class Visit>
  void VisitNumbers(Visit&& visit) {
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
  }
};

}  // namespace kelvane
