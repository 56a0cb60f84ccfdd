// kelvane: the game program. `kelvane` opens the game window; `kelvane --headless` runs the game
// without one.
#include <iostream>
#include <string>
#include <vector>

#include "game/headless/headless_run.h"
#include "game/window_mode.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return kelvane::RunWindow(argc, argv);
  if (args[0] != "--headless") {
    std::cerr << "kelvane: unknown option " << args[0] << "\nusage: kelvane\n"
              << kelvane::kHeadlessUsage;
    return 2;
  }
  kelvane::HeadlessOptions options;
  std::string error;
  if (!kelvane::ParseHeadlessOptions({args.begin() + 1, args.end()}, options, error)) {
    std::cerr << "kelvane: " << error << '\n' << kelvane::kHeadlessUsage;
    return 2;
  }
  return kelvane::RunHeadless(options, std::cout, std::cerr);
}
