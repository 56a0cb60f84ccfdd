// The game window on Qt's offscreen platform: a widget for every control of the form model at its
// place, mirrored only where the model changed, and the user's actions reaching the game.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/core/number_format.h"
#include "game/core/text.h"
#include "game/headless/headless_run.h"
#include "game/records/list_entries.h"
#include "game/records/record_folder.h"
#include "game/replay/replay_recorder.h"
#include "game/windows/frame_clock_run.h"
#include "game/windows/game_window.h"
#include "game/windows/help_text.h"
#include "game/windows/language/language_choice.h"
#include "game/windows/qt_text.h"
#include "game/windows/screenshot.h"
#include "game/windows/settings_file.h"
#include "game/windows/splash_window.h"
#include "stage/control/zarvel_ctrl.h"
#include "tests/support/fixtures.h"

using namespace kelvane;

namespace {

class Window : public ::testing::Test {
 protected:
  void SetUp() override { window.Start(); }
  GameWindow window{KELVANE_BUILD_DATA};
  FormModel& form = window.Form();
};

// The window's layout in each of its languages.
class WindowLayout : public Window, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    Window::SetUp();
    window.SetLanguage(GetParam());
  }
  void TearDown() override { window.SetLanguage(kJapanese); }
};
INSTANTIATE_TEST_SUITE_P(Languages, WindowLayout, ::testing::Values(kJapanese, kEnglish));

TEST_F(Window, HasAWidgetForEveryControlAtItsPlace) {
  for (const Control* c : form.All()) {
    const QWidget* widget = window.WidgetOf(c->name);
    ASSERT_NE(widget, nullptr) << c->name;
    EXPECT_EQ(widget->geometry(), QRect(c->left, c->top, c->width, c->height)) << c->name;
    EXPECT_EQ(widget->isVisibleTo(&window), c->visible) << c->name;
    EXPECT_EQ(widget->isEnabled(), c->enabled) << c->name;
  }
  EXPECT_EQ(static_cast<const QAbstractButton*>(window.WidgetOf("Command3"))->text(),
            QString::fromUtf8("デモ→スタート"));
  EXPECT_EQ(window.WidgetOf("Option3")->parentWidget(), window.WidgetOf("Picture7"))
      << "options sit in their panel";
  EXPECT_EQ(window.size(), QSize(1024, 691)) << "the 1040 x 729 window less its frame";
  EXPECT_EQ(window.WidgetOf("Zarvel1"), &window.Stage());
}

// At each scale every control takes its place and face grown by it, edge by edge, and the lists
// keep every row whole; back at 100 % the window is as it was.
TEST_F(Window, AtAScaleEveryControlAndItsFaceGrow) {
  window.show();  // a hidden list lays out its rows only once shown
  const auto listRowsFit = [&] {
    QCoreApplication::processEvents();
    for (const auto& [name, rows] : {std::pair{"Combo2", 10}, std::pair{"Combo1", 3}}) {
      auto* list = window.WidgetOf(name)->findChild<QListWidget*>();
      for (int i = 0; i < rows; ++i)
        if (!list->viewport()->rect().contains(list->visualItemRect(list->item(i)))) return false;
    }
    return true;
  };
  const int listPixels =
      QFontInfo(window.WidgetOf("Combo2")->findChild<QListWidget*>()->font()).pixelSize();
  for (const int percent : {150, 200, 300, 100}) {
    SCOPED_TRACE(std::to_string(percent) + " %");
    window.SetScalePercent(percent);
    const double scale = percent / 100.0;
    EXPECT_EQ(window.ScalePercent(), percent);
    EXPECT_EQ(window.size(), ScaledRect(0, 0, 1024, 691, scale).size());
    for (const Control* c : form.All()) {
      const QWidget* widget = window.WidgetOf(c->name);
      EXPECT_EQ(widget->geometry(), ScaledRect(c->left, c->top, c->width, c->height, scale))
          << c->name;
      if (c->kind == ControlKind::Label || c->kind == ControlKind::Button) {
        EXPECT_EQ(widget->font().pixelSize(), static_cast<int>(c->fontSize * 96 / 72 * scale + 0.5))
            << c->name;
      }
    }
    EXPECT_EQ(window.Stage().StageSize(), QSize(form.Zarvel1.width, form.Zarvel1.height));
    EXPECT_NEAR(QFontInfo(window.WidgetOf("Combo2")->findChild<QListWidget*>()->font()).pixelSize(),
                listPixels * scale, 1.0)
        << "the top-10 list's face";
    EXPECT_TRUE(listRowsFit());
  }
  window.SetScalePercent(90);
  EXPECT_EQ(window.ScalePercent(), 100) << "no smaller than 100 %";
  window.SetScalePercent(310);
  EXPECT_EQ(window.ScalePercent(), 300) << "no larger than 300 %";
}

