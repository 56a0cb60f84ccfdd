// The platform seam of headless runs: clock, keys, answers, and repeatable random numbers.
#include <gtest/gtest.h>

#include <set>

#include "game/core/headless_platform.h"

using namespace kelvane;

namespace {

TEST(RandomSource, UniformInUnitIntervalAndRepeatable) {
  RandomSource a(7), b(7), c(8);
  double sum = 0;
  std::set<double> seen;
  for (int i = 0; i < 20000; ++i) {
    const double v = a.Next();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    EXPECT_EQ(v, b.Next());
    sum += v;
    seen.insert(v);
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
  EXPECT_EQ(seen.size(), 20000u);
  // Both generators seeded with 7 must agree on every one of the 20000 draws, each in [0, 1),
  // averaging within 0.01 of 0.5 with no value repeated, so the set holds all 20000; seed 8 must
  // already differ on its first draw.
  EXPECT_NE(RandomSource(7).Next(), c.Next());
}

TEST(HeadlessPlatform, AFixedSeedSurvivesReseedingFromTheClock) {
  HeadlessPlatform one, two;
  one.FixSeed(1);
  two.FixSeed(1);
  // Only the second clock moves, by 12345, before reseeding, so equal draws show the fixed seed
  // outweighs the clock.
  two.Advance(12345);
  one.Randomize();
  two.Randomize();
  EXPECT_EQ(one.Random(), two.Random());
  HeadlessPlatform free1, free2;
  // The two unseeded platforms differ only by 99 on the clock, and that alone must change the
  // draw.
  free2.Advance(99);
  free1.Randomize();
  free2.Randomize();
  EXPECT_NE(free1.Random(), free2.Random()) << "without a seed the clock decides";
}

TEST(HeadlessPlatform, KeysAreDownOrPressedSinceTheLastQuery) {
  HeadlessPlatform p;
  EXPECT_FALSE(p.GetAsyncKeyState(37));
  p.SetKey(37, true);
  EXPECT_TRUE(p.GetAsyncKeyState(37));
  EXPECT_TRUE(p.GetAsyncKeyState(37)) << "still held";
  p.SetKey(37, false);
  EXPECT_FALSE(p.GetAsyncKeyState(37));
  p.SetKey(90, true);
  p.SetKey(90, false);
  // Key 90 went down and up with no poll between: the first poll still reports it, the next does
  // not.
  EXPECT_TRUE(p.GetAsyncKeyState(90)) << "a press between two polls is not lost";
  EXPECT_FALSE(p.GetAsyncKeyState(90));
}

TEST(HeadlessPlatform, MessageBoxesTakeQueuedAnswersThenNoOrOk) {
  HeadlessPlatform p;
  p.QueueAnswer(MessageAnswer::Yes);
  EXPECT_EQ(p.MessageBox("again?", "Kelvane", MessageButtons::YesNo), MessageAnswer::Yes);
  // The single queued Yes is used up, so a Yes/No box falls back to No and an Ok box to Ok.
  EXPECT_EQ(p.MessageBox("again?", "Kelvane", MessageButtons::YesNo), MessageAnswer::No);
  EXPECT_EQ(p.MessageBox("done", "Kelvane", MessageButtons::Ok), MessageAnswer::Ok);
  ASSERT_EQ(p.MessagesShown().size(), 3u);
  EXPECT_EQ(p.MessagesShown()[0].text, "again?");
  // The clock starts at 0 and moves only by Advance.
  EXPECT_EQ(p.GetTickCount(), 0u);
  p.Advance(20);
  EXPECT_EQ(p.GetTickCount(), 20u);
}

}  // namespace
