#include "game/core/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kelvane {

namespace {

bool IsDigitPlaceholder(char c) {
  return c == '0' || c == '#';
}

}  // namespace

std::string FormatNumber(double value, std::string_view picture) {
  // The placeholders: from the first digit placeholder to the last one of its run, commas
  // between them included.
  size_t begin = 0;
  while (begin < picture.size() && !IsDigitPlaceholder(picture[begin]))
    ++begin;
  if (begin == picture.size()) return std::string(picture);
  size_t end = begin;
  while (end < picture.size() &&
         (IsDigitPlaceholder(picture[end]) || (picture[end] == ',' && end + 1 < picture.size() &&
                                               IsDigitPlaceholder(picture[end + 1]))))
    ++end;
  const std::string_view digits = picture.substr(begin, end - begin);
  bool grouped = false;
  int shownAlways = 0;  // digits from the leftmost "0" on to the right
  int placeholders = 0;
  for (char c : digits) {
    if (c == ',') {
      grouped = true;
      continue;
    }
    ++placeholders;
    if (c == '0' && shownAlways == 0) shownAlways = placeholders;  // counted from the left
  }
  if (shownAlways > 0) shownAlways = placeholders - shownAlways + 1;

  const double rounded = std::round(value);  // halves away from zero
  const bool negative = rounded < 0;
  std::string number =
      std::to_string(static_cast<unsigned long long>(std::min(std::fabs(rounded), 1e18)));
  if (number == "0" && shownAlways == 0) number.clear();
  if (static_cast<int>(number.size()) < shownAlways)
    number.insert(0, static_cast<size_t>(shownAlways) - number.size(), '0');
  if (grouped)
    for (int at = static_cast<int>(number.size()) - 3; at > 0; at -= 3)
      number.insert(static_cast<size_t>(at), 1, ',');
  if (negative && !number.empty()) number.insert(0, 1, '-');
  return std::string(picture.substr(0, begin)) + number + std::string(picture.substr(end));
}

}  // namespace kelvane
