// Earthquakes.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::Earthquake() {}

void Game::HScrollJISINN() {}

}  // namespace kelvane
