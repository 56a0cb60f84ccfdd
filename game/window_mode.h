// The game in its window, as this build has it: the real window (game/windows/run_window.cpp) or,
// built without windows, a message that points to the headless game (headless/no_window.cpp).
#pragma once

namespace kelvane {

// Opens the game window and runs until it closes; the exit status.
int RunWindow(int argc, char** argv);

}  // namespace kelvane
