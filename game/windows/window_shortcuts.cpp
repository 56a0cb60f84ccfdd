// The window's own keys, beside the game's: they act on the window, not on the game's rules.
// The full stop steps a paused game by one frame; F11 toggles full screen; F12 keeps a picture of
// the window; Ctrl with +, - and 0 scale the window. A key that types text into the edit field
// with the focus types there instead (an edit field takes its keys before shortcuts).
#include <QShortcut>

#include "game/windows/game_window.h"

namespace kelvane {

void GameWindow::MakeShortcuts() {
  const auto shortcut = [this](QKeySequence keys, auto action) {
    auto* made = new QShortcut(keys, this);
    made->setContext(Qt::WindowShortcut);
    QObject::connect(made, &QShortcut::activated, this, action);
    QObject::connect(made, &QShortcut::activatedAmbiguously, this, action);
  };
  shortcut(QKeySequence(Qt::Key_Period), [this] { StepFrame(); });
  shortcut(QKeySequence(Qt::Key_F11), [this] { SetFullScreen(!FullScreen()); });
  shortcut(QKeySequence(Qt::Key_F12), [this] { SaveScreenshot(); });
  // Ctrl and + is Ctrl, Shift and = on many keyboards: both are taken, and the keypad's.
  QList<QKeySequence> bigger = QKeySequence::keyBindings(QKeySequence::ZoomIn);
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
    if (!bigger.contains(keys)) bigger << keys;
  for (const QKeySequence& keys : bigger)
    shortcut(keys, [this] { Zoom(1); });
  shortcut(QKeySequence(QKeySequence::ZoomOut), [this] { Zoom(-1); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { Zoom(0); });
}

}  // namespace kelvane