TEST_F(Window, MirrorsOnlyTheControlsThatChanged) {
  window.Stage().Core().TimerTick();  // the first fills the panel in
  const uint64_t before = window.WidgetsMirrored();
  window.Stage().Core().TimerTick();
  EXPECT_LT(window.WidgetsMirrored() - before, 5u) << "a demo tick changes few controls";
  form.Text34.SetText("7,400 点/救助力");
  form.Check2.enabled = false;
  window.Mirror();
  EXPECT_EQ(static_cast<QLineEdit*>(window.WidgetOf("Text34"))->text(),
            QString::fromUtf8("7,400 点/救助力"));
  EXPECT_FALSE(window.WidgetOf("Check2")->isEnabled());
  const uint64_t mirrored = window.WidgetsMirrored();
  window.Mirror();
  EXPECT_EQ(window.WidgetsMirrored(), mirrored) << "nothing changed, nothing touched";
}

// A one-line text box takes a smaller face only while its text is too long for it, and takes
// its own face back with a shorter text. A new text that fits in the same look neither sets the
// box's face nor its style again: the clock's box takes a new text with every frame.
TEST_F(Window, ATextBoxTakesTheFaceItsTextNeedsAndKeepsItsLookOtherwise) {
  auto* clock = static_cast<QLineEdit*>(window.WidgetOf("Text11"));
  const int face = static_cast<int>(form.Text11.fontSize * 96 / 72 + 0.5);
  const struct {
    const char* text;
    bool fits;
  } cases[] = {{"7", true}, {"00:00:01.000", false}, {"7", true}, {"00:00:01.000", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    form.Text11.SetText(c.text);
    window.Mirror();
    const int room = clock->contentsRect().width() - 4;
    if (c.fits) {
      EXPECT_EQ(clock->font().pixelSize(), face);
    } else {
      EXPECT_LT(clock->font().pixelSize(), face);
      EXPECT_LE(QFontMetrics(clock->font()).horizontalAdvance(clock->text()), room);
    }
  }
  struct LookChanges : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      count += event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange;
      return false;
    }
    int count = 0;
  } changes;
  form.Text11.SetText("00:00:01.000");
  window.Mirror();
  clock->installEventFilter(&changes);
  for (const char* text : {"00:00:01.020", "00:00:01.040", "00:00:01.060"}) {
    form.Text11.SetText(text);
    window.Mirror();
    EXPECT_EQ(clock->text(), QString(text));
  }
  EXPECT_EQ(changes.count, 0);
}

TEST_F(Window, TheUsersActionsReachTheGame) {
  QTest::mouseClick(window.WidgetOf("Check1"), Qt::LeftButton);
  EXPECT_EQ(form.Check1.value, 0);
  EXPECT_FALSE(static_cast<QAbstractButton*>(window.WidgetOf("Check1"))->isChecked());

  QTest::mouseClick(window.WidgetOf("Option5"), Qt::LeftButton);
  EXPECT_EQ(form.Option5.value, 1);
  EXPECT_EQ(form.Option3.value, 0);
  EXPECT_FALSE(static_cast<QAbstractButton*>(window.WidgetOf("Option3"))->isChecked())
      << "the game clears the other options, and the window shows it";

  static_cast<QAbstractSlider*>(window.WidgetOf("Slider1"))
      ->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(form.Slider1.value, 45);

  QWidget* edit = window.WidgetOf("Combo2")->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  form.Combo2.SetText("");
  window.Mirror();
  QTest::keyClicks(edit, "Taro");
  EXPECT_EQ(form.Combo2.Text(), "Taro");
  EXPECT_EQ(form.Combo2.selStart, 4);
}

