// kelvane: the game program. `kelvane` opens the game window; `kelvane --headless` runs the game
// without one; `kelvane --frame-clock` runs the window on the headless run's frame clock.
#include <iostream>
#include <string>
#include <vector>

#include "game/headless/headless_run.h"
#include "game/window_mode.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool headless = !args.empty() && args[0] == "--headless";
  if (headless) args.erase(args.begin());
  kelvane::HeadlessOptions options;
  std::string error;
  if (!kelvane::ParseHeadlessOptions(args, options, error)) {
    std::cerr << "kelvane: " << error << '\n' << kelvane::kWindowUsage << kelvane::kHeadlessUsage;
    return 2;
  }
  if (headless && options.frameClock) {
    std::cerr << "kelvane: --frame-clock is for the window; a headless run has it anyway\n"
              << kelvane::kHeadlessUsage;
    return 2;
  }
  if (!headless && !args.empty() && !options.frameClock) {
    std::cerr << "kelvane: the window takes these options only with --frame-clock\n"
              << kelvane::kWindowUsage;
    return 2;
  }
  if (options.hold && (!options.frameClock || options.ticks <= 0)) {
    std::cerr << "kelvane: --hold holds the window after --ticks N on the frame clock\n"
              << kelvane::kWindowUsage;
    return 2;
  }
  if (headless) return kelvane::RunHeadless(options, std::cout, std::cerr);
  return kelvane::RunWindow(argc, argv, options);
}
