/*
 * Formats the entries of the top-10 and name lists and reads parts of them back. A top-10 entry is
 * the TopEntryPrefix text with the name appended, and TopEntryScore reads the score back out of
 * that prefix. LenMbcs measures text by converting it to code page 932.
 */
#include "game/records/list_entries.h"

#include <algorithm>
#include <cstdlib>

#include "game/core/number_format.h"
#include "game/core/text.h"
#include "game/records/cp932.h"

namespace kelvane {

std::string TopEntryPrefix(int rank, Single score) {
  return FormatNumber(rank, " 00位 ") + FormatNumber(score, " #000,000 ");
}

std::string TopEntry(int rank, Single score, const std::string& name) {
  return TopEntryPrefix(rank, score) + name;
}

// Read as the number it shows: blanks before it skipped, digit groups joined, stopping at the
// first character that is neither a digit nor a group comma.
Single TopEntryScore(const std::string& entry) {
  const std::string field = Mid(entry, 5, 9);
  std::string digits;
  // An all-blank field gives npos, so the loop does not run and the score is 0.
  size_t at = field.find_first_not_of(' ');
  for (; at < field.size(); ++at) {
    const char c = field[at];
    if (c >= '0' && c <= '9')
      digits += c;
    else if (c != ',')
      break;
  }
  // For example " 012,345 " joins to "012345", which reads as 12345.
  return digits.empty() ? 0 : static_cast<Single>(std::strtod(digits.c_str(), nullptr));
}

std::string NameEntry(int number, const std::string& mark, const std::string& name) {
  return FormatNumber(number, "000") + mark + name;
}

bool CarriesGoneMark(const std::string& entry) {
  return Mid(entry, 5, 1) == "☆";
}

bool HoldsNameEntry(const std::string& text) {
  const std::string number = Mid(text, 1, 3);
  const std::string mark = Mid(text, 4, 3);
  // The size check rejects text too short to hold a three-digit number.
  return number.size() == 3 &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         (mark == kInPlayMark || mark == kGoneMark);
}

int LenMbcs(const std::string& text) {
  return static_cast<int>(ToCp932(text).size());
}

}  // namespace kelvane
