// What the stage widget shows: the pixels in the window's backing store, with the widget placed
// inside a parent window, against the stage buffer seen through its colour table; the parts of
// the widget a change repaints; and the same picture rendered into images of other formats and
// scales, which are painted through the painter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QPushButton>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <sstream>

#include "stage/control/zarvel_ctrl.h"
#include "tests/support/fixtures.h"

using namespace testing_support;
using namespace zarvel;

namespace {

constexpr QRgb kWindowColor = 0xff123456u;  // the window around the widget, used by no picture

// The first differing pixel and how many differ, or "" when the w x h pixels of `shown` at `at`
// are the stage buffer through its colour table; each stage pixel covers scale x scale pixels.
std::string Mismatch(const QImage& shown, QPoint at, const CDIB& buffer, int w, int h,
                     int scale = 1) {
  int count = 0;
  std::ostringstream first;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* e = buffer.ColorTable() + *buffer.PixelAddress(x, y) * 4;
      const QRgb want = qRgb(e[2], e[1], e[0]);
      for (int d = 0; d < scale; ++d) {
        const QRgb got = shown.pixel(at.x() + x * scale + d, at.y() + y * scale + d);
        if (got == want) continue;
        if (count++ == 0)
          first << "pixel " << x << "," << y << ": shown " << std::hex << got << ", stage " << want
                << std::dec;
      }
    }
  }
  return count ? first.str() + " (" + std::to_string(count) + " differ)" : "";
}

// Pixels of the one-pixel ring just outside `area` that are not the window's colour.
int RingNotWindowColor(const QImage& shown, const QRect& area) {
  const QRect ring = area.adjusted(-1, -1, 1, 1);
  int count = 0;
  for (int y = ring.top(); y <= ring.bottom(); ++y)
    for (int x = ring.left(); x <= ring.right(); ++x)
      if (!area.contains(x, y) && shown.pixel(x, y) != kWindowColor) ++count;
  return count;
}

// Records the regions of the paint events a widget receives.
struct PaintRecorder : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      regions.push_back(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
  QRegion All() const {
    QRegion all;
    for (const QRegion& r : regions)
      all += r;
    return all;
  }
  std::vector<QRegion> regions;
};

// A 120 x 80 stage inside a panel inside a window, so that the widget sits at (24, 12) in the
// window's backing store; the window and panel fill themselves with kWindowColor.
class StagePaint : public ::testing::Test {
 protected:
  void SetUp() override {
    Picture background = PatternPicture(kWidth, kHeight, 256, 3);
    ASSERT_TRUE(WriteGif(dir.Path("bg.gif"), background));
    std::reverse(background.colors.begin(), background.colors.end());
    ASSERT_TRUE(WriteGif(dir.Path("reversed.gif"), background));
    Picture sprite = SolidPicture(20, 20, 250);
    sprite.At(0, 0) = 0;  // the transparent value
    ASSERT_TRUE(WriteGif(dir.Path("sprite.gif"), sprite));

    QPalette palette;
    palette.setColor(QPalette::Window, QColor(kWindowColor));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(200, 130);
    panel.setGeometry(11, 7, 170, 110);
    control.move(13, 5);
    control.resize(kWidth, kHeight);
    control.installEventFilter(&paints);
    window.show();
    Settle();
  }

  // Delivers the pending paints. A paint may ask for another (what the stage changed outside its
  // region), which takes further rounds of posted events.
  void Settle() {
    for (int i = 0; i < 4; ++i)
      QCoreApplication::processEvents();
  }

  // The window's backing store: what the window system is given to show.
  QImage Shown() {
    QPaintDevice* device = window.backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image) return {};
    return *static_cast<QImage*>(device);
  }

  std::string ShownMismatch() {
    return Mismatch(Shown(), kAt, *control.GetStage().StageBuffer(), kWidth, kHeight);
  }

  Stage& stage() { return control.GetStage(); }

  static constexpr int kWidth = 120;
  static constexpr int kHeight = 80;
  const QPoint kAt{24, 12};  // the widget's top-left pixel in the window

  TempDir dir;
  QWidget window;
  QWidget panel{&window};
  CZarvelCtrl control{&panel};
  PaintRecorder paints;
};

