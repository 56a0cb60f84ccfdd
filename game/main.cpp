// kelvane: the game program. `kelvane --headless` runs the game without a window; the window
// itself comes with the game's window subsystem.
#include <iostream>
#include <string>
#include <vector>

#include "game/headless/headless_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != "--headless") {
    std::cerr << "kelvane: the game window is not built yet; run the game without one:\n"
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
