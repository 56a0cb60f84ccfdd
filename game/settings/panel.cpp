// Handlers of the settings panel.
#include "game/core/game.h"

namespace kelvane {

// The game speed takes the slider's value at once while the world runs; paused or halted, it is
// taken when the game resumes.
void Game::Slider1_Change() {
  if (speed > 0) speed = static_cast<Integer>(form.Slider1.value);
}

// Ticking the earthquake option starts a quake on the spot; unticking it ends one at once.
void Game::Check2_Click() {
  quakeShift = form.Check2.value != 0 ? quakeStart : Integer{0};
}

// After a slider or a sound option has been used, the start button has the keyboard focus again,
// so that Enter starts a game.
void Game::SliderClick() {
  form.focus = "Command3";
}

// The day/evening/night option moves on to the next phase when it is ticked; unticked, it
// leaves the background and the tune as they are.
void Game::Check3_Click() {
  Command13_Click();
}

// The day/evening/night button, run by the option's check box and by the reset: with the cycle
// on it moves to the next phase at once; with it off it only restarts the phase clock.
void Game::Command13_Click() {
  if (form.Check3.value == 0) {
    dayPhaseStartMs = elapsedMs;
    return;
  }
  NextDayPhase();
}

// The next phase of day, evening, night and dawn, by the button or when the tick finds the
// phase over: its clock starts, its background comes in keeping every sprite, its tune plays,
// and the view is kept off the landscape's last column.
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
  if (scrollX > scrollMax - 1) scrollX = ToInteger(scrollMax - 1);
}

}  // namespace kelvane
