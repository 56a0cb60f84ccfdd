// The real platform: keys as the application sees them, wherever the focus is, and the clock.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWidget>
#include <QtTest/QTest>

#include "game/windows/qt_platform.h"
#include "game/windows/qt_text.h"

using namespace kelvane;

namespace {

// Sends the event synchronously with sendEvent, so the platform has seen it by the time Key
// returns and no event loop has to run.
void Key(QWidget& w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
         bool repeat = false) {
  // The empty QString gives the event no text: only the key code, the modifiers and the
  // auto-repeat flag matter here.
  QKeyEvent event(type, key, mods, QString(), repeat);
  QCoreApplication::sendEvent(&w, &event);
}

// The test pairs Qt key Key_Left with code 37, Key_Z with 90, and keypad Key_8 with 104.
TEST(QtPlatform, KeysAreDownOrPressedSinceTheLastQuery) {
  QWidget window;
  QtPlatform platform(&window);
  // Nothing has been pressed yet, so the first query reads false.
  EXPECT_FALSE(platform.GetAsyncKeyState(37));
  Key(window, QEvent::KeyPress, Qt::Key_Left);
  EXPECT_TRUE(platform.GetAsyncKeyState(37));
  EXPECT_TRUE(platform.GetAsyncKeyState(37)) << "held";
  Key(window, QEvent::KeyRelease, Qt::Key_Left);
  EXPECT_FALSE(platform.GetAsyncKeyState(37));

  Key(window, QEvent::KeyPress, Qt::Key_Z);
  Key(window, QEvent::KeyRelease, Qt::Key_Z);
  EXPECT_TRUE(platform.GetAsyncKeyState(90)) << "a tap between two polls is not lost";
  EXPECT_FALSE(platform.GetAsyncKeyState(90));

  // With KeypadModifier the same Qt key answers under 104 and not under 56, so the modifier
  // decides which code a key gets.
  Key(window, QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier);
  EXPECT_TRUE(platform.GetAsyncKeyState(104)) << "numeric pad 8";
  EXPECT_FALSE(platform.GetAsyncKeyState(56)) << "not the 8 of the main keys";
  // This release is marked as an auto-repeat (repeat = true), so the key still counts as down.
  Key(window, QEvent::KeyRelease, Qt::Key_8, Qt::KeypadModifier, true);
  EXPECT_TRUE(platform.GetAsyncKeyState(104)) << "an auto-repeat release is no release";
}

TEST(QtPlatform, TheClockCountsMilliseconds) {
  // No window is given: the clock works without one.
  QtPlatform platform;
  const uint32_t before = platform.GetTickCount();
  QTest::qWait(30);
  // Unsigned subtraction keeps the difference right even if the count wraps between the two
  // readings.
  const uint32_t elapsed = platform.GetTickCount() - before;
  EXPECT_GE(elapsed, 25u);
  // The 5000 ceiling catches a clock in the wrong unit: in microseconds, a 30 ms wait would read
  // 30000.
  EXPECT_LT(elapsed, 5000u);
}

// A message's runs of blanks padded its sentences onto lines of a box of another width; here they
// break the line. Single and double blanks, plain or full-width, stay.
TEST(QtPlatform, MessagesBreakTheirLinesWhereTheyWerePadded) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"　やったね！　ゴール　おめでとう！！　あなたの得点： 32,130 点は　ベスト 第 4 位 です。"
       "　　　　　　　　あなたの名前を登録できます。　　　登録するには [はい] を選択し、"
       "入力後ボタンを押してください。 　　次回も頑張ってください。　",
       "やったね！　ゴール　おめでとう！！　あなたの得点： 32,130 点は　ベスト 第 4 位 です。\n"
       "あなたの名前を登録できます。\n登録するには [はい] "
       "を選択し、入力後ボタンを押してください。\n"
       "次回も頑張ってください。"},
      {"ベスト１０外でした｡　　次回　上位得点ランクを目指して頑張ってください。             "
       "続けるには",
       "ベスト１０外でした｡　　次回　上位得点ランクを目指して頑張ってください。\n続けるには"},
      {"ゲーム中名前の変更ができるのは生存者のみです。",
       "ゲーム中名前の変更ができるのは生存者のみです。"},
      {"記録を保存できませんでした。\ncannot write  a file",
       "記録を保存できませんでした。\ncannot write  a file"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MessageText(std::string(c.text)).toStdString(), c.shown) << c.text;
}

}  // namespace
