// Helicopters and their ropes.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::HelicopterPass() {}

void Game::SYUUGOUロープ() {}

}  // namespace kelvane
