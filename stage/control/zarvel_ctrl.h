// CZarvelCtrl: the stage as a Qt widget. It paints the stage buffer, raises the control's events
// from the widget's mouse, keyboard and timer, and shows the control's message boxes, file
// dialogs, About box and property page.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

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
  DispStatus Invoke(int32_t dispid, Access access, const std::vector<Variant>& args,
                    Variant* result = nullptr, int* argError = nullptr) {
    return m_core.Invoke(dispid, access, args, result, argError);
  }
  // The running frame timer's interval in ms, 0 when none runs.
  int TimerInterval() const { return m_timer.Interval(); }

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
  void InvalidateControl() override { update(); }
  int DisplayBits() override { return depth(); }
  void ShowAboutBox() override;

  QtFrameTimer m_timer;
  ControlCore m_core;
  QImage m_frame;  // the stage buffer in screen colours, converted as painted
};

// Windows virtual-key code of a Qt key, 0 for keys without one.
int16_t VirtualKeyOf(int qtKey, bool keypad);
// The Shift argument of mouse and key events: 1 Shift, 2 Ctrl, 4 Alt.
int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace zarvel
