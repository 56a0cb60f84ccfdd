// The error guard of the game's handlers. The load handler, the reset, the frame tick and the
// stage's MouseDown handler attempt every statement: one that fails is skipped and the handler
// goes on with the next. Every other procedure ends at its first failure, and its caller's rule
// applies.
//
// A skipped statement is not forgotten: the guard notes where it was (the procedure and the
// statement's place in the source), why it failed and in which tick, in a bounded log that the
// headless dump writes. Any exception counts as a failure; nothing inside a guard ends the
// program.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <source_location>
#include <string>

#include "game/state/types.h"

namespace kelvane {

struct SkippedStatement {
  std::string procedure;  // "Game::Form_Load"
  std::string statement;  // "game/core/startup.cpp:42"
  std::string reason;     // "overflow", "index out of range", ...
  long tick = 0;          // 0 before the first tick
};

// The last kKept skipped statements, and how many were skipped in all.
class FailureLog {
 public:
  static constexpr size_t kKept = 100;

  void Note(const std::source_location& where, const char* reason, long tick) noexcept;
  void Note(const char* procedure, const char* statement, const char* reason, long tick) noexcept;
  const std::deque<SkippedStatement>& Recent() const { return m_recent; }
  uint64_t Total() const { return m_total; }

 private:
  void Keep(SkippedStatement&& skipped);

  std::deque<SkippedStatement> m_recent;
  uint64_t m_total = 0;
};

// Runs one statement of a guarded handler; a failure skips the rest of it and is noted.
template <class Statement>
void RunGuarded(FailureLog& log, long tick, Statement&& statement,
                const std::source_location& where) noexcept {
  try {
    statement();
  } catch (const std::exception& e) {
    log.Note(where, e.what(), tick);
  } catch (...) {
    log.Note(where, "an unknown failure", tick);
  }
}

}  // namespace kelvane
