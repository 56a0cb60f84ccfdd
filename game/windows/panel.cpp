// Handlers of the settings panel.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::Command13_Click() {}

}  // namespace kelvane
