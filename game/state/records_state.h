// The records: the children's names (1..childCount) and the top-10 table (1..10), and what the
// lists are built with.
#pragma once

#include <string>
#include <vector>

#include "game/state/types.h"

namespace kelvane {

// The name list's marks: a child in play, a child gone. And what `listSep` holds while the
// top-10 list is filled.
inline constexpr const char* kInPlayMark = " ● ";
inline constexpr const char* kGoneMark = " ☆ ";
inline constexpr const char* kTopListSep = "位 ";

struct RecordsState {
  std::vector<std::string> childNames = std::vector<std::string>(11);
  std::vector<std::string> topNames = std::vector<std::string>(11);
  std::vector<Single> topScores = std::vector<Single>(11);
  std::string listSep = kInPlayMark;  // the mark an edit of the name list writes
  Single nameListIndex = -1;          // the name list's entry picked, -1 for none

  // Every record by name: visit(name, value&) with a text, a number or a list of either.
  template <class Visit>
  void VisitRecords(Visit&& visit) {
    visit("listSep", listSep);
    visit("nameListIndex", nameListIndex);
    visit("childNames", childNames);
    visit("topNames", topNames);
    visit("topScores", topScores);
  }
};

}  // namespace kelvane
