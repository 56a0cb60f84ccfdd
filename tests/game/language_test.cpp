// The window's two languages: the choice between them, the English form of every text the game
// writes in Japanese, and the window, its message boxes and its help in each language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "game/core/text.h"
#include "game/headless/headless_game.h"
#include "game/records/list_entries.h"
#include "game/windows/game_window.h"
#include "game/windows/help_text.h"
#include "game/windows/language/help_text_en.h"
#include "game/windows/language/language_choice.h"
#include "game/windows/language/translation.h"
#include "tests/support/fixtures.h"

using namespace kelvane;

namespace {

// Puts the window back into Japanese, the language the other tests expect, when it goes.
struct InLanguage {
  explicit InLanguage(const std::string& language) {
    EXPECT_TRUE(InstallLanguage(language, KELVANE_BUILD_DATA)) << language;
  }
  ~InLanguage() { InstallLanguage(kJapanese, KELVANE_BUILD_DATA); }
};

QString U(const char* text) {
  return QString::fromUtf8(text);
}

TEST(LanguageChoice, FollowsTheOptionThenTheSettingThenTheLocale) {
  struct Case {
    const char *option, *saved, *lcAll, *lcMessages, *lang, *chosen;
  };
  const Case cases[] = {
      {"", "", nullptr, nullptr, "ja_JP.UTF-8", "ja"},
      {"", "", nullptr, nullptr, "en_US.UTF-8", "en"},
      {"", "", nullptr, nullptr, "C", "en"},
      {"", "", nullptr, nullptr, nullptr, "en"},
      {"", "", "", "", "ja", "ja"},  // empty variables count as unset
      {"", "", "en_GB.UTF-8", nullptr, "ja_JP.UTF-8", "en"},
      {"", "", "ja_JP.eucJP", nullptr, "en_US.UTF-8", "ja"},
      {"", "", nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "ja"},
      {"", "", nullptr, "C", "ja_JP.UTF-8", "en"},
      {"", "ja", nullptr, nullptr, "en_US.UTF-8", "ja"},
      {"", "en", nullptr, nullptr, "ja_JP.UTF-8", "en"},
      {"en", "ja", "ja_JP.UTF-8", nullptr, nullptr, "en"},
      {"ja", "en", "C", nullptr, nullptr, "ja"},
      {"", "fr", nullptr, nullptr, "ja_JP.UTF-8", "ja"},  // a setting of no known language
  };
  for (const Case& c : cases) {
    const std::map<std::string, const char*> environment = {
        {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
    const auto lookup = [&](const char* name) { return environment.at(name); };
    EXPECT_EQ(ChooseLanguage(c.option, c.saved, lookup), c.chosen)
        << "--lang " << c.option << ", saved " << c.saved << ", LC_ALL "
        << (c.lcAll ? c.lcAll : "unset") << ", LC_MESSAGES "
        << (c.lcMessages ? c.lcMessages : "unset") << ", LANG " << (c.lang ? c.lang : "unset");
  }
  EXPECT_EQ(OtherLanguage("ja"), "en");
  EXPECT_EQ(OtherLanguage("en"), "ja");
}

// ---- Every Japanese text the game can show has an English form --------------------------------

// What the game shows: every caption, tooltip and list entry of its window, and every message,
// with the names the player gave (the records' names) apart.
struct Shown {
  std::set<std::string> texts;
  std::set<std::string> names;

  void Collect(FormModel& form) {
    // The name list's entries and the names in them: a number, a mark and a name, none of them
    // translated.
    for (const std::string& entry : form.Combo1.list.get())
      names.insert(Mid(entry, kChildNameStart));
    if (HoldsNameEntry(form.Combo1.Text())) names.insert(Mid(form.Combo1.Text(), kChildNameStart));
    for (const Control* c : form.All()) {
      texts.insert(c->caption);
      texts.insert(c->toolTip);
      if (c->name != "Combo1")
        for (const std::string& entry : c->list.get())
          texts.insert(entry);
    }
  }
  void CollectNames(const Game& game) {
    for (const auto* list : {&game.childNames, &game.topNames})
      for (const std::string& name : *list)
        if (!name.empty()) names.insert(name);
  }
  void Collect(const HeadlessGame& game) {
    for (const ShownMessage& message : game.Messages()) {
      texts.insert(message.text);
      texts.insert(message.title);
    }
  }
};

// Plays every kept script on a headless game and collects what it shows, tick by tick.
void PlayTheKeptScripts(Shown& shown) {
  for (const auto& file : std::filesystem::directory_iterator(KELVANE_TEST_SCRIPTS)) {
    HeadlessOptions options;
    options.scriptFile = file.path();
    ScriptRun script;
    std::ostringstream err;
    ASSERT_TRUE(script.Read(options, err)) << err.str();
    // The built pictures, and record files of the run's own, which its game may save to.
    testing_support::TempDir data;
    std::filesystem::create_directory_symlink(std::filesystem::path(KELVANE_BUILD_DATA) / "pic",
                                              data.Root() / "pic");
    std::filesystem::copy(std::filesystem::path(KELVANE_BUILD_DATA) / "oth", data.Root() / "oth");
    HeadlessGame game(data.Root(), 3);
    game.Start();
    shown.CollectNames(game.GetGame());
    script.PerformUpTo(game, 0, err);
    for (long tick = 1; tick <= 2000 && !game.Platform().WindowClosed(); ++tick) {
      if (!script.PerformUpTo(game, tick, err)) break;
      game.Tick();
      shown.Collect(game.Form());
    }
    shown.Collect(game);
    shown.CollectNames(game.GetGame());
  }
}

// What the scripts do not reach, made by the game itself where it can be asked to.
void ShowWhatTheScriptsMiss(Shown& shown) {
  HeadlessGame demo(KELVANE_BUILD_DATA, 3);
  demo.Start();
  Game& game = demo.GetGame();
  const struct {
    const char* what;
    std::function<void()> set;
  } boards[] = {
      {"a quake", [&] { game.quakeShift = 3; }},
      {"a cry for help", [&] { game.quakeShift = 0, game.helpAge = 0; }},
      {"children on the rope",
       [&] { game.helpAge = 5000, game.onRopeCount = 2, game.form.Zarvel1.toolTip = "x"; }},
  };
  for (const auto& board : boards) {
    board.set();
    game.表示();
    shown.texts.insert(game.form.Text38.Text());
  }
  // A final score below all ten in a game, answered No.
  game.gameMode = kModePlay;
  game.shownScore = 1;
  game.TopTenCheck();
  shown.Collect(demo);
  // What the game writes where no script goes: a save refused by the system, the hand's
  // notice, the hints of the tool bar, the hold's count-down.
  for (const char* text :
       {"記録を保存できませんでした。\ncannot write /nowhere/score.txt: Permission denied",
        "手の残りがありません りんごを３個食べてね", "緊急手段用として大事に使って下さい",
        "子供たちを集合させるのに使います。空に置くとなくなります", "ヘリ(定員５名)",
        "右クリックと方向キーも使えます", "ＺとＸキーも使えます", "残り2秒", "再開",
        "ゲーム中名前の変更ができるのは生存者のみです。", "内部リセット", "昼/夕/夜"})
    shown.texts.insert(text);
}

// The texts in the game's code: every string literal with a Japanese character, outside the
// window's code and comments, cut at its number pictures ("###,##0", " 00", "#0"): each piece is
// part of what the game shows.
std::vector<std::pair<std::string, std::string>> JapaneseInTheCode() {
  std::vector<std::pair<std::string, std::string>> pieces;
  const std::filesystem::path game = std::filesystem::path(KELVANE_SOURCE_DIR) / "game";
  const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  const std::regex picture(R"([#0][#0,.]*)");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
    const std::string path = entry.path().string();
    if (!entry.is_regular_file() || path.find("/game/windows/") != std::string::npos ||
        // The record files' stand-in for a quote in a name: part of a name, never shown alone.
        path.ends_with("records/record_file.cpp") ||
        !(path.ends_with(".cpp") || path.ends_with(".h")))
      continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      line = line.substr(0, line.find("//"));
      for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
        const std::string text = std::regex_replace((*it)[1].str(), std::regex(R"(\\n)"), "\n");
        if (!HoldsJapanese(QString::fromStdString(text))) continue;
        std::sregex_token_iterator piece(text.begin(), text.end(), picture, -1), none;
        for (; piece != none; ++piece)
          if (HoldsJapanese(QString::fromStdString(piece->str())))
            pieces.emplace_back(entry.path().filename().string(), piece->str());
      }
    }
  }
  return pieces;
}

