// kelvane: the game program. For now it checks what it is built with: the stage library, its
// compiled-in sounds, and the pictures and records beside it. The window and the game itself
// come with the game's own subsystems.
#include <filesystem>
#include <iostream>

#include "game/sound/resources.h"
#include "stage/sprites/stage.h"

int main(int, char** argv) {
  int sounds = 0;
  for (int id = 101; id <= 114; ++id)
    sounds += kelvane::FindResource("CUSTOM", id).empty() ? 0 : 1;
  const auto folder = std::filesystem::absolute(argv[0]).parent_path();
  const bool pictures = std::filesystem::exists(folder / "pic" / "Mainpic54.gif");
  zarvel::Stage stage;
  std::cout << "Kelvane: the game is not built yet. The stage library is ready ("
            << stage.GetWidth() << " x " << stage.GetHeight() << " stage), " << sounds
            << " of 14 sounds are compiled in, and the pictures are "
            << (pictures ? "beside the program." : "missing.") << '\n';
  return 0;
}
