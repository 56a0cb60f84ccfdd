// The information display: counters, distance, clock and score on the side panel.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::表示() {}

}  // namespace kelvane
