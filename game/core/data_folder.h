// Where the game's data is: the pictures (pic/ and ui/), the delivered record files (oth/) and
// the window's catalogues (translations/). A game run from its build tree, or copied whole into
// one folder, has its data beside the program; an installed game has it in share/kelvane,
// found relative to the program's own location so that the installation may be moved.
#pragma once

#include <filesystem>

namespace kelvane {

// The folder the running program was started from (through symbolic links); the working folder
// when the system does not say.
std::filesystem::path ProgramFolder();

// The installed data folder of the running program: share/kelvane beside its bin/.
std::filesystem::path InstalledDataFolder();

// The program's own data: beside it when its pictures are there, else the installed folder.
std::filesystem::path ProgramDataFolder();

// Whether `dataDir` is the installed data folder of the running program. Every user of the
// machine reads it and nobody writes there, whoever may.
bool IsInstalledDataFolder(const std::filesystem::path& dataDir);

}  // namespace kelvane
