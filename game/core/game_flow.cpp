// Game flow: the start button, the mode step that ends a demo or a game, the game clock, the
// opening titles and closing the window.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::Command3_Click() {}

void Game::スタートタイマー() {}

void Game::オープニング() {}

void Game::ModeStep() {}

// The END button closes the game window, which ends the program.
void Game::Command1_Click() {
  platform.CloseWindow();
}

// Closing the window frees the sounds and shuts the sound library down.
void Game::Form_Unload() {
  SoundLibrary& sound = platform.Sound();
  for (Long* handle : SoundHandles())
    sound.dsFree(*handle);
  sound.dsQuit();
}

}  // namespace kelvane
