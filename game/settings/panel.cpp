// Handlers of the settings panel.
#include "game/core/game.h"

namespace kelvane {

// The day/evening/night button, run by the option's check box and by the reset: with the cycle
// on it moves to the next phase at once; with it off it only restarts the phase clock.
void Game::Command13_Click() {
  if (form.Check3.value == 0) {
    dayPhaseStartMs = elapsedMs;
    return;
  }
  NextDayPhase();
  if (scrollX > scrollMax - 1) scrollX = ToInteger(scrollMax - 1);
}

// The next phase of day, evening, night and dawn: its background, keeping every sprite, and
// its tune.
void Game::NextDayPhase() {
  struct Phase {
    const char* background;
    void (Game::*tune)();
    const char* option;
  };
  static const Phase kNext[4] = {{"BGyuu23.gif", &Game::Option4_Click, "Option4"},
                                 {"BGyoru23.gif", &Game::Option5_Click, "Option5"},
                                 {"BGyuu23.gif", &Game::Option4_Click, "Option4"},
                                 {kDayBackground, &Game::Option3_Click, "Option3"}};
  if (dayPhase < kPhaseDay || dayPhase > kPhaseDawn) throw GameFailure("no such day phase");
  const Phase& next = kNext[dayPhase];
  dayPhaseStartMs = elapsedMs;
  LoadBackground(next.background);
  dayPhase = static_cast<Integer>((dayPhase + 1) % 4);
  (this->*next.tune)();
  form.SelectOption(next.option);
}

}  // namespace kelvane
