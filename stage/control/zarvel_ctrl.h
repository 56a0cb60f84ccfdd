// CZarvelCtrl: the stage as a Qt widget. It paints the stage buffer, raises the control's events
// from the widget's mouse, keyboard and timer, and shows the control's message boxes, file
// dialogs, About box and property page.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <vector>

#include "stage/control/color_lookup.h"
#include "stage/control/control_core.h"
#include "stage/control/dispatch.h"
#include "stage/control/qt_frame_timer.h"

namespace zarvel {

class CZarvelCtrl : public QWidget, private StageSite {
 public:
  explicit CZarvelCtrl(QWidget* parent = nullptr);
  ~CZarvelCtrl() override;

  ControlCore& Core() { return m_core; }
  Stage& GetStage() { return m_core.GetStage(); }
  void SetEvents(ZarvelEvents* sink) { m_core.SetEvents(sink); }
  // A call through the dispatch interface.
  DispStatus Invoke(int32_t dispid, Access access, Arguments args, Variant* result = nullptr,
                    int* argError = nullptr) {
    return m_core.Invoke(dispid, access, args, result, argError);
  }
  DispStatus Invoke(int32_t dispid, Access access, std::initializer_list<Variant> args,
                    Variant* result = nullptr, int* argError = nullptr) {
    return m_core.Invoke(dispid, access, args, result, argError);
  }
  // The running frame timer's interval in ms, 0 when none runs.
  int TimerInterval() const { return m_timer.Interval(); }

  // The widget shows each stage pixel as `scale` x `scale` of its own (1 to 3): nearest
  // neighbour at whole multiples, smooth in between. Positions of the mouse come back as the
  // stage pixels under the pointer. The widget's size follows: the stage's size times the scale.
  void SetScale(double scale);
  double Scale() const { return m_scale; }
  // The stage's size in its own pixels.
  QSize StageSize() const;

  // The property page, modal; returns when it is closed.
  void ShowPropertyPage();
  // The window goes away (background no longer loaded, timer stopped, music closed) and can be
  // shown again later; the images and sprites stay.
  void DestroyWindow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // StageSite
  void ShowMessage(std::string_view text) override;
  std::string ChooseOpenFile(std::string_view filter) override;
  std::string ChooseSaveFile(std::string_view filter) override;
  void ResizeControl(int width, int height) override;
  // Updates the rectangles the stage changed, or the whole widget.
  void InvalidateControl() override;
  int DisplayBits() override { return depth(); }
  void ShowAboutBox() override;

  // Stage pixels and widget pixels: the widget pixels a stage region covers, and the stage pixels
  // a widget region covers wholly, or touches at all.
  QRegion ToWidget(const QRegion& stage) const;
  QRegion ToStageWhole(const QRegion& widget) const;
  QRect ToStageTouched(const QRect& widget) const;
  QPoint StagePoint(QPointF widget) const;
  QRect StageRect() const { return QRect(QPoint(0, 0), StageSize()); }
  // Paints the stage scaled: into the frame image at its own size, then drawn scaled.
  void PaintScaled(QPainter& painter, const QRegion& region);

  // The part of the stage (in stage pixels) it has yet to show: everything on a full redraw, else
  // its dirty rectangles; nothing before a background.
  QRegion StageChanges();

  // What a scrolling stage's buffer holds that the widget does not show.
  QRegion ChangedSinceShown();
  // Takes into the copy of what the widget shows the part of the buffer a paint showed.
  void KeepShown(const QRegion& painted);
  // Whether the copy is of a buffer of this size.
  bool ShownMatches(const CDIB& buffer) const;
  uint8_t* ShownRow(int y);

  // Dirty rectangles beyond which InvalidateControl updates the whole widget.
  static constexpr size_t kMaxRectsUpdatedApart = 256;
  // Rows compared and updated together on a scrolling stage.
  static constexpr int kBandRows = 8;

  QtFrameTimer m_timer;
  ControlCore m_core;
  ColorLookup m_colors;  // the stage's colour table in screen colours
  QImage m_scratch;      // converted rectangles, when they are painted through the painter
  double m_scale = 1;
  QImage m_frame;  // the stage at its own size, when it is shown scaled
  // What the widget shows of a scrolling stage: the colour table it was painted through, then
  // the buffer's pixels, row by row. Empty when unknown.
  static constexpr size_t kShownTableBytes = 256 * 4;
  std::vector<uint8_t> m_shown;
  int m_shownWidth = 0;
};

// Windows virtual-key code of a Qt key, 0 for keys without one.
int16_t VirtualKeyOf(int qtKey, bool keypad);
// The Shift argument of mouse and key events: 1 Shift, 2 Ctrl, 4 Alt.
int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace zarvel
