// Water hazards and the castle goal.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::HazardsAndGoal() {}

}  // namespace kelvane
