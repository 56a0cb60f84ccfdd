// Apples: on the trees, picked up, eaten.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::ApplePass() {}

void Game::ApplePickUp() {}

}  // namespace kelvane
