// A game on the built pictures with three children, not yet started: the tests of play start it
// and tick it as far as they need.
#pragma once

#include <gtest/gtest.h>

#include "game/headless/headless_game.h"

namespace kelvane_test {

class ShippedGame : public ::testing::Test {
 protected:
  kelvane::HeadlessGame run{KELVANE_BUILD_DATA, 3};
  kelvane::Game& game = run.GetGame();
  kelvane::FormModel& form = run.Form();

  // Moves the frame clock on so that the next tick, while the game runs, reads `ms` of game time,
  // and runs that tick: minutes of game time in a few ticks.
  void TickAt(kelvane::Long ms) {
    const kelvane::Long frame = 1000 / game.speed;
    const int64_t now = int64_t{run.Platform().GetTickCount()} - game.startTick - game.pausedMs;
    run.Platform().Advance(static_cast<uint32_t>(ms - now - frame));
    run.Tick();
    ASSERT_EQ(game.elapsedMs, ms);
  }
};

}  // namespace kelvane_test
