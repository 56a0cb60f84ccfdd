// The game window on the frame clock of a headless run: game time advances one frame a tick,
// the random source has the run's seed, keys and message-box answers come from the script, and
// the script's clicks, values and typing go through the window's own entry points. The same seed
// and script give the same dump as kelvane --headless. A recorded game (--replay) plays in it the
// same way, on the recorded clock, keys and answers, with the real pointer and keyboard kept out.
#pragma once

#include <ostream>

#include "game/headless/headless_run.h"

namespace kelvane {

// Runs in the QApplication that exists; returns the exit status as RunHeadless does.
int RunWindowOnFrameClock(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kelvane
