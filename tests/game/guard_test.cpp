// The guard of the game's handlers: a failing statement is skipped and noted with its place,
// reason and tick; any exception counts; the log keeps the last hundred and counts them all.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/guard.h"

using namespace kelvane;

namespace {

// Five guarded statements at tick 7, where the first, third and fourth throw and the other two
// bump ran, so the log should hold three entries in throw order.
struct Handler {
  FailureLog log;
  int ran = 0;
  void Statements() {
    RunGuarded(
        log, 7, [&] { throw GameFailure("overflow"); }, std::source_location::current());
    RunGuarded(
        log, 7, [&] { ++ran; }, std::source_location::current());
    RunGuarded(
        log, 7, [&] { throw std::out_of_range("vector"); }, std::source_location::current());
    RunGuarded(
        log, 7, [&] { throw 42; }, std::source_location::current());
    RunGuarded(
        log, 7, [&] { ++ran; }, std::source_location::current());
  }
};

TEST(Guard, SkipsAFailingStatementNotesItAndGoesOn) {
  Handler h;
  h.Statements();
  EXPECT_EQ(h.ran, 2) << "the statements after a failure still run";
  ASSERT_EQ(h.log.Total(), 3u);
  const SkippedStatement& first = h.log.Recent().front();
  EXPECT_EQ(first.procedure, "Handler::Statements");
  // rfind at position 0 is a prefix check: the place must start with the file path, followed by
  // the line.
  EXPECT_EQ(first.statement.rfind("game/guard_test.cpp:", 0), 0u)
      << "the place is the statement's file and line: " << first.statement;
  EXPECT_EQ(first.reason, "overflow");
  EXPECT_EQ(first.tick, 7);
  EXPECT_EQ(h.log.Recent()[1].reason, "vector") << "any standard exception is a failure";
  // The thrown int is no standard exception, so it gets the generic reason.
  EXPECT_EQ(h.log.Recent()[2].reason, "an unknown failure");
}

TEST(Guard, KeepsTheLastHundredAndCountsThemAll) {
  FailureLog log;
  for (long tick = 1; tick <= 250; ++tick)
    RunGuarded(
        log, tick, [] { throw GameFailure("index out of range"); },
        std::source_location::current());
  EXPECT_EQ(log.Total(), 250u);
  ASSERT_EQ(log.Recent().size(), FailureLog::kKept);
  // With 250 failures and kKept entries kept, the oldest kept is tick 250 - 100 + 1 = 151, so
  // earlier ones were dropped while Total still counts them.
  EXPECT_EQ(log.Recent().front().tick, 151);
  EXPECT_EQ(log.Recent().back().tick, 250);
}

}  // namespace
