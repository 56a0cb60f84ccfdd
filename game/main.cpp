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
  const bool parsed = kelvane::ParseHeadlessOptions(args, options, error);
  if (parsed && options.help) {
    std::cout << kelvane::kWindowUsage << kelvane::kHeadlessUsage;
    return 0;
  }
  if (parsed && options.version) {
    std::cout << kelvane::kVersion << '\n';
    return 0;
  }
  if (!parsed) {
    std::cerr << "kelvane: " << error << '\n' << kelvane::kWindowUsage << kelvane::kHeadlessUsage;
    return 2;
  }
  if (error = kelvane::OptionsProblem(options, headless); !error.empty()) {
    std::cerr << "kelvane: " << error << '\n'
              << (headless ? kelvane::kHeadlessUsage : kelvane::kWindowUsage);
    return 2;
  }
  if (headless) return kelvane::RunHeadless(options, std::cout, std::cerr);
  return kelvane::RunWindow(argc, argv, options);
}