// The keyboard focus follows the game's, and the user's focus, keys, slider clicks and list picks
// reach the game: Enter on a focused button is its click, without Qt's own press and release.
TEST_F(Window, FocusKeysSliderClicksAndListPicksReachTheGame) {
  form.focus = "Command3";
  window.Mirror();
  EXPECT_EQ(window.focusWidget(), window.WidgetOf("Command3")) << "the game's focus is shown";

  QWidget* check = window.WidgetOf("Check2");
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_EQ(form.focus, "Check2");
  EXPECT_EQ(form.Check2.value, 0);
  QTest::keyClick(check, Qt::Key_Return);
  EXPECT_EQ(form.Check2.value, 0) << "Enter does not click a check box";

  int shown = 0;
  QTimer::singleShot(0, [&] {
    if (QWidget* help = QApplication::activeModalWidget()) {
      ++shown;
      QTest::keyClick(help, Qt::Key_Escape);
    }
  });
  ASSERT_TRUE(window.Focus("Command12"));
  EXPECT_EQ(window.focusWidget(), window.WidgetOf("Command12"));
  QTest::keyClick(window.WidgetOf("Command12"), Qt::Key_Return);
  EXPECT_EQ(shown, 1) << "Enter clicked the focused help button";
  EXPECT_EQ(form.focus, "Command3") << "the help hands the focus back to the start button";

  QTest::mouseClick(window.WidgetOf("Slider2"), Qt::LeftButton);
  EXPECT_EQ(form.focus, "Command3") << "a slider's click gives the start button the focus";

  form.Combo1.list = {"001 ● 太郎", "002 ● 花子"};
  window.Mirror();
  auto* list = window.WidgetOf("Combo1")->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  const QRect second = list->visualItemRect(list->item(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(form.Combo1.listIndex, 1);
  EXPECT_EQ(form.Combo1.Text(), "002 ● 花子");
  EXPECT_EQ(window.WidgetOf("Combo1")->findChild<QLineEdit*>()->text(),
            QString::fromUtf8("002 ● 花子"));
}

// The stage's tooltip follows the game while the pointer rests on the stage.
TEST_F(Window, TheStagesTooltipChangesWhileThePointerRestsOnIt) {
  window.show();
  QWidget& stage = window.Stage();
  const QPoint middle = stage.mapToGlobal(stage.rect().center());
  QCursor::setPos(middle);
  form.Zarvel1.toolTip = "残り3秒";
  window.Mirror();
  QToolTip::showText(middle, stage.toolTip(), &stage);  // as Qt does when the pointer rests
  form.Zarvel1.toolTip = "残り2秒";
  window.Mirror();
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8("残り2秒"));
  form.Zarvel1.toolTip = "";
  window.Mirror();
  for (int waited = 0; QToolTip::isVisible() && waited < 3000; waited += 50)
    QTest::qWait(50);  // it fades out
  EXPECT_FALSE(QToolTip::isVisible()) << "no text, no tooltip";
}

// A message box opened by a tick halts the world until it is answered: the ticks that come
// meanwhile do not run, and so ask nothing a second time.
TEST_F(Window, AMessageBoxOpenedByATickHaltsTheWorld) {
  int ticks = 0, asked = 0, ticksWhileOpen = -1;
  QString title;
  MessageAnswer answer = MessageAnswer::Ok;
  window.SetTickHooks([&] { return ++ticks, true; },
                      [&] {
                        if (ticks > 1) return;
                        ++asked;
                        QTimer::singleShot(0, [&] {
                          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                          if (!box) return;
                          title = box->windowTitle();
                          for (int i = 0; i < 3; ++i)  // the frame timer goes on firing
                            window.Stage().Core().TimerTick();
                          ticksWhileOpen = ticks;
                          box->button(QMessageBox::Yes)->click();
                        });
                        answer = window.Platform().MessageBox("もう一度？", "Kelvane",
                                                              MessageButtons::YesNo);
                      });
  window.Stage().Core().TimerTick();
  EXPECT_EQ(title, "Kelvane");
  EXPECT_EQ(answer, MessageAnswer::Yes);
  EXPECT_EQ(ticksWhileOpen, 1) << "no tick ran while the box was open";
  EXPECT_EQ(asked, 1);
  window.Stage().Core().TimerTick();
  EXPECT_EQ(ticks, 2) << "the next tick after the answer runs";
}

// The count-up's last step writes the final score into the score box and opens the goal message
// with it: while the message is open, the box on the screen shows the score the message says,
// not the one before it.
TEST_F(Window, TheScoreBoxShowsTheFinalScoreWhileTheGoalMessageIsOpen) {
  window.Stage().Core().TimerTick();
  Game& game = window.GetGame();
  // Every child home, the time bonus fixed, the game halted for the count-up one step short of
  // the final score.
  for (int i = 1; i <= game.childCount; ++i)
    game.children[i].home = 1;
  game.survivors = static_cast<Single>(game.childCount);
  game.childrenHome = game.childCount;
  game.scrollX = 100;
  game.gameMode = kModePlay;
  game.speed = 0;
  game.timeBonus = 50;
  game.shownScore = game.RunningScore() + 40;
  window.Mirror();
  QString shown, said;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    said = box->text();
    shown = static_cast<QLineEdit*>(window.WidgetOf("Text34"))->text();
    box->button(QMessageBox::No)->click();
  });
  window.Stage().Core().TimerTick();
  const QString final =
      QString::fromStdString(FormatNumber(game.RunningScore() + 50, "###,###,##0 ") + "点/救助力");
  ASSERT_FALSE(said.isEmpty()) << "no goal message";
  EXPECT_TRUE(said.contains(final.section(' ', 0, 0))) << said.toStdString();
  EXPECT_EQ(shown.toStdString(), final.toStdString());
}

