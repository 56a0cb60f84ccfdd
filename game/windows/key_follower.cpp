/*
 * Registers itself as a filter on the whole application when built and removes itself when
 * destroyed, so the KeyState it holds sees key presses and releases aimed at any widget. Each
 * event is only observed: the filter passes it on unchanged.
 */
#include "game/windows/key_follower.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "stage/control/zarvel_ctrl.h"

namespace kelvane {

KeyFollower::KeyFollower(KeyState& keys) : m_keys(keys) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

KeyFollower::~KeyFollower() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KeyFollower::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = zarvel::VirtualKeyOf(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0);
    // Keys that map to 0 are ignored, and auto-repeats are dropped, so a held key counts as one
    // press.
    if (code != 0 && !key->isAutoRepeat()) {
      if (type == QEvent::KeyPress)
        m_keys.Press(code);
      else
        m_keys.Release(code);
    }
  } else if (type == QEvent::ApplicationDeactivate) {
    // A release made while another program has the focus never arrives, so every key is let go
    // here.
    m_keys.ReleaseAll();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kelvane
