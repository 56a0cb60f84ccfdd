// The name list and the top-10 list: filled from their files, marks and names on the stage.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::ReadNameList() {}

void Game::ReadTopList() {}

void Game::NameListMark() {}

void Game::NameMarker() {}

void Game::HoverName() {}

void Game::Combo1_Click() {}

void Game::TopTenCheck() {}

}  // namespace kelvane
