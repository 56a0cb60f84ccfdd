// The top-10 entry and the name list: a final score takes its place in the table, the name typed
// into it is saved and shown at the next start; the children's names are picked, shown over
// their child, renamed, marked gone and saved.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/core/text.h"
#include "game/headless/headless_game.h"
#include "game/headless/headless_run.h"
#include "game/records/cp932.h"
#include "game/records/list_entries.h"
#include "game/records/record_file.h"
#include "game/records/record_folder.h"
#include "stage/control/events.h"
#include "tests/support/fixtures.h"

using namespace kelvane;
namespace fs = std::filesystem;

namespace {

TEST(ListEntries, ReadAsTheWindowShowsThem) {
  EXPECT_EQ(TopEntry(1, 12345, "Hana"), " 01位  012,345 Hana");
  EXPECT_EQ(TopEntry(10, 1234567, "x"), " 10位  1,234,567 x");
  EXPECT_EQ(TopEntryScore(" 01位  012,345 Hana"), 12345);
  EXPECT_EQ(TopEntryScore(" 07位  000,000 "), 0);
  EXPECT_EQ(TopEntryScore(""), 0);
  EXPECT_EQ(NameEntry(3, kInPlayMark, "Hana"), "003 ● Hana");
  EXPECT_FALSE(CarriesGoneMark("003 ● Hana"));
  EXPECT_TRUE(CarriesGoneMark(NameEntry(3, kGoneMark, "Hana")));
}

TEST(ListEntries, LenMbcsCountsCodePage932Bytes) {
  const struct {
    const char* text;
    int bytes;
  } kCases[] = {{"はなこ", 6}, {"Hana", 4}, {"ﾊﾅｺ", 3}, {"太郎 2", 6}, {"", 0}};
  for (const auto& c : kCases)
    EXPECT_EQ(LenMbcs(c.text), c.bytes) << c.text;
}

// The ten places every test starts with: 10000 points down to 1000, held by p1..p10.
std::string TenPlaces() {
  std::string file;
  for (int rank = 1; rank <= 10; ++rank)
    file += std::to_string(rank) + "," + std::to_string(11000 - rank * 1000) + ",\"p" +
            std::to_string(rank) + "\"\r\n";
  return file;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A game of `run` won with the final score `score`, every survivor home: the congratulation is
// answered yes, so the new top-10 entry waits for its name.
void WinWith(HeadlessGame& run, Single score) {
  run.Platform().QueueAnswer(MessageAnswer::Yes);
  Game& g = run.GetGame();
  g.gameMode = kModePlay;
  g.timeBonus = 100;
  g.shownScore = score;
  g.TopTenCheck();
}

// A data folder of the built pictures and record files of the test's own, which the game may
// save to.
class RecordsFolder {
 public:
  RecordsFolder(const std::string& scores, const std::string& names) {
    fs::create_directory_symlink(fs::path(KELVANE_BUILD_DATA) / "pic", dir.Root() / "pic");
    fs::create_directories(dir.Root() / "oth");
    std::ofstream(ScoreFile(), std::ios::binary) << scores;
    std::ofstream(NameFile(), std::ios::binary) << ToCp932(names);
  }
  fs::path Root() const { return dir.Root(); }
  fs::path ScoreFile() const { return dir.Root() / "oth" / records::kScoreFile; }
  fs::path NameFile() const { return dir.Root() / "oth" / records::kNameFile; }

 private:
  testing_support::TempDir dir;
};

// A game of three children started on the folder, run for a few ticks.
class Records : public ::testing::Test {
 protected:
  Records() : Records(TenPlaces()) {}
  explicit Records(const std::string& scores)
      : folder(scores, "1,\"たろう\"\r\n2,\"はなこ\"\r\n3,\"けんた\"\r\n4,\"じろう\"\r\n") {
    run = std::make_unique<HeadlessGame>(folder.Root(), 3);
    run->Start();
    run->Platform().Advance(1000);  // a second into the demo: the start button no longer
    Ticks(3);                       // takes the focus back
  }
  Game& G() { return run->GetGame(); }
  FormModel& Form() { return run->Form(); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i)
      run->Tick();
  }
  // Every survivor home in a game, the final score counted up to `score`.
  void FinishWith(Single score, Integer mode = kModePlay) {
    G().gameMode = mode;
    G().timeBonus = 100;
    G().shownScore = score;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& m : run->Platform().MessagesShown())
      texts.push_back(m.text);
    return texts;
  }

