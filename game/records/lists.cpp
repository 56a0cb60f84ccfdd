// The name list and the top-10 list: filled from their files, marks and names on the stage.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"
#include "game/records/record_file.h"
#include "game/records/record_folder.h"

namespace kelvane {

// The names of the children in play, each at the number its record gives; a name the file lacks
// stays as it was. The list's entries are built by the name list's own procedures.
void Game::ReadNameList() {
  for (const records::NameRecord& record :
       records::LoadNames(RecordPath(records::kNameFile), childCount))
    childNames.at(static_cast<size_t>(record.number)) = record.name;
}

// The top-10 table, each record at its rank; a record the file lacks stays as it was. The list's
// entries are built by the top-10 entry's own procedures.
void Game::ReadTopList() {
  for (const records::ScoreRecord& record : records::LoadScores(RecordPath(records::kScoreFile))) {
    topScores.at(static_cast<size_t>(record.rank)) = record.score;
    topNames.at(static_cast<size_t>(record.rank)) = record.name;
  }
}

void Game::NameListMark() {}

// The name marker over a picked child, for a second. Built so far: its clock, and taking the
// marker (or the no-hand notice) down once the second is over.
void Game::NameMarker() {
  comboClickAge = static_cast<Long>(platform.GetTickCount()) - comboClickTick;
  if (comboClickAge > 1000 && (form.Text24.visible || noHandNotice != 0)) {
    form.Text24.visible = false;
    noHandNotice = 0;
  }
}

void Game::HoverName() {}

void Game::Combo1_Click() {}

void Game::TopTenCheck() {}

}  // namespace kelvane