TEST(Translation, EveryJapaneseTextTheGameShowsHasAnEnglishForm) {
  Shown shown;
  PlayTheKeptScripts(shown);
  ShowWhatTheScriptsMiss(shown);
  // The texts seen are all the game writes: a text added to the game fails here until it is
  // shown above, and then until the catalogue has its English.
  const auto pieces = JapaneseInTheCode();
  ASSERT_NE(std::find(pieces.begin(), pieces.end(),
                      std::pair<std::string, std::string>("form_model.cpp", "ヘルプ")),
            pieces.end())
      << "the help button's caption is among the texts found in the code";
  for (const auto& [file, piece] : pieces) {
    bool seen = false;
    for (const std::string& text : shown.texts)
      seen = seen || text.find(piece) != std::string::npos;
    EXPECT_TRUE(seen) << file << ": \"" << piece << "\" is in no text the test has seen";
  }
  InLanguage english(kEnglish);
  for (const std::string& text : shown.texts) {
    if (shown.names.contains(text) || HoldsNameEntry(text) ||
        !HoldsJapanese(QString::fromStdString(text)))
      continue;
    QString english = EnglishText(text);
    for (const std::string& name : shown.names)
      english.replace(QString::fromStdString(name), "NAME");
    EXPECT_FALSE(english.isEmpty()) << "no English form of \"" << text << "\"";
    EXPECT_FALSE(HoldsJapanese(english))
        << "\"" << text << "\" in English is \"" << english.toStdString() << "\"";
  }
}