TEST_F(StagePaint, ShowsWhiteBeforeABackgroundThenTheStageAtItsPlaceInTheWindow) {
  ASSERT_EQ(control.mapTo(&window, QPoint(0, 0)), kAt);
  const QImage before = Shown();
  ASSERT_FALSE(before.isNull());
  const QRect area(kAt, QSize(kWidth, kHeight));
  int notWhite = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      notWhite += before.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_EQ(notWhite, 0);
  EXPECT_EQ(RingNotWindowColor(before, area), 0);

  ASSERT_TRUE(stage().LoadBackground(dir.Path("bg.gif"), false));
  ASSERT_EQ(stage().CreateSprite(dir.Path("sprite.gif"), 20, 20), 1);
  ASSERT_TRUE(stage().MoveSprite(1, 30, 20, 0));
  ASSERT_TRUE(stage().UpdateStage());
  ASSERT_TRUE(stage().DrawFullStage());
  Settle();
  EXPECT_EQ(ShownMismatch(), "");
  EXPECT_EQ(RingNotWindowColor(Shown(), area), 0) << "painted outside the widget";
}

TEST_F(StagePaint, AMovedSpriteRepaintsOnlyWhereItWasAndIs) {
  ASSERT_TRUE(stage().LoadBackground(dir.Path("bg.gif"), false));
  ASSERT_EQ(stage().CreateSprite(dir.Path("sprite.gif"), 20, 20), 1);
  ASSERT_TRUE(stage().MoveSprite(1, 10, 10, 0));
  ASSERT_TRUE(stage().UpdateStage());
  ASSERT_TRUE(stage().DrawFullStage());
  Settle();
  ASSERT_EQ(ShownMismatch(), "");

  paints.regions.clear();
  ASSERT_TRUE(stage().MoveSprite(1, 70, 45, 0));
  ASSERT_TRUE(stage().UpdateStage());
  Settle();
  EXPECT_EQ(paints.All(), QRegion(10, 10, 20, 20) + QRegion(70, 45, 20, 20));
  EXPECT_EQ(ShownMismatch(), "");
}

// An opaque widget lying over the stage hides part of it: that part is not repainted with the
// stage, and the widget is not painted again with every frame.
TEST_F(StagePaint, WhatAnOpaqueWidgetOverTheStageHidesIsNotRepainted) {
  QPushButton cover("cover", &panel);  // a button in colours of its own
  cover.setStyleSheet("QPushButton { background-color: #ff80ff; border: 2px outset #c0c0c0; }");
  cover.setGeometry(13 + 50, 5 + 30, 40, 20);  // over the stage at (50, 30)
  cover.ensurePolished();  // the style sheet's polish would clear what is set before it
  cover.setAttribute(Qt::WA_OpaquePaintEvent);  // its style fills every pixel
  PaintRecorder coverPaints;
  cover.installEventFilter(&coverPaints);
  cover.show();
  const QRegion hidden(50, 30, 40, 20);
  for (bool scrolling : {false, true}) {
    if (scrolling) {
      ASSERT_TRUE(stage().LoadScrollingBackground(dir.Path("bg.gif"), true, kWidth, kHeight));
    } else {
      ASSERT_TRUE(stage().LoadBackground(dir.Path("bg.gif"), false));
      ASSERT_EQ(stage().CreateSprite(dir.Path("sprite.gif"), 20, 20), 1);
    }
    ASSERT_TRUE(stage().MoveSprite(1, 40, 25, 0));
    ASSERT_TRUE(stage().UpdateStage());
    ASSERT_TRUE(stage().DrawFullStage());
    Settle();

    paints.regions.clear();
    coverPaints.regions.clear();
    ASSERT_TRUE(stage().MoveSprite(1, 45, 28, 0));
    ASSERT_TRUE(stage().UpdateStage());
    Settle();
    // A scrolling stage rewrites its whole buffer, and what differs is found in bands of 8 rows.
    const QRegion changed = QRegion(40, 25, 20, 20) + QRegion(45, 28, 20, 20);
    if (scrolling)
      EXPECT_TRUE((paints.All() - (QRegion(40, 24, 25, 24) - hidden)).isEmpty())
          << "only the bands the sprite changed";
    else
      EXPECT_EQ(paints.All(), changed - hidden);
    EXPECT_TRUE(coverPaints.regions.empty()) << "scrolling " << scrolling;
  }

  cover.hide();  // what it hid shows the stage as it is now
  Settle();
  EXPECT_EQ(ShownMismatch(), "");
}

