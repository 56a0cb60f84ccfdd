// The game in its window, as this build has it: the real window (game/windows/run_window.cpp) or,
// built without windows, a message that points to the headless game (headless/no_window.cpp).
#pragma once

#include "game/headless/headless_run.h"

namespace kelvane {

// Opens the game window and runs until it closes; the exit status. With options.frameClock the
// window runs on the frame clock of a headless run, with its seed, script, ticks and dump.
int RunWindow(int argc, char** argv, const HeadlessOptions& options);

}  // namespace kelvane