// A text with numbers in it takes them into its English form; a name in a top-10 entry stays as
// typed, and the entry keeps its length, so that the caret the game puts behind the score is
// behind it in English too.
TEST(Translation, FillsTheNumbersAndKeepsTheNames) {
  InLanguage english(kEnglish);
  const std::string entry = TopEntry(3, 12345, "はなこ%1");
  const struct {
    std::string japanese;
    const char* english;
  } cases[] = {
      {"1,500点", "1,500 pts"},
      {"3人", "3 kids"},
      {"1人", "1 kid"},
      {"12/秒", "12/s"},
      {"ｺﾞｰﾙまであと 2,005m", "2,005 m to goal"},
      {"-1,000 点/救助力", "-1,000 pts"},
      {"残り2秒", "2 s left"},
      {"3人ロープにいます", "3 on the rope"},
      {entry, "No03  012,345 はなこ%1"},
      {"記録を保存できませんでした。\ncannot write\nthe folder",
       "The records could not be saved.\ncannot write\nthe folder"},
      {"ヘルプ", "Help"},
      {"ここに名前", ""},  // not the game's: no English form
  };
  for (const auto& c : cases)
    EXPECT_EQ(EnglishText(c.japanese).toStdString(), c.english) << c.japanese;
  EXPECT_EQ(EnglishText(entry).size(), QString::fromStdString(entry).size());
  // In Japanese every text shows as the game wrote it.
  InstallLanguage(kJapanese, KELVANE_BUILD_DATA);
  EXPECT_EQ(ShownText("ヘルプ"), U("ヘルプ"));
}

// ---- The window in each language ---------------------------------------------------------------

class WindowLanguage : public ::testing::Test {
 protected:
  void SetUp() override { window.Start(); }
  void TearDown() override { InstallLanguage(kJapanese, KELVANE_BUILD_DATA); }
  QString Caption(const char* control) {
    QWidget* widget = window.WidgetOf(control);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    return {};
  }
  GameWindow window{KELVANE_BUILD_DATA};
  FormModel& form = window.Form();
};

