// The top-10 entry: once the final score is counted up, its place in the table, the new entry
// with the name the player types into it, the goal messages, and the save.
#include "game/core/game.h"
#include "game/core/number_format.h"
#include "game/core/text.h"
#include "game/records/list_entries.h"

namespace kelvane {

namespace {

constexpr int kEnterKey = 13;
constexpr const char* kGoal = "　やったね！　ゴール　おめでとう！！　";
// What follows the score and the rank when the final score has a place in the table.
constexpr const char* kEnterName =
    "　　　　　　　　　　　　　　　　　　　　　　　"
    "あなたの名前をコンボＢＯＸ内に登録できます。"
    "　　　登録するには [はい] を選択し、"
    "入力後「上位得点 記録者 の保存」ボタンを押してください。"
    "　　　　登録しないときは [いいえ] を選択してください。"
    " 　　次回も、上位得点ランクを目指して頑張ってください。　";

}  // namespace

// The first place whose score is below the final score takes the new entry, so a score equal to
// one in the table ranks below it. A score below all ten ends the game with a message; in the
// demo it only lets the world run on.
void Game::TopTenCheck() {
  const std::vector<std::string>& entries = form.Combo2.list;
  for (int i = 0; i < static_cast<int>(entries.size()) && i < 10; ++i) {
    if (TopEntryScore(entries[static_cast<size_t>(i)]) < shownScore) {
      newRankIndex = static_cast<Single>(i);
      Combo2_Click();
      return;
    }
  }
  if (gameMode == kModeDemo || gameMode == kModeBackToDemo) {
    speed = static_cast<Integer>(form.Slider1.value);
    return;
  }
  if (gameMode != kModePlay) return;
  PlaySound(sndFanfare);
  const MessageAnswer answer = platform.MessageBox(
      std::string(kGoal) +
          FormatNumber(shownScore, "しかし、あなたの得点： ###,###,##0 点はベスト１０外でした｡　") +
          "　次回　上位得点ランクを目指して頑張ってください。　" +
          "             続けるには [はい] を選択し、デモに戻るときは [いいえ] を選択してください。",
      kProgramTitle, MessageButtons::YesNo);
  StartOver(answer == MessageAnswer::Yes ? kModeStartRequested : kModeBackToDemo);
}

// The new entry's edit text: its rank and score, then the name typed so far (two blanks while
// there is none), with the caret behind the prefix and the name selected.
void Game::Combo2_Click() {
  if (timeBonus == 0 || gameMode == kModeDemo || gameMode == kModeBackToDemo) return;
  const std::string& typed = form.Combo2.Text();
  const std::string name = Mid(typed, kTopPrefixLength) == " " ? "  " : Mid(typed, kTopNameStart);
  ChangeText(form.Combo2, TopEntryPrefix(static_cast<int>(newRankIndex) + 1, shownScore) + name,
             &Game::Combo2_Change);
  SelectFrom(form.Combo2, kTopPrefixLength);
}

// The new entry holds the final score: it has been put into the list.
bool Game::NewEntryInList() const {
  const std::vector<std::string>& entries = form.Combo2.list;
  if (newRankIndex < 0 || newRankIndex >= static_cast<Single>(entries.size())) return false;
  return TopEntryScore(entries[static_cast<size_t>(newRankIndex)]) == shownScore;
}

// The edit text of the new entry changed: the first time, the entry is put into the list and the
// old tenth leaves it; then the typed name follows into the entry. The rank and score cannot be
// typed over: the text is built again and the caret goes back behind them. The first change in a
// game congratulates and asks whether to enter a name.
void Game::Combo2_Change() {
  if (timeBonus == 0 || newRankIndex <= -1) return;
  const int p = static_cast<int>(newRankIndex);
  if (!NewEntryInList()) {
    form.Combo2.list.Edit([&](std::vector<std::string>& entries) {
      entries.insert(entries.begin() + std::min<ptrdiff_t>(p, std::ssize(entries)),
                     form.Combo2.Text());
      if (entries.size() > 10) entries.erase(entries.begin() + 10);
      for (int i = p + 1; i <= 9 && i < static_cast<int>(entries.size()); ++i)
        entries[static_cast<size_t>(i)] = TopEntry(i + 1, topScores.at(static_cast<size_t>(i)),
                                                   topNames.at(static_cast<size_t>(i)));
    });
  }
  if (NewEntryInList() && form.Combo2.selStart < kTopNameStart && gameMode != kModeDemo &&
      gameMode != kModeBackToDemo)
    Combo2_Click();
  if (!NewEntryInList() || form.Combo2.selStart <= kTopPrefixLength - 1) return;
  form.Combo2.list.Edit([&](std::vector<std::string>& entries) {
    entries[static_cast<size_t>(p)] =
        TopEntryPrefix(p + 1, shownScore) +
        Mid(form.Combo2.Text(), kTopNameStart, records::kMaxNameLength);
  });
  if (gameMode != kModePlay) return;
  PlaySound(sndFanfare);
  const MessageAnswer answer = platform.MessageBox(
      std::string(kGoal) + FormatNumber(shownScore, "あなたの得点： ###,###,##0 点は　") +
          FormatNumber(p + 1, "ベスト 第 ##0 位 です。") + kEnterName,
      kProgramTitle, MessageButtons::YesNo);
  if (answer == MessageAnswer::Yes) {
    SelectFrom(form.Combo2, kTopPrefixLength);
    speed = 0;
    gameMode = kModeNameEntry;
  } else {
    StartOver(kModeBackToDemo);
  }
}

void Game::Combo2_DblClick() {
  if (form.Combo2.selLength >= kTopPrefixLength) SelectFrom(form.Combo2, kTopPrefixLength);
}

// Enter while a name is entered saves it, as the save button does.
void Game::Combo2_KeyDown(int key, int /*shift*/) {
  if (key == kEnterKey && gameMode == kModeNameEntry) Command14_Click();
}

// Saves the table with its new entry, then a new game starts. Without a new entry, or in the
// demo, nothing happens; a save that fails keeps the entry, so that the player may try again.
void Game::Command14_Click() {
  if (!NewEntryInList() || gameMode == kModeDemo || gameMode == kModeBackToDemo) return;
  if (!SaveTopList()) return;
  StartOver(kModeStartRequested);
}

// Sets an edit text as typing would: its change handler follows when the text is new.
void Game::ChangeText(Control& combo, const std::string& text, void (Game::*onChange)()) {
  if (combo.Text() == text) return;
  combo.SetText(text);
  (this->*onChange)();
}

// The edit field takes the focus with the caret at `start` and the rest of its text selected.
void Game::SelectFrom(Control& combo, int start) {
  form.GiveFocus(combo.name);
  combo.selStart = start;
  combo.selLength = CharCount(combo.Text());
}

}  // namespace kelvane