// Every caption fits its control in the window's font: nothing is cut off at the control sizes
// the layout gives.
TEST_P(WindowLayout, NoCaptionIsClipped) {
  // The sound values at their widest.
  form.lblVolume.SetText("-10dB");
  form.lb4Volume.SetText("-10dB");
  form.lblFrequency.SetText("30kHz");
  form.lb4dsSetPan.SetText("-1000");
  form.Text11.SetText("00:00:00.000");
  form.Text34.SetText("999,999,999 点/救助力");
  window.Mirror();
  for (const Control* c : form.All()) {
    QWidget* widget = window.WidgetOf(c->name);
    if (!c->visible || !widget) continue;
    QString text;
    int room = widget->width();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      text = label->text();
      room = label->contentsRect().width();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      text = button->text();
      if (qobject_cast<QPushButton*>(widget))
        room -= 8;  // the button's frame
      else
        room -= widget->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                widget->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      text = edit->text();
      room -= 4;
    }
    if (text.isEmpty()) continue;
    const QFontMetrics metrics(widget->font());
    EXPECT_LE(metrics.horizontalAdvance(text), room) << c->name << " " << text.toStdString();
    EXPECT_TRUE(window.rect().contains(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size())))
        << c->name << " reaches beyond the window";
    EXPECT_LE(metrics.tightBoundingRect(text).height(), widget->height())
        << c->name << " " << text.toStdString();
  }
}

// The lists show every entry they are meant to show whole: the ten places of the top-10 and a
// name list of three children.
TEST_P(WindowLayout, EveryRowOfTheListsFits) {
  for (const auto& [name, rows] : {std::pair{"Combo2", 10}, std::pair{"Combo1", 3}}) {
    auto* list = window.WidgetOf(name)->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->count(), rows) << name;
    for (int i = 0; i < rows; ++i)
      EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(i))))
          << name << " row " << i + 1 << " is cut";
  }
}

// No word of a label lies over another's, nor under or over another control: the value labels
// sit in the gaps their captions leave for them.
TEST_P(WindowLayout, NoLabelsWordTouchesAnother) {
  // The values at their widest, as the game writes them.
  form.Label86.SetText("50/秒");
  form.Label89.SetText("10人");
  window.Mirror();
  struct Word {
    const Control* label;
    QString text;
    QRect ink;  // in window pixels
  };
  std::vector<Word> words;
  for (const Control* c : form.All()) {
    auto* label = qobject_cast<QLabel*>(window.WidgetOf(c->name));
    if (!c->visible || !label) continue;
    const QString text = label->text();
    const QFontMetrics metrics(label->font());
    const QRect box(label->mapTo(&window, label->contentsRect().topLeft()),
                    label->contentsRect().size());
    int x = box.left();
    if (label->alignment() & Qt::AlignRight) x = box.right() + 1 - metrics.horizontalAdvance(text);
    if (label->alignment() & Qt::AlignHCenter)
      x = box.left() + (box.width() - metrics.horizontalAdvance(text)) / 2;
    // Centred on the line: the ink lies between the top and the bottom of its glyphs.
    const int baseline = box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent();
    for (qsizetype i = 0; i < text.size();) {
      qsizetype end = i;
      while (end < text.size() && !text[end].isSpace())
        ++end;
      if (end > i) {
        const QString piece = text.mid(i, end - i);
        const QRect glyphs = metrics.tightBoundingRect(piece);
        words.push_back({c, piece,
                         QRect(x + metrics.horizontalAdvance(text.left(i)), baseline + glyphs.top(),
                               metrics.horizontalAdvance(piece), glyphs.height())});
      }
      i = end + 1;
    }
  }
  for (const Word& word : words) {
    for (const Word& other : words)
      EXPECT_TRUE(word.label == other.label || !word.ink.intersects(other.ink))
          << word.label->name << " \"" << word.text.toStdString() << "\" touches "
          << other.label->name << " \"" << other.text.toStdString() << "\"";
    for (const Control* other : form.All()) {
      QWidget* widget = window.WidgetOf(other->name);
      if (!other->visible || !widget || qobject_cast<QLabel*>(widget) ||
          widget->isAncestorOf(window.WidgetOf(word.label->name)))
        continue;
      EXPECT_FALSE(word.ink.intersects(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size())))
          << word.label->name << " \"" << word.text.toStdString() << "\" touches " << other->name;
    }
  }
  // A value label is painted over the caption it sits in, its colour filling its place: no word
  // of the caption lies under it.
  for (const auto& [caption, value] :
       {std::pair{&form.Label85, &form.Label86}, std::pair{&form.Label88, &form.Label89},
        std::pair{&form.Label92, &form.lb4dsSetPan}}) {
    QWidget* over = window.WidgetOf(value->name);
    const QRect place(over->mapTo(&window, QPoint(0, 0)), over->size());
    for (const Word& word : words)
      EXPECT_TRUE(word.label != caption || !word.ink.intersects(place))
          << caption->name << " \"" << word.text.toStdString() << "\" lies under " << value->name;
  }
}

