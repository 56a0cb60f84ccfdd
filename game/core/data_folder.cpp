#include "game/core/data_folder.h"

#include <system_error>

namespace kelvane {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : self.parent_path();
}

fs::path InstalledDataFolder() {
  // KELVANE_INSTALLED_DATA is the data folder relative to the program's, from the install
  // layout the build was configured with ("../share/kelvane").
  return (ProgramFolder() / KELVANE_INSTALLED_DATA).lexically_normal();
}

fs::path ProgramDataFolder() {
  const fs::path beside = ProgramFolder();
  std::error_code ec;
  if (fs::is_directory(beside / "pic", ec)) return beside;
  const fs::path installed = InstalledDataFolder();
  return fs::is_directory(installed, ec) ? installed : beside;
}

bool IsInstalledDataFolder(const fs::path& dataDir) {
  std::error_code ec;
  return fs::equivalent(dataDir, InstalledDataFolder(), ec);
}

}  // namespace kelvane
