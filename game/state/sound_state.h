// The fourteen sound handles, one per sound resource, and the marks of the tunes started.
#pragma once

#include <vector>

#include "game/state/types.h"

namespace kelvane {

// Every handle starts at 0, the library's no-sound handle, until a resource is created into it.
// SoundState has no StartGame, and GameState::StartGame calls none, so handles and tune marks keep
// their values from game to game.
struct SoundState {
  Long sndTuneHope = 0, sndTuneSunset = 0, sndTuneStars = 0, sndApple = 0, sndHelp = 0,
       sndGoalIn = 0, sndFanfare = 0, sndGrab = 0, sndFall = 0, sndDeath = 0, sndLand = 0,
       sndUfo = 0, sndHeli = 0, sndBonus = 0;
  Integer tuneHopeStarted = 0, tuneSunsetStarted = 0, tuneStarsStarted = 0;

  // The handles in resource order (101..114).
  std::vector<Long*> SoundHandles() {
    // The pointers point into this object and are valid only while it lives. Position i is
    // resource 101 + i: for example, sndApple at index 3 is resource 104.
    return {&sndTuneHope, &sndTuneSunset, &sndTuneStars, &sndApple, &sndHelp,
            &sndGoalIn,   &sndFanfare,    &sndGrab,      &sndFall,  &sndDeath,
            &sndLand,     &sndUfo,        &sndHeli,      &sndBonus};
  }
  // The values are passed by reference, so a visitor can write handles back as well as read them.
  template <class Visit>
  void VisitNumbers(Visit&& visit) {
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
};

}  // namespace kelvane
