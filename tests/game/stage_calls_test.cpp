// The game's calls of the stage through dispatch: reals become 16-bit integers halves to even, a
// number out of range is a failed call, a refused call is only a result.
#include <gtest/gtest.h>

#include <map>

#include "game/core/stage_calls.h"
#include "stage/control/control_core.h"
#include "tests/support/fixtures.h"

using namespace kelvane;

namespace {

// The stage, with a count of the calls that reach it.
class CountingStage : public zarvel::DispatchTarget {
 public:
  using DispatchTarget::Invoke;
  zarvel::DispStatus Invoke(int32_t dispid, zarvel::Access access, zarvel::Arguments args,
                            zarvel::Variant* result, int* argError) override {
    ++calls[dispid];
    return control.Invoke(dispid, access, args, result, argError);
  }
  zarvel::ControlCore control{nullptr, nullptr};
  std::map<int32_t, int> calls;
};

class StageCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        testing_support::WriteGif(dir.Path("bg.gif"), testing_support::SolidPicture(80, 60, 3)));
    ASSERT_TRUE(
        testing_support::WriteGif(dir.Path("s.gif"), testing_support::SolidPicture(40, 20, 5)));
  }
  // A background and `count` sprites of 20 x 20, made through `calls`.
  void MakeSprites(StageCalls& calls, int count) {
    ASSERT_TRUE(calls.LoadScrollingBackground(dir.Path("bg.gif"), false, 80, 60));
    for (int i = 1; i <= count; ++i)
      ASSERT_EQ(calls.CreateSprite(dir.Path("s.gif"), 20, 20), i);
  }
  testing_support::TempDir dir;
  zarvel::ControlCore control{nullptr, nullptr};
  StageCalls stage{control};
};

// The stage calls through a stage that counts the calls reaching it.
class CountedStageCalls : public StageCallsTest {
 protected:
  int Sent(int32_t dispid) { return counted.calls[dispid]; }
  const zarvel::Stage& Shown() const { return counted.control.GetStage(); }
  CountingStage counted;
  StageCalls calls{counted};
};

TEST_F(StageCallsTest, RealsAreRoundedHalvesToEven) {
  EXPECT_FALSE(stage.UpdateStage()) << "refused before a background: a result, not a failure";
  ASSERT_TRUE(stage.LoadScrollingBackground(dir.Path("bg.gif"), false, 80, 60));
  ASSERT_EQ(stage.CreateSprite(dir.Path("s.gif"), 20.4, 19.6), 1);
  ASSERT_TRUE(stage.MoveSprite(1, 2.5, 3.5, 0.5));
  const zarvel::CSprite& s = *control.GetStage().Sprite(1);
  EXPECT_EQ(s.x, 2);
  EXPECT_EQ(s.y, 4);
  EXPECT_EQ(s.frame, 0);
  EXPECT_EQ(s.frameWidth, 20);
  EXPECT_TRUE(stage.ScaleSprite(1, 49.5));
  EXPECT_EQ(s.scale, 50);
  EXPECT_EQ(stage.GetSpriteTotal(), 1);
  EXPECT_FALSE(stage.DeleteSprite(7));
}

TEST_F(StageCallsTest, ANumberOutOfRangeFailsTheCall) {
  ASSERT_TRUE(stage.LoadScrollingBackground(dir.Path("bg.gif"), false, 80, 60));
  ASSERT_EQ(stage.CreateSprite(dir.Path("s.gif"), 20, 20), 1);
  EXPECT_THROW(stage.MoveSprite(1, 40000, 0, 0), GameFailure);
  EXPECT_THROW(stage.MoveSprite(1, 0, -32768.6, 0), GameFailure);
  EXPECT_NO_THROW(stage.MoveSprite(1, 32767.4, -32768.4, 0));
  stage.SetFps(80.4);
  EXPECT_EQ(stage.Fps(), 50);
  EXPECT_THROW(stage.SetFps(1e6), GameFailure);
}

