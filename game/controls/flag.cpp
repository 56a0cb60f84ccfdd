// The gathering flags.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::FlagPass() {}

void Game::SYUUGOU旗() {}

}  // namespace kelvane
