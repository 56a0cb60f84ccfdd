// UFO raids.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::UfoPass() {}

void Game::UFO_UP() {}

}  // namespace kelvane
