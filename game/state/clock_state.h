// Time: the game clock and the timers of the signals, the hand and the UFO, in milliseconds of the
// machine's tick count; the day phase; and the tick counter of the water's animation.
#pragma once

#include "game/state/types.h"

namespace kelvane {

// Day phases: day, evening, night, dawn.
enum : Integer { kPhaseDay = 0, kPhaseEvening = 1, kPhaseNight = 2, kPhaseDawn = 3 };
// How long each phase lasts while the cycle runs by itself, in ms of game time: ten minutes of
// day, five each of evening, night and dawn.
inline constexpr Long kDayPhaseLengthMs[] = {600000, 300000, 300000, 300000};

// The ages at which the signal blinks, the cry for help and the hand's hold are idle.
inline constexpr Long kSignalIdle = 1000;
inline constexpr Long kHoldIdle = 4000;

struct ClockState {
  Long startTick = 0, pausedMs = 0, pauseElapsedMs = 0, elapsedMs = 0;
  Long elapsedH = 0, elapsedMin = 0, elapsedSec = 0;
  Integer elapsedMsPart = 0;
  Integer dayPhase = kPhaseDay;
  Long dayPhaseStartMs = 0, dayPhaseAge = 0;
  // Set by StartGame: signalAge, helpAge, holdAge. The blinks' ticks start a second before the
  // clock's zero, so that a clock that starts at 0 finds no blink running.
  Long signalTick = -kSignalIdle, signalAge;
  Long helpTick = -kSignalIdle, helpAge;
  Long holdTick = 0, holdAge;
  Long ufoHideTick = 0, ufoHideAge = 0;
  Integer ufoHidePick = 0;
  Long comboClickTick = 0, comboClickAge = 0;
  Integer waterTick = 0;

  ClockState() { StartGame(); }
  void StartGame() {
    signalAge = helpAge = kSignalIdle;
    holdAge = kHoldIdle;
  }
  template <class Visit>
  void VisitNumbers(Visit&& visit) {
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
  }
};

}  // namespace kelvane