// Ctrl+L switches every control, and the title, to the other language and back; the game keeps
// its own texts, and the hook hears each new language.
TEST_F(WindowLanguage, CtrlLSwitchesBetweenJapaneseAndEnglish) {
  std::vector<std::string> heard;
  window.onLanguageChanged = [&](const std::string& language) { heard.push_back(language); };
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(Caption("Command12"), U("ヘルプ"));
  QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(Caption("Command12"), U("Help"));
  EXPECT_EQ(Caption("Command3"), U("Demo→Start"));
  EXPECT_EQ(Caption("Check1"), U(" UFO raids +3000 pts"));
  EXPECT_EQ(window.WidgetOf("Slider2")->toolTip(), U("A change during a game starts it again."));
  EXPECT_EQ(form.Command12.caption.get(), "ヘルプ") << "the game's own text stays";
  // Texts the game writes from now on come in English too.
  form.Command5.SetText("再開");
  window.Mirror();
  EXPECT_EQ(Caption("Command5"), U("Resume"));
  QTest::keyClick(window.WidgetOf("Combo1")->findChild<QListWidget*>(), Qt::Key_L,
                  Qt::ControlModifier);
  EXPECT_EQ(Caption("Command5"), U("再開"));
  EXPECT_EQ(heard, (std::vector<std::string>{"en", "ja"}));
}

// The names the player gave are shown as typed, even one that reads like a text of the game.
TEST_F(WindowLanguage, ShowsTheNamesAsTyped) {
  window.SetLanguage(kEnglish);
  form.Combo1.list.Edit([](std::vector<std::string>& entries) {
    entries.at(0) = NameEntry(1, kInPlayMark, "助けて～");
  });
  form.Text24.SetText("助けて～");
  form.Text24.visible = true;
  form.Text38.SetText("助けて～");
  window.Mirror();
  EXPECT_EQ(static_cast<QLineEdit*>(window.WidgetOf("Text24"))->text(), U("助けて～"));
  EXPECT_EQ(static_cast<QPlainTextEdit*>(window.WidgetOf("Text38"))->toPlainText(), U("助けて～"));
  form.Combo1.list.Edit([](std::vector<std::string>& entries) {
    entries.at(0) = NameEntry(1, kInPlayMark, "たろう");
  });
  form.Text38.SetText("");
  form.Text38.SetText("助けて～");
  window.Mirror();
  EXPECT_EQ(static_cast<QPlainTextEdit*>(window.WidgetOf("Text38"))->toPlainText(), U("Help me!"))
      << "no child has that name now: it is the cry for help";
}

// An edit field shows the game's text in English: where the English has the Japanese's length
// (a top-10 entry) the caret is the game's; where it has another (the list's heading) the caret
// the user puts stands for the whole text, so what is typed replaces it.
TEST_F(WindowLanguage, AnEditFieldInEnglishKeepsTheGamesCaret) {
  window.SetLanguage(kEnglish);
  auto* edit = window.WidgetOf("Combo2")->findChild<QLineEdit*>();
  form.Combo2.SetText(TopEntryPrefix(3, 12345) + "はなこ");
  form.Combo2.selStart = kTopPrefixLength;
  form.Combo2.selLength = 3;
  window.Mirror();
  EXPECT_EQ(edit->text(), U("No03  012,345 はなこ"));
  EXPECT_EQ(edit->selectionStart(), kTopPrefixLength);
  EXPECT_EQ(edit->selectedText(), U("はなこ"));
  edit->setCursorPosition(5);
  EXPECT_EQ(form.Combo2.selStart, 5);
  EXPECT_EQ(form.Combo2.selLength, 0);

  form.Combo2.SetText("    救助力 ベスト１０ 保持者");
  form.Combo2.selStart = 0;
  form.Combo2.selLength = 0;
  window.Mirror();
  EXPECT_EQ(edit->text(), U("    Best 10 rescuers"));
  edit->setCursorPosition(6);
  EXPECT_EQ(form.Combo2.selStart, 0);
  EXPECT_EQ(form.Combo2.selLength, CharCount(form.Combo2.Text()));
}

