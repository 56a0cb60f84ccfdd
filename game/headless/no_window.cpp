/*
 * Windowless builds' RunWindow: prints the headless usage to standard error and returns status 2.
 */
#include <iostream>

#include "game/headless/headless_run.h"
#include "game/window_mode.h"

namespace kelvane {

int RunWindow(int, char**, const HeadlessOptions&) {
  std::cerr << "kelvane: this build has no game window; the game runs without one as:\n"
            << kHeadlessUsage;
  return 2;
}

}  // namespace kelvane
