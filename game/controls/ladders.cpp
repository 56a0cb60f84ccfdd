// Ladders: their scale, climbing, and the speeds of the climbing states.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::LadderScale() {}

void Game::左右はしご() {}

void Game::LadderSpeeds() {}

}  // namespace kelvane