// The boxes and the button that lie over the stage fill their places, so the stage's frames do
// not paint them again: a box is painted in a tick only when it changed in it (the distance box
// does whenever the view moves, as it does in a quake, which the window's unseeded draws start
// in a few runs of these ticks in a hundred).
TEST_F(Window, TheControlsOverTheStageAreNotPaintedWithEveryFrame) {
  struct Paints : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      count += event->type() == QEvent::Paint;
      return false;
    }
    int count = 0;
  };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The first frame after start-up may differ everywhere (the view's first scroll step, the
  // titles on the machine's clock): that one repaints all of the stage, boxes over it included.
  window.Stage().Core().TimerTick();
  QCoreApplication::processEvents();
  struct Box {
    const Control& control;
    Paints paints;
    int changes = 0;  // ticks in which the control changed
  };
  std::vector<std::unique_ptr<Box>> boxes;
  for (const char* name : {"Text33", "Text5", "Text1", "Command3"}) {
    boxes.push_back(std::unique_ptr<Box>(new Box{*form.Find(name), {}, 0}));
    window.WidgetOf(name)->installEventFilter(&boxes.back()->paints);
  }
  for (int tick = 0; tick < 10; ++tick) {
    std::vector<uint64_t> before;
    for (const auto& box : boxes)
      before.push_back(box->control.revision.Count());
    window.Stage().Core().TimerTick();
    QCoreApplication::processEvents();
    for (std::size_t i = 0; i < boxes.size(); ++i)
      boxes[i]->changes += boxes[i]->control.revision.Count() != before[i];
  }
  for (const auto& box : boxes)
    EXPECT_LE(box->paints.count, box->changes)
        << box->control.name << " changed in " << box->changes << " of the 10 ticks";
}

// The pointer shows the picture of the hidden image the game names.
// Every text box paints its whole place in its own back colour, however often its text
// changes: the information board once showed the stale pixels of its earlier texts.
TEST_F(Window, EveryTextBoxPaintsItsOwnColour) {
  form.Text38.SetText("1人ロープにいます");
  window.Mirror();
  form.Text38.SetText("2人ロープにいます");
  window.Mirror();
  const QImage picture = window.grab().toImage();
  for (const Control* c : form.All()) {
    if (c->kind != ControlKind::Text || !c->visible) continue;
    const QWidget* widget = window.WidgetOf(c->name);
    const QPoint corner = widget->mapTo(&window, QPoint(c->width - 3, c->height - 3));
    EXPECT_EQ(picture.pixelColor(corner), QtColor(c->backColor)) << c->name;
  }
}

// Each signal lamp's place holds its lit picture over its unlit one, and the lit one is the
// brighter; the window opens with only green lit.
TEST_F(Window, TheLampsShowTheirLitPictureOverTheUnlitOne) {
  const struct {
    const char *lit, *unlit;
    QPoint at;
    bool litAtStart;
  } lamps[] = {{"Image9", "Image6", {20, 500}, true},
               {"Image10", "Image7", {74, 500}, false},
               {"Image11", "Image8", {126, 500}, false}};
  auto brightness = [&](QPoint at) {
    const QImage shot = window.grab(QRect(at, QSize(32, 32))).toImage();
    double sum = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        sum += qGray(shot.pixel(x, y));
    return sum / (shot.width() * shot.height());
  };
  for (const auto& lamp : lamps) {
    Control& lit = *form.Find(lamp.lit);
    Control& unlit = *form.Find(lamp.unlit);
    EXPECT_EQ(lit.visible.get(), lamp.litAtStart) << lamp.lit;
    EXPECT_NE(unlit.visible.get(), lamp.litAtStart) << lamp.unlit;
    for (const char* name : {lamp.lit, lamp.unlit}) {
      const auto* label = static_cast<const QLabel*>(window.WidgetOf(name));
      EXPECT_EQ(label->geometry(), QRect(lamp.at, QSize(32, 32))) << name;
      EXPECT_EQ(label->pixmap().size(), QSize(32, 32)) << name << " has its picture";
    }
    lit.visible = true;
    unlit.visible = true;
    window.Mirror();
    EXPECT_EQ(window.childAt(lamp.at + QPoint(16, 16)), window.WidgetOf(lamp.lit))
        << lamp.lit << " lies over " << lamp.unlit;
    const double litBrightness = brightness(lamp.at);
    lit.visible = false;
    window.Mirror();
    EXPECT_GT(litBrightness, brightness(lamp.at) + 20) << lamp.lit;
  }
}

