/*
 * Hosts the control in a main window and handles the control's Timer and mouse events itself,
 * because the constructor registers the window as the control's event sink. Menu actions load a
 * background or sprite through the stage and report the outcome in the status label. A batch file
 * runs synchronously against the live control through m_batchHost, which reads the control's timer
 * interval and is fed a tick by each Timer event. That lets a batch's Events command count ticks
 * while its nested event loop runs.
 */
#include "stage/host/host_window.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>
#include <sstream>

#include "stage/collision/collision.h"

namespace zarvel {

namespace {
// One filter serves both backgrounds and sprite pictures.
const char* kPictures = "Pictures (*.gif *.GIF *.bmp *.BMP *.dib *.DIB);;All files (*)";
}

HostWindow::HostWindow()
    : m_control(new CZarvelCtrl),
      m_status(new QLabel),
      m_batchHost([this] { return m_control->TimerInterval(); }) {
  setWindowTitle("Zarvel test host");
  setCentralWidget(m_control);
  m_control->SetEvents(this);
  // The starting stage size matches the view size passed to LoadScrollingBackground below.
  m_control->GetStage().SetWidth(672);
  m_control->GetStage().SetHeight(550);
  statusBar()->addWidget(m_status);
  m_status->setText("Load a background to start.");

  QMenu* stage = menuBar()->addMenu("&Stage");
  stage->addAction("Load &background...", this, [this] { LoadBackground(false); });
  stage->addAction("Load &scrolling background...", this, [this] { LoadBackground(true); });
  stage->addAction("&Create sprite...", this, [this] { CreateSprite(); });
  stage->addAction("C&lone last sprite", this, [this] { CloneSprite(); });
  stage->addSeparator();
  stage->addAction("Run &batch file...", this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, "Run batch file");
    if (!path.isEmpty()) RunBatchFile(path);
  });
  stage->addSeparator();
  stage->addAction("&Quit", this, &QWidget::close);
  QMenu* control = menuBar()->addMenu("&Control");
  control->addAction("&Properties...", this, [this] { m_control->ShowPropertyPage(); });
  control->addAction("&About...", this, [this] { m_control->Core().AboutBox(); });
}

void HostWindow::LoadBackground(bool scrolling) {
  const QString path = QFileDialog::getOpenFileName(this, "Background", QString(), kPictures);
  if (path.isEmpty()) return;
  Stage& stage = m_control->GetStage();
  const bool ok = scrolling ? stage.LoadScrollingBackground(path.toStdString(), true, 672, 550)
                            : stage.LoadBackground(path.toStdString(), true);
  // The stage is redrawn and updated even after a failed load. The status label checks
  // BackgroundLoaded as well as the call's return value.
  stage.DrawFullStage();
  stage.UpdateStage();
  m_status->setText(ok && stage.BackgroundLoaded() ? "Background loaded." : "Failed to load.");
}

void HostWindow::CreateSprite() {
  const QString path = QFileDialog::getOpenFileName(this, "Sprite picture", QString(), kPictures);
  if (path.isEmpty()) return;
  bool ok = false;
  const QString size = QInputDialog::getText(
      this, "Frame size", "Frame width x height:", QLineEdit::Normal, "45x73", &ok);
  // "45x73" splits into "45" and "73". A text that is not a number makes toInt return 0, which is
  // passed to CreateSprite as is.
  const QStringList wh = size.split('x');
  if (!ok || wh.size() != 2) return;
  Stage& stage = m_control->GetStage();
  const int index = stage.CreateSprite(path.toStdString(), static_cast<int16_t>(wh[0].toInt()),
                                       static_cast<int16_t>(wh[1].toInt()));
  // Only a positive index is moved to (20, 20) and remembered for cloning.
  if (index > 0) {
    stage.MoveSprite(static_cast<int16_t>(index), 20, 20, 0);
    m_lastCreated = index;
  }
  m_status->setText(QString("CreateSprite gave %1.").arg(index));
}

void HostWindow::CloneSprite() {
  // Cloning needs a sprite created earlier in this session.
  if (m_lastCreated == 0) return;
  const int index = m_control->GetStage().CloneSprite(static_cast<int16_t>(m_lastCreated), 60, 60);
  m_status->setText(QString("CloneSprite gave %1.").arg(index));
}

void HostWindow::RunBatchFile(const QString& path) {
  LineReader lines;
  std::string reason;
  if (!lines.Open(path.toStdString(), reason)) {
    m_status->setText("Cannot read " + path + ": " + QString::fromStdString(reason));
    return;
  }
  // The output is collected in memory and shown only after the whole batch has run. The view
  // deletes itself when closed and opens beside the main window.
  std::ostringstream out;
  BatchRunner runner(out, m_control->Core(), &m_batchHost);
  runner.Run(lines);
  auto* view = new QPlainTextEdit(QString::fromStdString(out.str()));
  view->setReadOnly(true);
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowTitle("Batch output: " + path);
  view->resize(360, height());
  view->move(frameGeometry().right() + 8, frameGeometry().top());
  view->show();
  m_status->setText("Ran " + path);
}

void HostWindow::Timer() {
  // The tick is counted before the stage updates, so a batch's Events command sees Timer events
  // that arrive during its nested event loop.
  m_batchHost.TimerEvent();
  m_control->GetStage().UpdateStage();
}

void HostWindow::MouseDown(int16_t button, int16_t, int32_t x, int32_t y) {
  // Only the left button starts a drag. The offset from the pointer to the sprite's position keeps
  // the sprite from jumping to the pointer: a click at (30, 40) on a sprite at (20, 20) gives an
  // offset of (10, 20).
  if (button != kLeftButton) return;
  Stage& stage = m_control->GetStage();
  m_dragged = HitTest(stage, static_cast<int16_t>(x), static_cast<int16_t>(y));
  if (CSprite* s = m_dragged ? stage.Sprite(m_dragged) : nullptr) {
    m_dragX = x - s->x;
    m_dragY = y - s->y;
  }
}

void HostWindow::MouseMove(int16_t, int16_t, int32_t x, int32_t y) {
  Stage& stage = m_control->GetStage();
  // While dragging, the sprite keeps its current frame and the status line is left unchanged.
  // Without a drag, the hit test result is shown instead.
  if (CSprite* s = m_dragged ? stage.Sprite(m_dragged) : nullptr) {
    stage.MoveSprite(static_cast<int16_t>(m_dragged), static_cast<int16_t>(x - m_dragX),
                     static_cast<int16_t>(y - m_dragY), static_cast<int16_t>(s->frame));
    return;
  }
  const int hit = HitTest(stage, static_cast<int16_t>(x), static_cast<int16_t>(y));
  m_status->setText(QString("(%1, %2)  HitTest: %3").arg(x).arg(y).arg(hit));
}

void HostWindow::MouseUp(int16_t, int16_t, int32_t, int32_t) {
  // Any button's release ends the drag.
  m_dragged = 0;
}

}  // namespace zarvel