  RecordsFolder folder;
  std::unique_ptr<HeadlessGame> run;
};

TEST_F(Records, TheListsShowTheFiles) {
  ASSERT_EQ(Form().Combo2.list->size(), 10u);
  EXPECT_EQ(Form().Combo2.list.get()[0], " 01位  010,000 p1");
  EXPECT_EQ(Form().Combo2.list.get()[9], " 10位  001,000 p10");
  EXPECT_EQ(Form().Combo1.list.get(),
            (std::vector<std::string>{"001 ● たろう", "002 ● はなこ", "003 ● けんた"}))
      << "the children in play";
}

// A score equal to rank 5's ranks sixth; the old sixth to ninth move down and the old tenth
// leaves the list. The name typed in goes into the entry; Enter saves the table and a new game
// starts, which reads it back.
TEST_F(Records, ATieRanksBelowAndTheTypedNameIsSaved) {
  const std::vector<std::string> before = Form().Combo2.list;
  WinWith(*run, 6000);
  EXPECT_EQ(G().newRankIndex, 5);
  const std::vector<std::string>& after = Form().Combo2.list;
  ASSERT_EQ(after.size(), 10u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(after[i], before[i]);
  EXPECT_EQ(Mid(after[5], 1, 14), " 06位  006,000 ");
  for (int i = 6; i < 10; ++i)
    EXPECT_EQ(after[i], TopEntry(i + 1, 11000 - i * 1000, "p" + std::to_string(i)));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("あなたの得点： 6,000 点は　ベスト 第 6 位 です。"),
            std::string::npos);
  EXPECT_EQ(G().gameMode, kModeNameEntry);
  EXPECT_EQ(G().speed, 0);
  EXPECT_EQ(Form().focus, "Combo2");
  EXPECT_EQ(Form().Combo2.selStart, 14) << "the caret behind the rank and score";

  const std::string old = ReadBytes(folder.ScoreFile());
  EXPECT_TRUE(G().UserType("Combo2", "はなこ"));
  EXPECT_EQ(Form().Combo2.list.get()[5], " 06位  006,000 はなこ");
  EXPECT_EQ(ReadBytes(folder.ScoreFile()), old) << "typing saves nothing";
  Ticks(2);
  EXPECT_EQ(G().speed, 0) << "the world waits for the name";
  G().UserKey(13, true);
  EXPECT_EQ(G().gameMode, kModeStartRequested) << "Enter saved the table and asked for a game";

  const std::string saved = ReadBytes(folder.ScoreFile());
  EXPECT_NE(saved.find("6,6000,\"\x82\xcd\x82\xc8\x82\xb1\"\r\n7,5000,\"p6\"\r\n"),
            std::string::npos)
      << saved;
  EXPECT_EQ(saved.find("p10"), std::string::npos);
  HeadlessGame next(folder.Root(), 4);
  next.Start();
  EXPECT_EQ(next.Form().Combo2.list.get(), Form().Combo2.list.get())
      << "the next start shows the table as it was saved";
  EXPECT_EQ(next.Form().Combo2.list.get()[5], " 06位  006,000 はなこ");
}

// The rank and score cannot be typed over: the text is built again with the caret behind them.
TEST_F(Records, ThePrefixCannotBeEdited) {
  WinWith(*run, 12345);
  ASSERT_EQ(G().newRankIndex, 0);
  EXPECT_TRUE(G().UserType("Combo2", "Hana"));
  Form().Combo2.selStart = 3;
  Form().Combo2.selLength = 0;
  EXPECT_TRUE(G().UserType("Combo2", "9"));
  EXPECT_EQ(Mid(Form().Combo2.Text(), 1, 14), " 01位  012,345 ");
  EXPECT_EQ(Mid(Form().Combo2.list.get()[0], 1, 14), " 01位  012,345 ");
  EXPECT_EQ(Form().Combo2.selStart, 14);
  EXPECT_EQ(TopEntryScore(Form().Combo2.list.get()[1]), 10000) << "no second entry";
}