// A scrolling stage finds what changed by comparing its buffer with what the widget shows: two
// pixels moved along two rows of one band repaint that band from the leftmost column either
// touched to the rightmost, whichever row holds them: at the rows' ends, at either side of a
// word's boundary and far apart alike.
TEST_F(StagePaint, AScrollingStageRepaintsTheColumnsBetweenItsChangesInABand) {
  Picture dot = SolidPicture(1, 2, 250);
  dot.At(0, 0) = 0;  // the transparent value: the sprite shows one pixel, below its top
  ASSERT_TRUE(WriteGif(dir.Path("dot.gif"), dot));
  ASSERT_TRUE(stage().LoadScrollingBackground(dir.Path("bg.gif"), true, kWidth, kHeight));
  ASSERT_EQ(stage().CreateSprite(dir.Path("dot.gif"), 1, 2), 1);
  ASSERT_EQ(stage().CreateSprite(dir.Path("dot.gif"), 1, 2), 2);
  constexpr int kRows[] = {26, 29};  // the pixels show in rows 27 and 30, of the band 24 to 31
  struct Move {
    int from, to;
  };
  const struct {
    Move upper, lower;
  } moves[] = {{{0, kWidth - 1}, {40, 41}}, {{7, 8}, {8, 15}},    {{63, 64}, {56, 57}},
               {{119, 112}, {1, 0}},        {{0, 5}, {100, 119}}, {{60, 61}, {3, 4}},
               {{10, 20}, {12, 18}},        {{30, 31}, {80, 72}}};
  for (const auto& move : moves) {
    SCOPED_TRACE(std::to_string(move.upper.from) + " to " + std::to_string(move.upper.to) + ", " +
                 std::to_string(move.lower.from) + " to " + std::to_string(move.lower.to));
    ASSERT_TRUE(stage().MoveSprite(1, move.upper.from, kRows[0], 0));
    ASSERT_TRUE(stage().MoveSprite(2, move.lower.from, kRows[1], 0));
    ASSERT_TRUE(stage().UpdateStage());
    ASSERT_TRUE(stage().DrawFullStage());
    Settle();
    paints.regions.clear();
    ASSERT_TRUE(stage().MoveSprite(1, move.upper.to, kRows[0], 0));
    ASSERT_TRUE(stage().MoveSprite(2, move.lower.to, kRows[1], 0));
    ASSERT_TRUE(stage().UpdateStage());
    Settle();
    const int left = std::min({move.upper.from, move.upper.to, move.lower.from, move.lower.to});
    const int right = std::max({move.upper.from, move.upper.to, move.lower.from, move.lower.to});
    EXPECT_EQ(paints.All(), QRegion(left, 24, right - left + 1, 8));
    EXPECT_EQ(ShownMismatch(), "");
  }
}

// Pasting a sprite into the background changes the stage buffer without asking for a repaint; the
// paint that follows an update elsewhere must not make the stage forget that rectangle.
TEST_F(StagePaint, APastedSpriteShowsEvenWhenThePaintWasAskedForElsewhere) {
  ASSERT_TRUE(stage().LoadBackground(dir.Path("bg.gif"), false));
  ASSERT_EQ(stage().CreateSprite(dir.Path("sprite.gif"), 20, 20), 1);
  ASSERT_TRUE(stage().MoveSprite(1, 5, 5, 0));
  ASSERT_TRUE(stage().UpdateStage());
  ASSERT_TRUE(stage().DrawFullStage());
  Settle();

  ASSERT_TRUE(stage().MoveSprite(1, 8, 8, 0));
  ASSERT_TRUE(stage().UpdateStage());
  ASSERT_TRUE(stage().PasteSprite(1, 90, 50, 0));
  Settle();
  EXPECT_EQ(ShownMismatch(), "");
}

