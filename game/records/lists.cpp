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

// The new entry, with the name typed into it, goes into the table the file holds when it is
// saved, so that an entry another copy of the game saved meanwhile stays too. The table as the
// list shows it becomes the one the game holds. A save that fails is said in a message; the list
// keeps what it shows, so nothing is lost.
bool Game::SaveTopList() {
  const std::vector<std::string>& entries = form.Combo2.list;
  for (int i = 1; i <= records::kRecordCount && i <= static_cast<int>(entries.size()); ++i) {
    const std::string& entry = entries[static_cast<size_t>(i - 1)];
    topScores.at(static_cast<size_t>(i)) = TopEntryScore(entry);
    topNames.at(static_cast<size_t>(i)) = Mid(entry, kTopNameStart);
  }
  const std::string& entry = entries.at(static_cast<size_t>(newRankIndex));
  std::string folderProblem, error;
  const std::filesystem::path file = RecordPath(records::kScoreFile, &folderProblem);
  if (records::SaveNewScore(file, {0, TopEntryScore(entry), Mid(entry, kTopNameStart)}, &error))
    return true;
  SaySaveFailed(error, folderProblem);
  return false;
}

// The names this game changed in the list, against those it read; the file keeps the others,
// also a name another copy of the game saved meanwhile, and a name erased and not typed again
// keeps the name it had. What is saved is what the game then holds as read.
bool Game::SaveNameList() {
  std::vector<records::NameChange> changes;
  const std::vector<std::string>& entries = form.Combo1.list;
  for (int i = 1; i <= childCount && i <= static_cast<int>(entries.size()); ++i) {
    const std::string name = Mid(entries[static_cast<size_t>(i - 1)], kChildNameStart);
    if (!name.empty() && name != childNames.at(static_cast<size_t>(i)))
      changes.push_back({i, name});
  }
  std::string folderProblem, error;
  const std::filesystem::path file = RecordPath(records::kNameFile, &folderProblem);
  if (records::SaveNameChanges(file, changes, &error)) {
    for (const records::NameChange& change : changes)
      childNames.at(static_cast<size_t>(change.number)) = change.name;
    return true;
  }
  SaySaveFailed(error, folderProblem);
  return false;
}

// The player asked for a save and must know when there was none: the file keeps its old
// records, and the reason is given, with the player's own folder when it could not be made.
void Game::SaySaveFailed(const std::string& reason, const std::string& folderProblem) {
  platform.MessageBox("記録を保存できませんでした。\n" + reason +
                          (folderProblem.empty() ? "" : "\n" + folderProblem),
                      kProgramTitle, MessageButtons::Ok);
}

}  // namespace kelvane