// Below all ten: a game says so and asks whether to play again; the demo says nothing.
TEST_F(Records, AScoreBelowTheTable) {
  run->Platform().QueueAnswer(MessageAnswer::No);
  FinishWith(900);
  G().TopTenCheck();
  EXPECT_EQ(G().newRankIndex, ScoreState::kNoNewRank);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "　やったね！　ゴール　おめでとう！！　しかし、あなたの得点： 900 "
            "点はベスト１０外でした｡　　次回　上位得点ランクを目指して頑張ってください。　"
            "             続けるには [はい] を選択し、デモに戻るときは [いいえ] "
            "を選択してください。");
  EXPECT_EQ(Form().focus, "Command3");

  FinishWith(900, kModeDemo);
  G().speed = 0;
  G().TopTenCheck();
  EXPECT_EQ(Messages().size(), 1u) << "nothing in the demo";
  EXPECT_EQ(G().speed, Form().Slider1.value) << "the demo runs on";
}

// The save button without a new entry, or in the demo, changes nothing.
TEST_F(Records, SavingWithoutANewEntryChangesNothing) {
  const std::string old = ReadBytes(folder.ScoreFile());
  const auto stamp = fs::last_write_time(folder.ScoreFile());
  G().gameMode = kModePlay;
  EXPECT_TRUE(G().UserClick("Command14"));
  EXPECT_EQ(G().gameMode, kModePlay);
  EXPECT_EQ(ReadBytes(folder.ScoreFile()), old);
  EXPECT_EQ(fs::last_write_time(folder.ScoreFile()), stamp);
}

// A save that cannot be written says so and keeps the entry, so that the player may try again.
TEST_F(Records, AFailedSaveSaysSoAndKeepsTheEntry) {
  WinWith(*run, 12345);
  G().UserType("Combo2", "Hana");
  fs::remove(folder.ScoreFile());
  fs::create_directory(folder.ScoreFile());  // no file can be renamed over a folder
  EXPECT_TRUE(G().UserClick("Command14"));
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1].rfind("記録を保存できませんでした。", 0), 0u) << Messages()[1];
  EXPECT_EQ(G().gameMode, kModeNameEntry);
  EXPECT_EQ(Form().Combo2.list.get()[0], " 01位  012,345 Hana");
}

// Two copies of the game on one folder, each with a new entry in the table and a child renamed:
// the copy that saves last keeps what the other saved, and both new entries are in the table.
TEST_F(Records, TwoCopiesSavingIntoOneFolderKeepEachOthersChanges) {
  HeadlessGame other(folder.Root(), 5);
  other.Start();
  Game& o = other.GetGame();
  WinWith(*run, 6000);
  G().UserType("Combo2", "A");
  WinWith(other, 8500);
  o.UserType("Combo2", "B");
  ASSERT_EQ(G().gameMode, kModeNameEntry);
  ASSERT_EQ(o.gameMode, kModeNameEntry);

  EXPECT_TRUE(G().UserClick("Command14"));
  EXPECT_TRUE(o.UserClick("Command14"));
  std::vector<std::string> names;
  for (const records::ScoreRecord& record : records::LoadScores(folder.ScoreFile()))
    names.push_back(record.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"p1", "p2", "B", "p3", "p4", "p5", "A", "p6", "p7", "p8"}));

  // Each renames a child of its own and saves the names, the first copy first.
  EXPECT_TRUE(G().UserSet("Combo1", 0));
  Form().Combo1.selStart = 6;
  Form().Combo1.selLength = 3;
  EXPECT_TRUE(G().UserType("Combo1", "ゆうた"));
  EXPECT_TRUE(o.UserSet("Combo1", 1));
  other.Form().Combo1.selStart = 6;
  other.Form().Combo1.selLength = 3;
  EXPECT_TRUE(o.UserType("Combo1", "みき"));
  EXPECT_TRUE(G().UserClick("Command4"));
  EXPECT_TRUE(o.UserClick("Command4"));
  const auto saved = records::LoadNames(folder.NameFile());
  ASSERT_EQ(saved.size(), 10u);
  EXPECT_EQ(saved[0].name, "ゆうた");
  EXPECT_EQ(saved[1].name, "みき");
  EXPECT_EQ(saved[2].name, "けんた");
  EXPECT_EQ(saved[3].name, "じろう");
}