TEST_F(Window, ThePointerShowsThePictureTheGameNames) {
  EXPECT_EQ(window.cursor().pixmap().size(), QSize(32, 32)) << "the open hand of Image2";
  form.pointerPicture = "Image5";
  window.Mirror();
  EXPECT_EQ(window.cursor().pixmap().size(), QSize(36, 36)) << "the helicopter of Image5";
}

// The help says where the name list puts each mark: before the name, as the entries show.
TEST(HelpText, PutsTheNameListsMarksWhereTheListDoes) {
  const std::string help = kHelpText;
  for (const char* mark : {kInPlayMark, kGoneMark}) {
    const std::string entry = NameEntry(2, mark, "はなこ");
    ASSERT_LT(entry.find(mark), entry.find("はなこ"));
    const std::string said = std::string("名前の前には「") + Mid(mark, 2, 1) + "」";
    EXPECT_NE(help.find(said), std::string::npos) << "the help does not say " << said;
  }
}

// The help window opens over the game, stands the game still, and a key closes it.
TEST_F(Window, TheHelpWindowPausesTheGameUntilAKeyClosesIt) {
  Integer speedWhileShown = -1;
  QWidget* help = nullptr;
  QTimer::singleShot(0, [&] {
    help = QApplication::activeModalWidget();
    speedWhileShown = window.GetGame().speed;
    if (help) QTest::keyClick(help, Qt::Key_Space);
  });
  QTest::mouseClick(window.WidgetOf("Command12"), Qt::LeftButton);
  ASSERT_NE(help, nullptr) << "the help window was shown modally";
  EXPECT_EQ(help->windowTitle(), QString::fromUtf8("Kelvane　Ｖｅｒ　１．１．０　ヘルプ"));
  EXPECT_FALSE(help->isVisible()) << "a key hides it";
  EXPECT_EQ(speedWhileShown, 0);
  EXPECT_EQ(window.GetGame().speed, form.Slider1.value);
}

// The splash: its picture, the title with its shadow, and the version.
TEST(Splash, ShowsThePictureTheShadowedTitleAndTheVersion) {
  SplashWindow splash(std::filesystem::path(KELVANE_BUILD_DATA) / "ui");
  EXPECT_EQ(splash.size(), QSize(557, 404));
  QStringList texts;
  for (const QLabel* label : splash.findChildren<QLabel*>())
    if (!label->text().isEmpty()) texts << label->text();
  EXPECT_EQ(texts, (QStringList{"Kelvane", "Kelvane", "Ver 1.1.0"}));
  const QImage picture = splash.grab().toImage();
  EXPECT_NE(picture.pixelColor(200, 250), QColor(0, 128, 0)) << "the splash picture is shown";
}