// A background loaded again over a scrolling stage leaves its buffer without sprites until the
// next frame. A paint in between (the window exposed, a widget over the stage moved) shows that
// bare buffer; the next frame, though it differs from the frame before only where the sprite
// moved, must repaint all that the paint left bare.
TEST_F(StagePaint, WhatAPaintShowedBetweenFramesIsRepaintedByTheNextFrame) {
  ASSERT_TRUE(stage().LoadScrollingBackground(dir.Path("bg.gif"), true, kWidth, kHeight));
  ASSERT_EQ(stage().CreateSprite(dir.Path("sprite.gif"), 20, 20), 1);
  ASSERT_EQ(stage().CreateSprite(dir.Path("sprite.gif"), 20, 20), 2);
  ASSERT_TRUE(stage().MoveSprite(1, 10, 10, 0));
  ASSERT_TRUE(stage().MoveSprite(2, 80, 50, 0));
  ASSERT_TRUE(stage().UpdateStage());
  Settle();
  ASSERT_EQ(ShownMismatch(), "");

  for (const QRect& exposed : {QRect(0, 0, kWidth, kHeight), QRect(70, 40, 40, 30)}) {
    ASSERT_TRUE(stage().LoadScrollingBackground(dir.Path("bg.gif"), true, kWidth, kHeight));
    control.update(exposed);
    Settle();
    ASSERT_TRUE(stage().MoveSprite(1, 12, 10, 0));
    ASSERT_TRUE(stage().UpdateStage());
    Settle();
    EXPECT_EQ(ShownMismatch(), "") << "exposed " << exposed.x() << "," << exposed.y();
  }
}

TEST_F(StagePaint, ANewColourTableShowsAtTheNextPaint) {
  ASSERT_TRUE(stage().LoadBackground(dir.Path("bg.gif"), false));
  ASSERT_TRUE(stage().DrawFullStage());
  Settle();
  ASSERT_EQ(ShownMismatch(), "");
  ASSERT_TRUE(stage().LoadBackground(dir.Path("reversed.gif"), false));
  ASSERT_TRUE(stage().DrawFullStage());
  Settle();
  EXPECT_EQ(ShownMismatch(), "");
}

// Rendering into an image that is not the backing store: a 32-bit image at an offset takes the
// pixels directly, the others through the painter.
TEST_F(StagePaint, RendersTheSamePictureIntoImagesOfOtherFormatsAndScales) {
  ASSERT_TRUE(stage().LoadBackground(dir.Path("bg.gif"), false));
  ASSERT_EQ(stage().CreateSprite(dir.Path("sprite.gif"), 20, 20), 1);
  ASSERT_TRUE(stage().MoveSprite(1, 50, 30, 0));
  ASSERT_TRUE(stage().UpdateStage());
  Settle();
  struct Case {
    QImage::Format format;
    int scale;
    QPoint offset;
  };
  const Case cases[] = {
      {QImage::Format_RGB32, 1, {7, 5}},  {QImage::Format_ARGB32_Premultiplied, 1, {0, 3}},
      {QImage::Format_ARGB32, 1, {2, 0}}, {QImage::Format_RGB888, 1, {7, 5}},
      {QImage::Format_RGB16, 1, {0, 0}},  {QImage::Format_RGB32, 2, {3, 4}},
  };
  for (const Case& c : cases) {
    QImage image((kWidth + 10) * c.scale, (kHeight + 10) * c.scale, c.format);
    image.setDevicePixelRatio(c.scale);
    image.fill(Qt::black);
    control.render(&image, c.offset);
    // RGB16 keeps 5 or 6 bits of each channel: compare with the stage's colours in that format.
    QImage shown = image.convertToFormat(QImage::Format_RGB32);
    if (c.format == QImage::Format_RGB16) {
      QImage expected(kWidth, kHeight, QImage::Format_RGB32);
      const CDIB& buffer = *stage().StageBuffer();
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const uint8_t* e = buffer.ColorTable() + *buffer.PixelAddress(x, y) * 4;
          expected.setPixel(x, y, qRgb(e[2], e[1], e[0]));
        }
      expected =
          expected.convertToFormat(QImage::Format_RGB16).convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(shown.copy(QRect(c.offset, QSize(kWidth, kHeight))), expected) << c.format;
      continue;
    }
    EXPECT_EQ(Mismatch(shown, c.offset * c.scale, *stage().StageBuffer(), kWidth, kHeight, c.scale),
              "")
        << "format " << c.format << ", scale " << c.scale;
  }
}

}  // namespace