// A move or scale the stage already has is not sent again, and two sprites that have not changed
// collide as they did; anything that makes, removes or reorders sprites starts afresh.
TEST_F(CountedStageCalls, WhatTheStageAlreadyHasIsNotSentAgain) {
  namespace id = zarvel::dispid;
  ASSERT_NO_FATAL_FAILURE(MakeSprites(calls, 2));

  for (int round = 0; round < 3; ++round) {
    EXPECT_TRUE(calls.MoveSprite(1, 10, 10, 0));
    EXPECT_TRUE(calls.ScaleSprite(1, 80));
    EXPECT_TRUE(calls.MoveSprite(2, 20, 12, 0));
    EXPECT_TRUE(calls.CollisionCheck(1, 2, false));
  }
  EXPECT_EQ(Sent(id::kMoveSprite), 2);
  EXPECT_EQ(Sent(id::kScaleSprite), 1);
  EXPECT_EQ(Sent(id::kCollisionCheck), 1);

  // One sprite moves away: the test is made again and gives the new answer.
  EXPECT_TRUE(calls.MoveSprite(2, 60, 40, 0));
  EXPECT_FALSE(calls.CollisionCheck(1, 2, false));
  EXPECT_EQ(Sent(id::kCollisionCheck), 2);
  // A rounding of the same numbers is another call: the stage is told the game's numbers.
  EXPECT_TRUE(calls.MoveSprite(2, 60.4, 40, 0));
  EXPECT_EQ(Sent(id::kMoveSprite), 4);

  // Reordered, index 1 is the other sprite: the same move is sent again and reaches it.
  ASSERT_TRUE(calls.ZOrderSprite(1, 2));
  EXPECT_TRUE(calls.MoveSprite(1, 10, 10, 0));
  EXPECT_EQ(Sent(id::kMoveSprite), 5);
  EXPECT_EQ(Shown().Sprite(1)->x, 10);
  EXPECT_EQ(Shown().Sprite(1)->y, 10);

  // A failed move is not remembered: it fails again.
  EXPECT_THROW(calls.MoveSprite(1, 40000, 0, 0), GameFailure);
  EXPECT_THROW(calls.MoveSprite(1, 40000, 0, 0), GameFailure);
  // A sprite deleted is no longer there to move.
  ASSERT_TRUE(calls.DeleteSprite(2));
  EXPECT_FALSE(calls.MoveSprite(2, 60.4, 40, 0));
}

// Held, the moves and scales of a sprite the stage has are sent once, with the last numbers,
// just before the next call that reaches the stage or at the release; a call that would fail, or
// one about a sprite not known to be there, is sent at once as without a hold.
TEST_F(CountedStageCalls, HeldMovesReachTheStageBeforeItIsNextCalled) {
  namespace id = zarvel::dispid;
  ASSERT_NO_FATAL_FAILURE(MakeSprites(calls, 3));
  ASSERT_TRUE(calls.MoveSprite(1, 0, 0, 0));
  ASSERT_TRUE(calls.MoveSprite(2, 60, 40, 0));
  const int moves = Sent(id::kMoveSprite), scales = Sent(id::kScaleSprite);

  calls.HoldMoves();
  for (int x = 1; x <= 10; ++x)
    EXPECT_TRUE(calls.MoveSprite(1, x, 2 * x, 0));
  EXPECT_TRUE(calls.ScaleSprite(1, 50));
  EXPECT_EQ(Sent(id::kMoveSprite), moves) << "held";
  EXPECT_EQ(Shown().Sprite(1)->x, 0);
  // The next call finds the sprite where it was last moved to.
  EXPECT_FALSE(calls.CollisionCheck(1, 2, false));
  EXPECT_EQ(Sent(id::kMoveSprite), moves + 1);
  EXPECT_EQ(Sent(id::kScaleSprite), scales + 1);
  EXPECT_EQ(Shown().Sprite(1)->x, 10);
  EXPECT_EQ(Shown().Sprite(1)->y, 20);
  EXPECT_EQ(Shown().Sprite(1)->scale, 50);
  // Moved onto the other sprite: the test is made again, after the move reaches the stage.
  EXPECT_TRUE(calls.MoveSprite(1, 55, 35, 0));
  EXPECT_TRUE(calls.CollisionCheck(1, 2, false));
  EXPECT_EQ(Sent(id::kMoveSprite), moves + 2);

  // Sent at once: numbers the stage refuses fail here, and sprite 3 was never moved.
  EXPECT_THROW(calls.MoveSprite(1, 40000, 0, 0), GameFailure);
  EXPECT_FALSE(calls.ScaleSprite(1, -3)) << "refused by the stage";
  EXPECT_EQ(Sent(id::kScaleSprite), scales + 2);
  EXPECT_TRUE(calls.MoveSprite(3, 5, 5, 0));
  EXPECT_EQ(Sent(id::kMoveSprite), moves + 4);

  // What is held when sprites are made is sent first; the release sends the rest.
  EXPECT_TRUE(calls.MoveSprite(2, 1, 1, 0));
  ASSERT_EQ(calls.CreateSprite(dir.Path("s.gif"), 20, 20), 4);
  EXPECT_EQ(Shown().Sprite(2)->x, 1);
  // Making sprites forgets what the stage has: the first move is sent, the next one held.
  EXPECT_TRUE(calls.MoveSprite(3, 7, 7, 0));
  EXPECT_TRUE(calls.MoveSprite(3, 8, 8, 0));
  EXPECT_EQ(Shown().Sprite(3)->x, 7);
  calls.ReleaseMoves();
  EXPECT_EQ(Shown().Sprite(3)->x, 8);
  const int released = Sent(id::kMoveSprite);
  EXPECT_TRUE(calls.MoveSprite(3, 9, 9, 0));
  EXPECT_EQ(Sent(id::kMoveSprite), released + 1) << "not held any more";
}

}  // namespace
