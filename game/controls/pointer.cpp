// Pointer input on the stage: grabbing and dropping children and tools, and the hand's hold clock.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::Zarvel1_MouseDown(Integer, Integer, Single, Single) {}

void Game::Zarvel1_MouseMove(Integer, Integer, Single, Single) {}

void Game::Zarvel1_MouseUp(Integer, Integer, Single, Single) {}

void Game::HandHoldClock() {}

void Game::NoHandNotice() {}

}  // namespace kelvane
