// The record loaders on arbitrary bytes, as the fuzz target and the test suite use them: what
// they return must be a sound table (at most ten records, numbers 1..10), and writing it out and
// reading it again must give the same records, numbered in order, with each name as a save
// stores it: whatever the names, a save is read back whole. Returns what was wrong, or nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/records/record_file.h"

namespace kelvane::records::fuzz {

inline std::string CheckRecords(std::string_view bytes) {
  const std::vector<ScoreRecord> scores = ParseScores(bytes);
  if (scores.size() > static_cast<size_t>(kRecordCount)) return "more than ten scores";
  std::vector<ScoreRecord> expectedScores;
  for (const ScoreRecord& record : scores) {
    if (record.rank < 1 || record.rank > kRecordCount) return "a rank out of range";
    expectedScores.push_back(
        {static_cast<int>(expectedScores.size()) + 1, record.score, StoredName(record.name)});
  }
  const std::string savedScores = FormatScores(scores);
  if (savedScores.size() > kMaxFileBytes) return "a saved table past the read limit";
  if (ParseScores(savedScores) != expectedScores) return "scores changed by a save";

  for (int count : {3, kRecordCount}) {
    const std::vector<NameRecord> names = ParseNames(bytes, count);
    if (names.size() > static_cast<size_t>(kRecordCount)) return "more than ten names";
    std::vector<std::string> texts;
    std::vector<NameRecord> expectedNames;
    for (const NameRecord& record : names) {
      if (record.number < 1 || record.number > kRecordCount) return "a number out of range";
      if (record.number == count && &record != &names.back()) return "read past the count";
      texts.push_back(record.name);
      expectedNames.push_back({static_cast<int>(texts.size()), StoredName(record.name)});
    }
    const std::string savedNames = FormatNames(texts);
    if (savedNames.size() > kMaxFileBytes) return "saved names past the read limit";
    if (ParseNames(savedNames) != expectedNames) return "names changed by a save";
  }
  return {};
}

}  // namespace kelvane::records::fuzz