// A name typed longer than the records keep is cut where the list takes it, in the top-10 entry
// and in the name list alike, and saved so.
TEST_F(Records, ANameKeepsTheLengthTheRecordsKeep) {
  const std::string longName(40, 'n');
  const std::string kept(records::kMaxNameLength, 'n');
  WinWith(*run, 12345);
  EXPECT_TRUE(G().UserType("Combo2", longName));
  EXPECT_EQ(Form().Combo2.list.get()[0], " 01位  012,345 " + kept);
  EXPECT_TRUE(G().UserSet("Combo1", 2));
  Form().Combo1.selStart = 6;
  Form().Combo1.selLength = 3;
  EXPECT_TRUE(G().UserType("Combo1", longName));
  EXPECT_EQ(Form().Combo1.list.get()[2], "003 ● " + kept);
  EXPECT_TRUE(G().UserClick("Command4"));
  EXPECT_EQ(records::LoadNames(folder.NameFile())[2].name, kept);
  EXPECT_TRUE(G().UserClick("Command14"));
  EXPECT_EQ(records::LoadScores(folder.ScoreFile())[0].name, kept);
}

// A save that fails in the delivered folder because the player's own folder could not be made
// names that folder too. The game runs as a player who may not write the delivered folder.
TEST_F(Records, AFailedSaveNamesThePlayersFolderThatCouldNotBeMade) {
  fs::permissions(folder.Root(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  std::ofstream(folder.Root() / "blocked") << "a file where a folder should be";
  const fs::path dataHome = folder.Root() / "blocked" / "data";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    HeadlessGame player(folder.Root(), 3);
    player.Start();
    Game& g = player.GetGame();
    WinWith(player, 12345);
    g.UserType("Combo2", "Hana");
    g.UserClick("Command14");
    const auto& shown = player.Platform().MessagesShown();
    if (shown.size() != 2) _exit(2);
    const std::string& text = shown[1].text;
    std::cerr << text << '\n';
    if (text.find((folder.Root() / "oth").string()) == std::string::npos) _exit(3);
    if (text.find((dataHome / "kelvane").string()) == std::string::npos) _exit(4);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the message is on standard error";
}

class NameList : public Records {};

// A gone child's entry gets the gone mark on the next tick; typing over it is refused with a
// message and its entry stays as it was.
TEST_F(NameList, AGoneChildCannotBeRenamed) {
  G().children[2].status = kStatusGone;
  Ticks(1);
  EXPECT_EQ(Form().Combo1.list.get()[1], "002 ☆ はなこ");
  EXPECT_EQ(Form().Combo1.list.get()[0], "001 ● たろう") << "the others keep their mark";
  EXPECT_EQ(Form().Combo1.Text(), "002 ☆ はなこ");
  EXPECT_TRUE(G().UserType("Combo1", "x"));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "ゲーム中名前の変更ができるのは生存者のみです。");
  EXPECT_EQ(Form().Combo1.list.get()[1], "002 ☆ はなこ");
  EXPECT_EQ(Form().Text24.visible, false) << "no marker over a gone child";
}

// Picking a name shows it over its child for a second, on a tag 6 pixels a byte plus 6 wide.
TEST_F(NameList, APickedNameStandsOverItsChildForASecond) {
  EXPECT_TRUE(G().UserSet("Combo1", 1));
  Ticks(1);
  const Entity& c = G().children[2];
  EXPECT_TRUE(Form().Text24.visible);
  EXPECT_EQ(Form().Text24.Text(), "はなこ");
  EXPECT_EQ(Form().Text24.width, 42);
  EXPECT_EQ(Form().Text24.left, ToInteger(Form().Zarvel1.left + c.x + 0.1f * c.scale));
  EXPECT_EQ(Form().Text24.top, ToInteger(Form().Zarvel1.top + c.y - 22));
  run->Platform().Advance(1000);
  Ticks(1);
  EXPECT_FALSE(Form().Text24.visible);
}

// A living child's name changes as it is typed, and the save writes it while keeping the names
// of the children not in play. A save while paused leaves the game running.
TEST_F(NameList, ARenameIsSavedAndTheGameRunsOn) {
  EXPECT_TRUE(G().UserSet("Combo1", 0));
  Form().Combo1.selStart = 6;
  Form().Combo1.selLength = 3;
  EXPECT_TRUE(G().UserType("Combo1", "ゆうた"));
  EXPECT_EQ(Form().Combo1.list.get()[0], "001 ● ゆうた");
  EXPECT_TRUE(G().UserClick("Command5"));
  ASSERT_EQ(G().speed, 0);
  EXPECT_TRUE(G().UserClick("Command4"));
  EXPECT_EQ(G().speed, Form().Slider1.value);
  EXPECT_EQ(Form().Command5.Text(), "停止");
  const auto names = records::LoadNames(folder.NameFile());
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names[0].name, "ゆうた");
  EXPECT_EQ(names[1].name, "はなこ");
  EXPECT_EQ(names[3].name, "じろう") << "a name beyond the level survives";
}

