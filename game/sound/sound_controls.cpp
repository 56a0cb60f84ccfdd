// The sound controls: tunes, volumes, pitch and balance.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::Option3_Click() {}

void Game::Option4_Click() {}

void Game::Option5_Click() {}

void Game::HScroll3_Change() {}

void Game::HScroll4_Change() {}

}  // namespace kelvane
