// The two record lists filled from their files and saved back to them.
#include "game/core/game.h"
#include "game/core/text.h"
#include "game/records/list_entries.h"
#include "game/records/record_file.h"
#include "game/records/record_folder.h"

namespace kelvane {

// The names of the children in play, each at the number its record gives; a name the file lacks
// stays as it was. The list shows an entry for every child in play, named or not, so that each
// child's entry is at its place.
void Game::ReadNameList() {
  for (const records::NameRecord& record :
       records::LoadNames(RecordPath(records::kNameFile), childCount))
    childNames.at(static_cast<size_t>(record.number)) = record.name;
  form.Combo1.list.Edit([&](std::vector<std::string>& entries) {
    entries.clear();
    for (int i = 1; i <= childCount; ++i)
      entries.push_back(NameEntry(i, listSep, childNames.at(static_cast<size_t>(i))));
  });
}

// The top-10 table, each record at its rank; a record the file lacks stays as it was. The list
// always shows the ten places, so that a new entry has a place to take and a tenth to push out.
void Game::ReadTopList() {
  for (const records::ScoreRecord& record : records::LoadScores(RecordPath(records::kScoreFile))) {
    topScores.at(static_cast<size_t>(record.rank)) = record.score;
    topNames.at(static_cast<size_t>(record.rank)) = record.name;
  }
  form.Combo2.list.Edit([&](std::vector<std::string>& entries) {
    entries.clear();
    for (int rank = 1; rank <= records::kRecordCount; ++rank)
      entries.push_back(TopEntry(rank, topScores.at(static_cast<size_t>(rank)),
                                 topNames.at(static_cast<size_t>(rank))));
  });
}

// The table as the list shows it, new entry and typed name included. A save that fails is said
// in a message; the list keeps what it shows, so nothing is lost.
bool Game::SaveTopList() {
  std::vector<records::ScoreRecord> table;
  const std::vector<std::string>& entries = form.Combo2.list;
  for (int i = 1; i <= records::kRecordCount && i <= static_cast<int>(entries.size()); ++i) {
    const std::string& entry = entries[static_cast<size_t>(i - 1)];
    topScores.at(static_cast<size_t>(i)) = TopEntryScore(entry);
    topNames.at(static_cast<size_t>(i)) = Mid(entry, kTopNameStart);
    table.push_back({i, topScores.at(static_cast<size_t>(i)), topNames.at(static_cast<size_t>(i))});
  }
  std::string error;
  if (records::SaveScores(RecordPath(records::kScoreFile), table, &error)) return true;
  SaySaveFailed(error);
  return false;
}

// The names of the children in play as edited in the list; the file keeps the others. A name
// erased and not typed again keeps the name it had.
bool Game::SaveNameList() {
  std::vector<std::string> names;
  for (const std::string& entry : form.Combo1.list.get()) {
    const std::string name = Mid(entry, kChildNameStart);
    names.push_back(name.empty() ? childNames.at(names.size() + 1) : name);
  }
  std::string error;
  if (records::SaveNames(RecordPath(records::kNameFile), names, childCount, &error)) return true;
  SaySaveFailed(error);
  return false;
}

// The player asked for a save and must know when there was none: the file keeps its old
// records, and the reason is given.
void Game::SaySaveFailed(const std::string& reason) {
  platform.MessageBox("記録を保存できませんでした。\n" + reason, kProgramTitle, MessageButtons::Ok);
}

}  // namespace kelvane
