// The entries of the two record lists, as the window shows them.
//
// The top-10 list: the rank as " 00位 ", the score as " #000,000 ", then the holder; so
// characters 1..5 hold the rank, 6..14 the score (characters 5..13 are read back as the score)
// and the name starts at character 15:  " 01位  012,345 Hana".
//
// The name list: the child's number as "000", a mark, then the name; the mark is " ● " for a
// child in play and " ☆ " for a child that is gone (its character at position 5), and the name
// starts at character 7:  "003 ● Hana".
#pragma once

#include <string>

#include "game/records/record_file.h"
#include "game/state/records_state.h"

namespace kelvane {

// Where the name starts in an entry of each list, and the length of the top-10 entry's prefix.
inline constexpr int kTopNameStart = 15;
inline constexpr int kTopPrefixLength = 14;
inline constexpr int kChildNameStart = 7;
// The longest edit text of each list: its prefix and the longest name the records keep.
inline constexpr int kTopEditMaxLength = kTopPrefixLength + records::kMaxNameLength;
inline constexpr int kChildEditMaxLength = kChildNameStart - 1 + records::kMaxNameLength;

std::string TopEntry(int rank, Single score, const std::string& name);
// The score an entry's characters 5..13 read as, digit groups and all; 0 when they hold none.
Single TopEntryScore(const std::string& entry);
// The prefix of the top-10 entry for rank and score: everything before the name.
std::string TopEntryPrefix(int rank, Single score);

std::string NameEntry(int number, const std::string& mark, const std::string& name);
bool CarriesGoneMark(const std::string& entry);
// Whether a text starts with a name entry's number and mark, as the name list's edit field does
// once an entry is picked.
bool HoldsNameEntry(const std::string& text);

// LenMbcs: the length of a text in bytes of code page 932, where a Japanese character takes two
// and a half-width one a single byte.
int LenMbcs(const std::string& text);

}  // namespace kelvane
