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
};

}  // namespace kelvane_test
