// The state of a headless run as JSON: every variable of the game by name, every table entry
// with its fields, the window's controls, the stage's sprite count and the messages shown.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/core/game.h"

namespace kelvane {

struct ShownMessage {
  std::string title, text, answer;
};

void WriteDump(std::ostream& out, Game& game, const std::vector<ShownMessage>& messages);

}  // namespace kelvane
