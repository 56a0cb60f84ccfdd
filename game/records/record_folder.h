// Where the record files live: in the data folder's oth/ beside the pictures' pic/ when the game
// may write there (a run from the build tree, a portable copy), else in the player's own data
// folder, $XDG_DATA_HOME/kelvane (~/.local/share/kelvane by default), which is given the
// delivered files the first time it is used. An installed game's data folder is shared by every
// user of the machine: its records are always the player's own, even where the installation is
// writable (a prefix in the player's home).
#pragma once

#include <filesystem>
#include <string>

namespace kelvane::records {

inline constexpr const char* kScoreFile = "tokutenn.mbr";
inline constexpr const char* kNameFile = "names.mbr";

// The folder of the delivered record files.
std::filesystem::path DeliveredFolder(const std::filesystem::path& dataDir);

// The player's own record folder: $XDG_DATA_HOME/kelvane when that is an absolute path, else
// $HOME/.local/share/kelvane; empty when neither is known.
std::filesystem::path UserFolder();

// Copies each record file that `to` lacks from `from`, creating `to`; returns whether `to` then
// exists, and when not, `error` (if given) names it and says why. A record file already there is
// kept: it holds the player's own records.
bool SeedFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string* error = nullptr);

// The folder the game reads and writes its records in, chosen as above. Without a delivered
// folder (a data folder of pictures alone) there are no records and nothing is created; when the
// player's own folder cannot be made, the delivered folder is read and saves there fail, and
// `problem` (if given) names the player's folder and says why it could not be made.
std::filesystem::path RecordFolder(const std::filesystem::path& dataDir,
                                   std::string* problem = nullptr);

}  // namespace kelvane::records
