// The name list and the top-10 list: filled from their files, marks and names on the stage.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::ReadNameList() {}

void Game::ReadTopList() {}

void Game::NameListMark() {}

// The name marker over a picked child, for a second. Built so far: its clock, and taking the
// marker (or the no-hand notice) down once the second is over.
void Game::NameMarker() {
  comboClickAge = static_cast<Long>(platform.GetTickCount()) - comboClickTick;
  if (comboClickAge > 1000 && (form.Text24.visible || noHandNotice != 0)) {
    form.Text24.visible = false;
    noHandNotice = 0;
  }
}

void Game::HoverName() {}

void Game::Combo1_Click() {}

void Game::TopTenCheck() {}

}  // namespace kelvane
