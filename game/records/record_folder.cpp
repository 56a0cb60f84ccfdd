/*
 * Picks the folder the record files are read from and saved into, and creates the player's own
 * folder on first use. RecordFolder decides; SeedFolder makes that folder and copies in what it
 * lacks.
 */
#include "game/records/record_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "game/core/data_folder.h"

namespace kelvane::records {

namespace fs = std::filesystem;

fs::path DeliveredFolder(const fs::path& dataDir) {
  return dataDir / "oth";
}

fs::path UserFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over and the HOME-based folder is used instead.
  if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "kelvane";
  const char* home = std::getenv("HOME");
  if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "kelvane";
  return {};
}

bool SeedFolder(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  fs::create_directories(to, ec);
  // Success is judged by is_directory rather than by `ec`, since a folder already there is no
  // error; a plain file in its place leaves `ec` clear, hence the second reason.
  if (!fs::is_directory(to)) {
    if (error)
      *error = "cannot make the folder " + to.string() + ": " +
               (ec ? ec.message() : std::string("something else is in its place"));
    return false;
  }
  // A copy that fails is not reported: the folder exists, so the call still returns true.
  for (const char* name : {kScoreFile, kNameFile})
    if (!fs::exists(to / name, ec) && fs::is_regular_file(from / name, ec))
      fs::copy_file(from / name, to / name, fs::copy_options::skip_existing, ec);
  return true;
}

fs::path RecordFolder(const fs::path& dataDir, std::string* problem) {
  const fs::path delivered = DeliveredFolder(dataDir);
  std::error_code ec;
  if (!fs::is_directory(delivered, ec)) return delivered;
  // access checks the running user's right to write to the folder itself; an installed data folder
  // is never used even when writable.
  if (!IsInstalledDataFolder(dataDir) && access(delivered.c_str(), W_OK) == 0) return delivered;
  const fs::path user = UserFolder();
  if (user.empty()) {
    if (problem) *problem = "there is no folder for the player's records: HOME is not set";
    return delivered;
  }
  if (SeedFolder(delivered, user, problem)) return user;
  return delivered;
}

}  // namespace kelvane::records
