// The death of a child.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::キャラクタ死亡() {}

}  // namespace kelvane
