// kelvane: the game program. For now it only opens the stage library; the window and the game
// itself come with the game's own subsystems.
#include <iostream>

#include "stage/sprites/stage.h"

int main() {
  zarvel::Stage stage;
  std::cout << "Kelvane: the game is not built yet; the stage library is ready ("
            << stage.GetWidth() << " x " << stage.GetHeight() << " stage).\n";
  return 0;
}
