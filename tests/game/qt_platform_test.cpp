// The real platform: keys as the application sees them, wherever the focus is, and the clock.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWidget>
#include <QtTest/QTest>

#include "game/windows/qt_platform.h"

using namespace kelvane;

namespace {

void Key(QWidget& w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
         bool repeat = false) {
  QKeyEvent event(type, key, mods, QString(), repeat);
  QCoreApplication::sendEvent(&w, &event);
}

TEST(QtPlatform, KeysAreDownOrPressedSinceTheLastQuery) {
  QWidget window;
  QtPlatform platform(&window);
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

  Key(window, QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier);
  EXPECT_TRUE(platform.GetAsyncKeyState(104)) << "numeric pad 8";
  EXPECT_FALSE(platform.GetAsyncKeyState(56)) << "not the 8 of the main keys";
  Key(window, QEvent::KeyRelease, Qt::Key_8, Qt::KeypadModifier, true);
  EXPECT_TRUE(platform.GetAsyncKeyState(104)) << "an auto-repeat release is no release";
}

TEST(QtPlatform, TheClockCountsMilliseconds) {
  QtPlatform platform;
  const uint32_t before = platform.GetTickCount();
  QTest::qWait(30);
  const uint32_t elapsed = platform.GetTickCount() - before;
  EXPECT_GE(elapsed, 25u);
  EXPECT_LT(elapsed, 5000u);
}

}  // namespace
