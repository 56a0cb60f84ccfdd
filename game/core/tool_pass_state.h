// The helicopter and flag passes run once for every child and ladder, so for one child they run
// twelve times over, with little or nothing changed in between. Passes that changed nothing,
// run again on the same state, change nothing again: this keeps a copy of all that the passes
// read and write, so that such a repeat can be recognised and left out. It compares bytes, so it
// errs only towards running a pass: a value that is the same in other bytes counts as changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvane {

class Game;

class ToolPassState {
 public:
  // Copies the state as it is now.
  void Take(const Game& game);
  // Whether the state is byte for byte as it was when last taken.
  bool Unchanged(const Game& game) const;

 private:
  std::vector<std::byte> m_bytes;
};

}  // namespace kelvane