// The game-over question in each language: its text, and Qt's buttons in the same language.
TEST_F(WindowLanguage, TheGameOverQuestionAsksInTheWindowsLanguage) {
  for (const char* language : {kEnglish, kJapanese}) {
    window.SetLanguage(language);
    QString said;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      said = box->text();
      // Without their keys: "&Yes", "はい(&Y)".
      static const QRegularExpression key(QStringLiteral("\\(&.\\)$|&"));
      for (QAbstractButton* button : box->buttons())
        buttons << button->text().remove(key);
      box->button(QMessageBox::No)->click();
    });
    window.GetGame().gameMode = kModePlay;
    window.GetGame().GameOver();
    buttons.sort();
    if (language == std::string(kEnglish)) {
      EXPECT_EQ(said, U("Game over.\nChoose Yes to play again, or No to go back to the demo."));
      EXPECT_EQ(buttons, (QStringList{"No", "Yes"}));
    } else {
      EXPECT_TRUE(said.startsWith(U("ゲームオーバーです。"))) << said.toStdString();
      EXPECT_EQ(buttons, (QStringList{U("いいえ"), U("はい")}))
          << "the box asks for [はい] or [いいえ]: its buttons say so";
    }
  }
}

// The help in English is the English manual, under an English title; in Japanese the Japanese.
TEST_F(WindowLanguage, TheHelpIsTheManualOfTheWindowsLanguage) {
  for (const char* language : {kEnglish, kJapanese}) {
    window.SetLanguage(language);
    QString title, text;
    QTimer::singleShot(0, [&] {
      QWidget* help = QApplication::activeModalWidget();
      if (!help) return;
      title = help->windowTitle();
      text = help->findChild<QPlainTextEdit*>()->toPlainText();
      QTest::keyClick(help, Qt::Key_Space);
    });
    QTest::mouseClick(window.WidgetOf("Command12"), Qt::LeftButton);
    const bool english = language == std::string(kEnglish);
    EXPECT_EQ(title, english ? U("Kelvane Ver 1.1.0 Help") : U(kHelpCaption));
    EXPECT_EQ(text, U(english ? kEnglishHelpText : kHelpText));
  }
}

// Without its catalogue the window says so, with the other problems found at start-up, and shows
// the game's own texts.
TEST(WindowWithoutItsCatalogue, SaysSoAndShowsTheGamesTexts) {
  testing_support::TempDir data;
  for (const char* folder : {"pic", "oth", "ui"})
    std::filesystem::create_directory_symlink(std::filesystem::path(KELVANE_BUILD_DATA) / folder,
                                              data.Root() / folder);
  ASSERT_FALSE(InstallLanguage(kEnglish, data.Root()));
  HeadlessPlatform platform;
  GameWindow window(data.Root(), &platform);
  window.Start();
  const std::string said = "the English texts could not be read from " +
                           (data.Root() / "translations" / "kelvane_en.qm").string() +
                           "; the window shows its Japanese texts";
  EXPECT_EQ(platform.ProblemsReported(), std::vector<std::string>{said});
  EXPECT_EQ(static_cast<QAbstractButton*>(window.WidgetOf("Command12"))->text(), U("ヘルプ"));
  InstallLanguage(kJapanese, KELVANE_BUILD_DATA);
  window.SetLanguage(kEnglish);
  EXPECT_EQ(platform.ProblemsReported().size(), 2u) << "said again when asked again";
  InstallLanguage(kJapanese, KELVANE_BUILD_DATA);
}

// The English manual says where the name list puts each mark, as the Japanese one does, and
// names the window's controls as the English window shows them.
TEST(EnglishHelp, NamesTheMarksAndTheControlsAsTheWindowShowsThem) {
  const std::string help = kEnglishHelpText;
  for (const char* mark : {kInPlayMark, kGoneMark}) {
    const std::string said = std::string("begins with \"") + Mid(mark, 2, 1) + "\"";
    const std::string alsoSaid = std::string("with \"") + Mid(mark, 2, 1) + "\"";
    EXPECT_TRUE(help.find(said) != std::string::npos || help.find(alsoSaid) != std::string::npos)
        << "the help does not say " << said;
  }
  InLanguage english(kEnglish);
  for (const char* control :
       {"デモ→スタート", "クリア→スタート", "停止", "再開", "ヘルプ", "生存人数", "経過時間",
        "音声有り", "音声無し", "希望に向かって", "夕陽のむこう", "星の輝き", "名前変更を保存"}) {
    const std::string shown = ShownText(control).toStdString();
    EXPECT_NE(help.find(shown), std::string::npos) << "the help does not name " << shown;
  }
  for (const char* line : {"Kelvane Ver 1.1.0 Help", "Ctrl+L"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
}

}  // namespace