// Editing a living child's name after picking its entry (a click or a double click in the list):
// the name is selected and the field has the focus, so typing replaces the name; Backspace and
// Delete erase from the name; the caret never reaches into the number and mark.
TEST_F(NameList, APickedNameIsEditedAloneByTypingBackspaceAndDelete) {
  enum Step { Type, Backspace, Delete, Caret, DblClick };
  struct Action {
    Step step;
    std::string text = "";  // Type: what is typed
    int caret = 0;          // Caret: where the caret is put, no selection
  };
  const struct {
    const char* what;
    std::vector<Action> actions;
    const char* entry;
  } kCases[] = {
      {"typing replaces the name", {{Type, "じろう"}}, "002 ● じろう"},
      {"Backspace erases the selected name", {{Backspace}, {Type, "Ken"}}, "002 ● Ken"},
      {"Delete erases the selected name", {{Delete}, {Type, "Ken"}}, "002 ● Ken"},
      {"Backspace erases what was typed", {{Type, "abc"}, {Backspace}, {Backspace}}, "002 ● a"},
      {"Backspace at the name's start erases nothing",
       {{Caret, "", 6}, {Backspace}, {Backspace}},
       "002 ● はなこ"},
      {"Delete erases after the caret", {{Caret, "", 7}, {Delete}}, "002 ● はこ"},
      {"Delete in the number erases nothing", {{Caret, "", 1}, {Delete}}, "002 ● はなこ"},
      {"typing in the mark lands at the name", {{Caret, "", 4}, {Type, "x"}}, "002 ● xはなこ"},
      {"a double click selects the name again",
       {{Caret, "", 8}, {DblClick}, {Type, "Mi"}},
       "002 ● Mi"},
  };
  for (const auto& c : kCases) {
    G().UserSet("Combo1", 1);
    G().UserType("Combo1", "はなこ");  // the name each case starts from
    Form().focus = "Command3";
    EXPECT_TRUE(G().UserSet("Combo1", 1));
    EXPECT_EQ(Form().focus.get(), "Combo1") << c.what;
    EXPECT_EQ(Form().Combo1.selStart, 6) << c.what << ": the name selected to its end";
    EXPECT_GE(Form().Combo1.selStart + Form().Combo1.selLength, 9) << c.what;
    for (const Action& a : c.actions) {
      switch (a.step) {
        case Type:
          G().UserType("Combo1", a.text);
          break;
        case Backspace:
        case Delete:
          G().UserKey(a.step == Backspace ? 0x08 : 0x2E, true);
          G().UserKey(a.step == Backspace ? 0x08 : 0x2E, false);
          break;
        case Caret:
          Form().Combo1.selStart = a.caret;
          Form().Combo1.selLength = 0;
          break;
        case DblClick:
          G().UserDblClick("Combo1");
          break;
      }
    }
    EXPECT_EQ(Form().Combo1.list.get()[1], c.entry) << c.what;
    EXPECT_EQ(Form().Combo1.Text(), c.entry) << c.what;
    EXPECT_EQ(Form().Combo1.list.get()[0], "001 ● たろう") << c.what;
  }
}

// What is saved is the name alone; a name erased and not typed again keeps the one it had.
TEST_F(NameList, ASaveWritesTheNamesAloneAndKeepsAnErasedOne) {
  EXPECT_TRUE(G().UserSet("Combo1", 1));
  G().UserType("Combo1", "Mio");
  EXPECT_TRUE(G().UserSet("Combo1", 2));
  G().UserKey(0x08, true);
  EXPECT_EQ(Form().Combo1.list.get()[2], "003 ● ");
  EXPECT_TRUE(G().UserClick("Command4"));
  const auto names = records::LoadNames(folder.NameFile());
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0].name, "たろう");
  EXPECT_EQ(names[1].name, "Mio");
  EXPECT_EQ(names[2].name, "けんた");
}

