// The window's own keys, beside the game's: they act on the window, not on the game's rules.
// The full stop steps a paused game by one frame. A key that types text into the edit field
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
}

}  // namespace kelvane