// The dumps a script leaves run headless and on the frame clock, with that seed over that many
// ticks; both runs must succeed.
struct TwoDumps {
  std::string headless, window;
};
TwoDumps DumpsHeadlessAndOnTheFrameClock(const std::string& script, uint64_t seed, long ticks) {
  testing_support::TempDir dir;
  std::ofstream(dir.Path("script.txt")) << script;
  HeadlessOptions options;
  options.dataDir = KELVANE_BUILD_DATA;
  options.seed = seed;
  options.ticks = ticks;
  options.quiet = true;
  options.scriptFile = dir.Path("script.txt");
  const auto dump = [&](const char* file) {
    std::ifstream in(dir.Path(file), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  std::ostringstream out, err;
  options.dumpFile = dir.Path("headless.json");
  EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
  options.frameClock = true;
  options.dumpFile = dir.Path("window.json");
  EXPECT_EQ(RunWindowOnFrameClock(options, out, err), 0) << err.str();
  return {dump("headless.json"), dump("window.json")};
}

// One game, two faces: on the frame clock the window plays a script through its own entry points
// and leaves the dump the headless run leaves for the same seed and script.
TEST(FrameClock, TheWindowAndTheHeadlessRunLeaveTheSameDump) {
  const TwoDumps dumps = DumpsHeadlessAndOnTheFrameClock(
      "3 click Check1\n10 type Combo2 Taro\n"
      "20 set Slider2 5\n21 click Command2\n"
      "30 mouse down left 100 200\n40 key 37 down\n"
      "41 focus Check2\n42 key 32 up\n43 dblclick Combo1\n"
      "44 click Slider1\n45 key 13 down\n",
      5, 60);
  EXPECT_FALSE(dumps.window.empty());
  EXPECT_EQ(dumps.window, dumps.headless);
  EXPECT_NE(dumps.window.find("\"childCount\": 5"), std::string::npos);
}

// A frame step in a script on the frame clock steps the paused game as the headless run does,
// though the script's actions run in a tick's hook.
TEST(FrameClock, AStepInAScriptStepsThePausedGame) {
  const TwoDumps dumps = DumpsHeadlessAndOnTheFrameClock(
      "1 click Command3\n30 click Command5\n35 step\n36 step\n", 2, 40);
  EXPECT_EQ(dumps.window, dumps.headless);
}

// A game played in the window on the machine's own clock, recorded through every way the user
// reaches the game (a check box, an option, a slider, typing and the caret in an edit field, a
// key, the focus, the stage's mouse) and ticks, some of them under the help window: replayed
// without a window, it comes to the recorded end, state and all.
TEST(RecordedWindow, ReplaysWithoutAWindowToTheSameEnd) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.Root() / "game.replay";
  {
    ReplayRecorder recorder(std::make_unique<std::ofstream>(file, std::ios::binary), 7,
                            records::RecordFolder(KELVANE_BUILD_DATA));
    GameWindow window(KELVANE_BUILD_DATA, nullptr, nullptr, &recorder);
    window.Start();
    zarvel::ZarvelEvents& stage = window.Stage().Core().Events();
    const auto ticks = [&](int n) {
      for (int i = 0; i < n; ++i)
        window.Stage().Core().TimerTick();
    };
    ticks(3);
    QTest::mouseClick(window.WidgetOf("Check1"), Qt::LeftButton);
    QTest::mouseClick(window.WidgetOf("Option5"), Qt::LeftButton);
    static_cast<QAbstractSlider*>(window.WidgetOf("Slider1"))
        ->triggerAction(QAbstractSlider::SliderPageStepSub);
    ticks(2);
    QTest::mouseClick(window.WidgetOf("Command3"), Qt::LeftButton);
    ticks(20);
    stage.MouseMove(0, 0, 139, 53);
    ticks(1);
    stage.MouseDown(zarvel::kLeftButton, 0, 139, 53);
    stage.MouseUp(zarvel::kLeftButton, 0, 139, 53);
    ticks(5);
    QTimer::singleShot(0, [&] {
      ticks(4);
      if (QWidget* help = QApplication::activeModalWidget()) QTest::keyClick(help, Qt::Key_Space);
    });
    QTest::mouseClick(window.WidgetOf("Command12"), Qt::LeftButton);
    QLineEdit* edit = window.WidgetOf("Combo1")->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "#x");
    ticks(3);
    QTest::keyClick(edit, Qt::Key_Escape);
    ticks(3);
    window.close();
  }
  std::ifstream in(file, std::ios::binary);
  const std::string recording(std::istreambuf_iterator<char>(in), {});
  for (const char* line : {" click Check1\n", " set Slider1 45\n", " mouse down left 139 53\n",
                           " help open\n", " help closed\n", " type-escaped Combo1 \\x23\n",
                           " select Combo1 ", " key 27 down\n", " end score "})
    EXPECT_NE(recording.find(line), std::string::npos) << line << " in\n" << recording;

  HeadlessOptions options;
  options.dataDir = KELVANE_BUILD_DATA;
  options.replayFile = file;
  options.quiet = true;
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "") << "the replay came to the recorded end";
}

// Answers every message box that opens while it lives, keeping the texts in the order shown.
class BoxAnswerer {
 public:
  BoxAnswerer() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts.push_back(box->text().toStdString());
        box->done(QMessageBox::Ok);
      }
    });
    m_timer.start();
  }
  std::vector<std::string> texts;

 private:
  QTimer m_timer;
};

