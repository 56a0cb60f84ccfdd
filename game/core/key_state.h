// The keyboard as the key poll reads it: a key counts while it is down, and once more after it
// was pressed since the last query, so that a tap between two polls is not lost.
#pragma once

#include <set>

namespace kelvane {

class KeyState {
 public:
  void Press(int key) {
    m_down.insert(key);
    m_pressed.insert(key);
  }
  void Release(int key) { m_down.erase(key); }
  // Every key let go, as when the keys are no longer ours to see.
  void ReleaseAll() { m_down.clear(); }
  // Whether the key is down now or was pressed since the last query of it.
  bool Query(int key) {
    const bool pressed = m_pressed.erase(key) > 0;
    return pressed || m_down.count(key) > 0;
  }

 private:
  std::set<int> m_down;
  std::set<int> m_pressed;
};

}  // namespace kelvane
