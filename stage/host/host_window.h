// The test host's window: the control in the middle, a menu to load a background, create and
// clone sprites, open the property page and the About box and run a batch file; sprites can be
// dragged with the mouse and the status bar shows the sprite under the pointer.
#pragma once

#include <QMainWindow>

#include "stage/control/zarvel_ctrl.h"
#include "stage/host/qt_batch_host.h"

class QLabel;

namespace zarvel {

class HostWindow : public QMainWindow, private ZarvelEvents {
 public:
  HostWindow();
  CZarvelCtrl& Control() { return *m_control; }
  // Runs a batch file against the live control and shows its output.
  void RunBatchFile(const QString& path);

 private:
  void Timer() override;
  void MouseDown(int16_t button, int16_t shift, int32_t x, int32_t y) override;
  void MouseMove(int16_t button, int16_t shift, int32_t x, int32_t y) override;
  void MouseUp(int16_t button, int16_t shift, int32_t x, int32_t y) override;

  void LoadBackground(bool scrolling);
  void CreateSprite();
  void CloneSprite();

  CZarvelCtrl* m_control;
  QLabel* m_status;
  QtBatchHost m_batchHost;
  int m_dragged = 0;  // sprite being dragged, 0 for none
  int m_dragX = 0, m_dragY = 0;
  int m_lastCreated = 0;
};

}  // namespace zarvel