// A damaged install is said in the window too: the problems found at start-up in one message box,
// one line naming each file and its reason; the stage, asked for nothing it must refuse, adds no
// box of its own, at start-up or in the ticks after.
TEST(WindowOnADamagedInstall, NamesEachProblemInOneMessageBox) {
  namespace fs = std::filesystem;
  testing_support::TempDir data;
  const fs::path built = fs::path(KELVANE_BUILD_DATA) / "pic";
  fs::create_directory(data.Root() / "pic");
  for (const auto& entry : fs::directory_iterator(built))
    if (entry.path().filename() != "BGhiru22.gif" && entry.path().filename() != "goal5.gif")
      fs::create_symlink(entry.path(), data.Root() / "pic" / entry.path().filename());
  ASSERT_TRUE(testing_support::WriteGif((data.Root() / "pic" / "goal5.gif").string(),
                                        testing_support::SolidPicture(60, 66, 1)));
  BoxAnswerer answerer;
  GameWindow window(data.Root());
  window.Start();
  for (int tick = 0; tick < 20; ++tick) {
    window.Stage().Core().TimerTick();
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(answerer.texts.size(), 1u);
  EXPECT_EQ(answerer.texts[0],
            "the picture " + (data.Root() / "pic" / "BGhiru22.gif").string() +
                " is missing; the game goes on without it\nthe picture " +
                (data.Root() / "pic" / "goal5.gif").string() +
                " is 60 x 66 pixels where the game expects 480 x 66; the game uses it as it is");
}

// The window on the frame clock stops, as the headless run does, without a picture folder.
TEST(WindowOnADamagedInstall, WithoutItsPicturesTheProgramStops) {
  testing_support::TempDir data;
  HeadlessOptions options;
  options.dataDir = data.Root();
  options.frameClock = true;
  options.ticks = 10;
  std::ostringstream out, err;
  EXPECT_EQ(RunWindowOnFrameClock(options, out, err), 1);
  EXPECT_EQ(err.str(), "kelvane: there is no picture folder " + (data.Root() / "pic").string() +
                           ": the game cannot be played without its pictures\n");
}

}  // namespace

// F12's picture: written beside no other of the same second, the notice says where; a folder
// that cannot be made is named in the notice, and no frame waited for either.
TEST(Screenshot, IsWrittenWhereTheNoticeSaysOrTheNoticeSaysWhyNot) {
  testing_support::TempDir dir;
  const QDateTime at(QDate(2026, 12, 13), QTime(23, 40, 5));
  const std::filesystem::path first = ScreenshotFile(dir.Root(), at);
  EXPECT_EQ(first.filename(), "kelvane-20261213-234005.png");
  std::ofstream(first).put('x');
  EXPECT_EQ(ScreenshotFile(dir.Root(), at).filename(), "kelvane-20261213-234005-2.png");

  GameWindow window{KELVANE_BUILD_DATA};
  window.Start();
  window.show();
  QCoreApplication::processEvents();
  const auto noticeAfterSaving = [&](const std::filesystem::path& folder) {
    window.SetScreenshotFolder(folder);
    window.SaveScreenshot();
    for (int i = 0; i < 500 && window.NoticeShown().isEmpty(); ++i) {
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
    const QString notice = window.NoticeShown();
    window.ShowNotice({});
    return notice.toStdString();
  };
  const std::filesystem::path pictures = dir.Root() / "Pictures" / "new";
  const std::string saved = noticeAfterSaving(pictures);
  ASSERT_NE(saved.find((pictures / "kelvane-").string()), std::string::npos) << saved;
  const std::string file = saved.substr(saved.find(pictures.string()));
  const QImage picture(QString::fromStdString(file));
  EXPECT_EQ(picture.size(), window.size()) << file;
  // The picture alone: it is written beside its name and renamed into place once whole.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures),
                          std::filesystem::directory_iterator()),
            1);

  const std::string refused = noticeAfterSaving(first / "below-a-file");
  EXPECT_NE(refused.find("cannot make the folder"), std::string::npos) << refused;
}

// A settings file of bytes that are no settings at all: the game starts on its defaults, says
// what it could not take, and saves what the player changes next.
TEST(SettingsFile, ADamagedFileGivesTheDefaultsAndTakesTheNextChange) {
  testing_support::TempDir dir;
  const std::filesystem::path path = dir.Root() / "kelvane.conf";
  {
    std::ofstream damaged(path, std::ios::binary);
    damaged << "[game\nspeed=\x01\xff\xfe\nlevel==4=\n\0\0[sound]\ntune=\n";
  }
  std::ostringstream err;
  SettingsFile file(path, err);
  GameWindow window{KELVANE_BUILD_DATA};
  window.Start();
  file.PutBackPanel(window, false);
  file.PutBackPanel(window, true);
  EXPECT_EQ(window.Form().Slider1.value, 50);
  EXPECT_EQ(window.Form().Slider2.value, 3);
  EXPECT_EQ(window.Form().Option3.value, 1);
  EXPECT_FALSE(file.ScalePercent().has_value());
  ASSERT_TRUE(window.Set("Slider1", 20));
  file.SavePanel(window, "Slider1");
  SettingsFile again(path, err);
  GameWindow next{KELVANE_BUILD_DATA};
  next.Start();
  again.PutBackPanel(next, false);
  EXPECT_EQ(next.Form().Slider1.value, 20) << err.str();
}
