// The record files delivered with the game: the top-10 table and the children's names, as
// comma-separated lines in code page 932 ended by CR LF.
#pragma once

#include <string>

namespace kelvane::assets {

// Writes oth/tokutenn.mbr and oth/names.mbr into `dir` (the folder oth itself).
bool WriteRecords(const std::string& dir, std::string* error);

// UTF-8 text in code page 932; false when a character has no code there.
bool ToCp932(const std::string& utf8, std::string& out);

}  // namespace kelvane::assets
