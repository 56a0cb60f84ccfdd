// The error guard of the game's handlers. The load handler, the reset, the frame tick and the
// stage's MouseDown handler attempt every statement: one that fails is skipped and the handler
// goes on with the next. Every other procedure ends at its first failure, and its caller's rule
// applies.
#pragma once

#include "game/state/types.h"

namespace kelvane {

// Runs one statement of a guarded handler; a failure skips the rest of it.
template <class Statement>
void Guarded(Statement&& statement) noexcept {
  try {
    statement();
  } catch (const GameFailure&) {
  }
}

}  // namespace kelvane
