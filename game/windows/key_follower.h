// The keyboard as the whole application sees it, followed into a key state: every key event,
// wherever the focus is, as the system's key state would be. Auto-repeats change nothing, and a
// key let go while another program has the keyboard counts as let go.
#pragma once

#include <QObject>

#include "game/core/key_state.h"

namespace kelvane {

class KeyFollower : public QObject {
 public:
  // Follows the application's key events into `keys` for as long as the follower lives.
  explicit KeyFollower(KeyState& keys);
  ~KeyFollower() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyState& m_keys;
};

}  // namespace kelvane
