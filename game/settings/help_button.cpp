// The help button: it pauses the game, shows the help window until the player dismisses it, and
// resumes at the speed slider's value. Like the load handler, it attempts every statement.
#include "game/core/game.h"

namespace kelvane {

namespace {

const Color kPausedColour = Rgb(128, 255, 128);
const Color kRunningColour = Rgb(255, 192, 128);

}  // namespace

void Game::Command12_Click() {
  // A game paused with the pause button stays as the player left it.
  if (pauseElapsedMs != 0) return;
  Guarded([&] { StopClock(); });
  Guarded([&] { speed = 0; });
  Guarded([&] { form.Command5.SetText("再開"); });
  Guarded([&] { form.Command5.backColor = kPausedColour; });
  Guarded([&] { platform.ShowHelp(); });
  Guarded([&] { form.focus = "Command3"; });
  Guarded([&] { pauseElapsedMs = 0; });
  Guarded([&] { speed = static_cast<Integer>(form.Slider1.value); });
  Guarded([&] { form.Command5.SetText("停止"); });
  Guarded([&] { form.Command5.backColor = kRunningColour; });
}

}  // namespace kelvane
