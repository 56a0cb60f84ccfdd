// The game's calls of the stage through dispatch: reals become 16-bit integers halves to even, a
// number out of range is a failed call, a refused call is only a result.
#include <gtest/gtest.h>

#include "game/core/stage_calls.h"
#include "stage/control/control_core.h"
#include "tests/support/fixtures.h"

using namespace kelvane;

namespace {

class StageCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        testing_support::WriteGif(dir.Path("bg.gif"), testing_support::SolidPicture(80, 60, 3)));
    ASSERT_TRUE(
        testing_support::WriteGif(dir.Path("s.gif"), testing_support::SolidPicture(40, 20, 5)));
  }
  testing_support::TempDir dir;
  zarvel::ControlCore control{nullptr, nullptr};
  StageCalls stage{control};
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

}  // namespace