// The stage shown at a scale: at 2 each stage pixel is a 2 x 2 block of its colour, a moved
// sprite repaints only the blocks it left and covers, and the pointer's position comes back as
// the stage pixel under it, at whole and at fractional scales.
TEST_F(StagePaint, AtAScaleEachStagePixelFillsItsBlockAndThePointerMapsBack) {
  struct Downs : ZarvelEvents {
    void MouseDown(int16_t, int16_t, int32_t x, int32_t y) override { at = QPoint(x, y); }
    QPoint at;
  } downs;
  control.SetEvents(&downs);
  window.resize(300, 220);
  panel.resize(280, 200);
  control.SetScale(2);
  EXPECT_EQ(control.size(), QSize(2 * kWidth, 2 * kHeight));
  EXPECT_EQ(control.StageSize(), QSize(kWidth, kHeight));
  ASSERT_TRUE(stage().LoadBackground(dir.Path("bg.gif"), false));
  ASSERT_EQ(stage().CreateSprite(dir.Path("sprite.gif"), 20, 20), 1);
  ASSERT_TRUE(stage().MoveSprite(1, 50, 30, 0));
  ASSERT_TRUE(stage().UpdateStage());
  Settle();
  // Every widget pixel against the stage pixel whose block it lies in.
  const auto scaledMismatch = [&] {
    const QImage shown = Shown();
    const CDIB& buffer = *stage().StageBuffer();
    int count = 0;
    std::string first;
    for (int y = 0; y < 2 * kHeight; ++y)
      for (int x = 0; x < 2 * kWidth; ++x) {
        const uint8_t* e = buffer.ColorTable() + *buffer.PixelAddress(x / 2, y / 2) * 4;
        if (shown.pixel(kAt + QPoint(x, y)) == qRgb(e[2], e[1], e[0])) continue;
        if (count++ == 0) first = "widget pixel " + std::to_string(x) + "," + std::to_string(y);
      }
    return count ? first + " (" + std::to_string(count) + " differ)" : std::string();
  };
  EXPECT_EQ(scaledMismatch(), "");
  paints.regions.clear();
  ASSERT_TRUE(stage().MoveSprite(1, 54, 30, 0));
  ASSERT_TRUE(stage().UpdateStage());
  Settle();
  EXPECT_EQ(scaledMismatch(), "");
  EXPECT_EQ(paints.All().boundingRect(), QRect(100, 60, 48, 40));

  for (const double scale : {1.0, 1.25, 2.0, 2.75, 3.0}) {
    control.SetScale(scale);
    // The widget pixels whose middles lie in the stage pixel's block: the first and the last.
    // (QTest takes a press at 0,0 as one in the widget's middle: the first pixel is left out.)
    const auto first = [scale](int at) { return static_cast<int>(std::ceil(at * scale - 0.5)); };
    for (const QPoint stagePixel :
         {QPoint(1, 1), QPoint(37, 21), QPoint(kWidth - 1, kHeight - 1)}) {
      for (const QPoint widget :
           {QPoint(first(stagePixel.x()), first(stagePixel.y())),
            QPoint(first(stagePixel.x() + 1) - 1, first(stagePixel.y() + 1) - 1)}) {
        QTest::mousePress(&control, Qt::LeftButton, {}, widget);
        QTest::mouseRelease(&control, Qt::LeftButton, {}, widget);
        EXPECT_EQ(downs.at, stagePixel)
            << "scale " << scale << ", widget pixel " << widget.x() << "," << widget.y();
      }
    }
  }
  control.SetEvents(nullptr);
}
