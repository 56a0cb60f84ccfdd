// The game state's rules: depth scales, assignments to 16-bit integers, tables and start values.
#include <gtest/gtest.h>

#include "game/state/game_state.h"

using namespace kelvane;

namespace {

TEST(GameState, DepthScaleFollowsDepthWithinEachTablesRange) {
  struct Case {
    double y, low, high, expected;
  };
  // Each expected value is 0.0007 * y * y - 45 clamped into [low, high]; for example y = 400 gives
  // 112 - 45 = 67.
  const Case cases[] = {
      {36, 30, 100, 30},       // a ladder in its tool button: -44.09 clamped
      {500, 30, 100, 100},     // 130 clamped
      {327.3, 30, 100, 30},    // still at the floor
      {400, 30, 100, 67},      // 0.0007 * 160000 - 45
      {455.2, 30, 100, 100},   // from about 455.1 on
      {33 + 86, 50, 100, 50},  // an apple's home y plus mainY
      {41, 25, 150, 25},       // a helicopter at home
  };
  for (const Case& c : cases)
    EXPECT_NEAR(DepthScale(c.y, c.low, c.high), c.expected, 0.01) << c.y;
  // These fit 0.002 * y * y clamped to [10, 100]: 88 gives 15.488, 10 gives 0.2 raised to 10, and
  // 400 gives 320 cut to 100.
  EXPECT_NEAR(UfoScale(88), 15.488, 0.001);
  EXPECT_EQ(UfoScale(10), 10);
  EXPECT_EQ(UfoScale(400), 100);
}

TEST(GameState, AssigningToIntegersRoundsHalvesToEvenAndFailsOutOfRange) {
  struct Case {
    double value;
    int expected;
  };
  const Case cases[] = {{2.5, 2},  {3.5, 4},         {-2.5, -2},
                        {0.49, 0}, {32767.4, 32767}, {-32768, -32768}};
  for (const Case& c : cases)
    EXPECT_EQ(ToInteger(c.value), c.expected) << c.value;
  // 32767.5 rounds to 32768, one past the 16-bit top, so it fails though 32767.4 passes.
  EXPECT_THROW(ToInteger(32767.5), GameFailure);
  EXPECT_THROW(ToInteger(-40000), GameFailure);
  EXPECT_THROW(ToInteger(std::nan("")), GameFailure);
  // The 32-bit top still converts, while 3e9 lies past it.
  EXPECT_EQ(ToLong(2147483647.0), 2147483647);
  EXPECT_THROW(ToLong(3e9), GameFailure);
}

TEST(GameState, TablesKeepTheirEntriesWhenResizedAndRefuseOthers) {
  Table children(3);
  EXPECT_EQ(children.Count(), 3);
  // Indices run from 0 through the count itself, so index 3 is valid in a table of 3.
  children[3].x = 42;
  children.Resize(5);
  EXPECT_EQ(children[3].x, 42);
  // Growing keeps old entries and starts new ones at zero.
  EXPECT_EQ(children[5].x, 0);
  children.Resize(2);
  EXPECT_THROW(children[3], GameFailure);
  EXPECT_THROW(children[-1], GameFailure);
  EXPECT_NO_THROW(children[0]);
}

TEST(GameState, StartValuesOfTheWindow) {
  const GameState s;
  EXPECT_EQ(s.gameMode, kModeDemo);
  EXPECT_EQ(s.scrollX, 11);
  EXPECT_EQ(s.scrollMax, 2016);
  EXPECT_EQ(s.mainY, 86);
  EXPECT_EQ(s.heldChild, -1);
  EXPECT_EQ(s.newRankIndex, -9);
  EXPECT_EQ(s.holdAge, 4000);
  EXPECT_EQ(s.grabScaleHeli, 1);
  GameState t;
  EXPECT_EQ(t.SoundHandles().size(), 14u);
  *t.SoundHandles()[13] = 7;
  EXPECT_EQ(t.sndBonus, 7);
}

}  // namespace
