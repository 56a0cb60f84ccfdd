/*
 * Turns a failed guarded statement into a SkippedStatement, naming the procedure from the source
 * location's function name and the place as "file:line". The log keeps only the newest kKept
 * records but counts every failure, and both Note overloads swallow any exception so that even a
 * failure to note still raises the total.
 */
#include "game/core/guard.h"

#include <string_view>

namespace kelvane {

namespace {

// "void kelvane::Game::ChildStep()::<lambda()>" -> "Game::ChildStep".
std::string ProcedureName(std::string_view function) {
  // A space before the first '(' ends a return type, which is dropped: "void
  // kelvane::Game::ChildStep()::<lambda()>" keeps "kelvane::Game::ChildStep()::<lambda()>", and
  // the cut below leaves "kelvane::Game::ChildStep".
  if (const size_t space = function.find(' ');
      space != std::string_view::npos && space < function.find('('))
    function.remove_prefix(space + 1);
  function = function.substr(0, function.find('('));
  std::string name(function);
  for (const std::string_view scope : {"kelvane::", "{anonymous}::"})
    for (size_t at; (at = name.find(scope)) != std::string::npos;)
      name.erase(at, scope.size());
  return name;
}

// The source file from the project's root on: ".../game/sim/tick.cpp" -> "game/sim/tick.cpp".
std::string StatementPlace(const std::source_location& where) {
  std::string_view file = where.file_name();
  // rfind takes the last "game/", so a checkout path that itself contains "game/" is still cut at
  // the project's own folder.
  if (const size_t game = file.rfind("game/"); game != std::string_view::npos)
    file.remove_prefix(game);
  return std::string(file) + ":" + std::to_string(where.line());
}

}  // namespace

void FailureLog::Note(const std::source_location& where, const char* reason, long tick) noexcept {
  try {
    Keep({ProcedureName(where.function_name()), StatementPlace(where), reason, tick});
  } catch (...) {
    ++m_total;  // out of memory while noting: the count still shows the failure
  }
}

void FailureLog::Note(const char* procedure, const char* statement, const char* reason,
                      long tick) noexcept {
  try {
    Keep({procedure, statement, reason, tick});
  } catch (...) {
    ++m_total;
  }
}

void FailureLog::Keep(SkippedStatement&& skipped) {
  // The oldest record goes first, so the deque never holds more than kKept.
  if (m_recent.size() == kKept) m_recent.pop_front();
  m_recent.push_back(std::move(skipped));
  ++m_total;
}

}  // namespace kelvane