// The hand grabbing a child picks its name without selecting it, so keys the player presses next
// do not rename the child.
TEST_F(NameList, AGrabPicksTheNameWithoutTheFocus) {
  const std::string focus = Form().focus;
  const Entity& c = G().children[2];
  const auto x = static_cast<int16_t>(c.x + 0.2f * c.scale + 3);
  const auto y = static_cast<int16_t>(c.y + 0.4f * c.scale - 2);
  run->Mouse(MouseAction::Move, 0, x, y);
  Ticks(1);
  run->Mouse(MouseAction::Down, zarvel::kLeftButton, x, y);
  ASSERT_EQ(G().heldChild, 2);
  EXPECT_EQ(Form().Combo1.Text(), "002 ● はなこ");
  EXPECT_EQ(Form().Combo1.selLength, 0);
  EXPECT_EQ(Form().focus.get(), focus);
}

// Typing with no entry picked renames nobody.
TEST_F(NameList, TypingWithNoPickRenamesNobody) {
  EXPECT_TRUE(G().UserType("Combo1", "abcdefgh"));
  EXPECT_EQ(Form().Combo1.list.get(),
            (std::vector<std::string>{"001 ● たろう", "002 ● はなこ", "003 ● けんた"}));
}

// The kept script renames the second child and saves the names; the next start shows the name.
TEST(HeadlessNames, ARenameSavedByAScriptIsShownAtTheNextStart) {
  RecordsFolder folder(TenPlaces(), "1,\"たろう\"\r\n2,\"はなこ\"\r\n3,\"けんた\"\r\n");
  HeadlessOptions o;
  o.dataDir = folder.Root();
  o.seed = 3;
  o.ticks = 25;
  o.quiet = true;
  o.scriptFile = std::string(KELVANE_TEST_SCRIPTS) + "/rename_a_child.txt";
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(o, out, err), 0) << err.str();
  const auto names = records::LoadNames(folder.NameFile());
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[1].name, "じろう");
  EXPECT_EQ(names[2].name, "けんた");

  HeadlessGame next(folder.Root(), 1);
  next.Start();
  EXPECT_EQ(next.Form().Combo1.list.get()[1], "002 ● じろう");
}

// A whole game to the castle: the final score ties the fifth place and ranks sixth, the old tenth
// leaves the table, the name typed in is saved with Enter, and the next start shows it.
TEST(HeadlessGoal, ANameEnteredAfterAWonGameIsKept) {
  const std::string script = std::string(KELVANE_TEST_SCRIPTS) + "/whole_game_level_3.txt";
  auto run = [&](const fs::path& data, const std::string& extra, long ticks) {
    testing_support::TempDir dir;
    std::ofstream(dir.Path("script.txt")) << std::ifstream(script).rdbuf() << extra;
    HeadlessOptions o;
    o.dataDir = data;
    o.seed = 3;
    o.ticks = ticks;
    o.quiet = true;
    o.scriptFile = dir.Path("script.txt");
    o.dumpFile = dir.Path("dump.json");
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(o, out, err), 0) << err.str();
    return ReadBytes(o.dumpFile);
  };
  // The final score of the game, as the goal message gives it.
  RecordsFolder first(TenPlaces(), "");
  const std::string dump = run(first.Root(), "", 1705);
  const size_t at = dump.find("\"shownScore\": ");
  ASSERT_NE(at, std::string::npos);
  const long finalScore = std::stol(dump.substr(at + 14));
  ASSERT_GT(finalScore, 0);

  std::string table;
  for (int rank = 1; rank <= 10; ++rank)
    table += std::to_string(rank) + "," + std::to_string(finalScore + (5 - rank) * 100) + ",\"p" +
             std::to_string(rank) + "\"\r\n";
  RecordsFolder folder(table, "");
  run(folder.Root(), "1706 type Combo2 Hana\n1707 key 13 down\n", 1708);
  const auto saved = records::LoadScores(folder.ScoreFile());
  ASSERT_EQ(saved.size(), 10u);
  EXPECT_EQ(saved[4].name, "p5");
  EXPECT_EQ(saved[5].score, finalScore);
  EXPECT_EQ(saved[5].name, "Hana");
  EXPECT_EQ(saved[9].name, "p9") << "the old tenth left the table";

  HeadlessGame next(folder.Root(), 1);
  next.Start();
  EXPECT_EQ(next.Form().Combo2.list.get()[5], TopEntry(6, finalScore, "Hana"));
}

}  // namespace
