// The tool bar, the all-together pad and keys, the scroll buttons and the keyboard poll.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

Integer Game::readKeys() {
  return 0;
}

void Game::ツールメニューボタン大() {}

void Game::keycase() {}

void Game::一斉行動操作ボタン中() {}

void Game::左右スクロールボタン小() {}

}  // namespace kelvane
