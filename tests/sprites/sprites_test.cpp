// The sprite list: creation, clones, indices, order, deletion, frames and scale.
#include <gtest/gtest.h>

#include <map>

#include "stage_fixture.h"

using namespace testing_support;

namespace {

// Each test here starts with a 120 x 80 background already loaded, so sprites can be created.
class Sprites : public StageTest {
 protected:
  void SetUp() override { ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false)); }
};

// Uses the bare fixture, with no background loaded: creation returns 0, shows the message and adds
// nothing.
TEST_F(StageTest, CreateSpriteBeforeAnyBackgroundShowsTheMessage) {
  EXPECT_EQ(stage.CreateSprite(Sheet(60, 30, 30, 30), 30, 30), 0);
  EXPECT_EQ(site.messages, std::vector<std::string>{"You must load a background first"});
  EXPECT_EQ(stage.GetSpriteTotal(), 0);
}

// Indices are 1-based positions, so deleting 2 moves the third sprite (frame width 10) to index 2
// and leaves no index 3.
TEST_F(Sprites, IndicesArePositionsThatCloseUpOnDelete) {
  const std::string sheet = Sheet(60, 30, 30, 30);
  EXPECT_EQ(stage.CreateSprite(sheet, 30, 30), 1);
  EXPECT_EQ(stage.CreateSprite(sheet, 15, 15), 2);
  EXPECT_EQ(stage.CreateSprite(sheet, 10, 10), 3);
  ASSERT_TRUE(stage.DeleteSprite(2));
  EXPECT_EQ(stage.GetSpriteTotal(), 2);
  EXPECT_EQ(stage.Sprite(2)->frameWidth, 10);
  EXPECT_FALSE(stage.DeleteSprite(3));
}

// A 100 x 60 sheet holds 100 / 30 = 3 columns and 60 / 30 = 2 rows, so 6 frames. Frame 4 is in row
// 4 / 3 = 1 and column 4 % 3 = 1, which gives the origin (30, 30).
TEST_F(Sprites, FrameGridOfAHundredBySixtyInThirties) {
  ASSERT_EQ(stage.CreateSprite(Sheet(100, 60, 30, 30), 30, 30), 1);
  zarvel::CSprite& s = *stage.Sprite(1);
  EXPECT_EQ(s.frameCount, 6);
  int sx, sy;
  s.FrameOrigin(4, sx, sy);
  EXPECT_EQ(sx, 30);
  EXPECT_EQ(sy, 30);
  EXPECT_EQ(s.frame, -1);
  EXPECT_EQ(s.scale, 100);
  // Frames 6 and -1 draw nothing; 5 draws.
  for (int frame : {6, -1, 5}) {
    ASSERT_TRUE(stage.MoveSprite(1, 10, 10, frame));
    ASSERT_TRUE(stage.UpdateStage());
    // At (10, 10), stage pixel (12, 12) is frame pixel (2, 2), which is not a hole, so frame 5
    // paints 10 + 5 = 15 there.
    EXPECT_EQ(Pixel(12, 12), frame == 5 ? 15 : BackgroundValue(12, 12)) << frame;
  }
  EXPECT_FALSE(stage.PasteSprite(1, 0, 0, 6));
}

TEST_F(Sprites, ACreatedSpriteIsHiddenAndACloneShowsFrameZero) {
  ASSERT_EQ(stage.CreateSprite(Sheet(60, 30, 30, 30), 30, 30), 1);
  ASSERT_EQ(stage.CloneSprite(1, 40, 20), 2);
  const zarvel::CSprite& clone = *stage.Sprite(2);
  EXPECT_EQ(clone.frame, 0);
  EXPECT_EQ(clone.oldX, 40);
  EXPECT_EQ(clone.cloneSource, stage.Sprite(1));
  EXPECT_TRUE(clone.SharesImageWith(*stage.Sprite(1)));
  ASSERT_TRUE(stage.UpdateStage());
  EXPECT_EQ(Pixel(1, 1), BackgroundValue(1, 1));  // the created sprite, frame -1, at 0,0
  // The clone stands at (40, 20) showing frame 0, so stage pixel (41, 21) is frame pixel (1, 1)
  // and holds 10.
  EXPECT_EQ(Pixel(41, 21), 10);                   // the clone
  // A clone of a clone names its own source and shares the same image.
  ASSERT_EQ(stage.CloneSprite(2, 0, 0), 3);
  EXPECT_EQ(stage.Sprite(3)->cloneSource, stage.Sprite(2));
  EXPECT_TRUE(stage.Sprite(3)->SharesImageWith(*stage.Sprite(1)));
  // The source's scale is not copied.
  ASSERT_TRUE(stage.ScaleSprite(2, 50));
  ASSERT_EQ(stage.CloneSprite(2, 0, 0), 4);
  EXPECT_EQ(stage.Sprite(4)->scale, 100);
  // Cloning a sprite that does not exist returns 0.
  EXPECT_EQ(stage.CloneSprite(9, 0, 0), 0);
}

// Lookups clamp index 0 and below to sprite 1, but an index above the total still fails.
TEST_F(Sprites, IndexZeroAndBelowNameTheFirstSpriteForLookups) {
  const std::string sheet = Sheet(60, 30, 30, 30);
  stage.CreateSprite(sheet, 30, 30);
  stage.CreateSprite(sheet, 30, 30);
  EXPECT_TRUE(stage.MoveSprite(0, 5, 6, 1));
  EXPECT_EQ(stage.Sprite(1)->x, 5);
  EXPECT_TRUE(stage.MoveSprite(-3, 7, 6, 1));
  EXPECT_EQ(stage.Sprite(1)->x, 7);
  EXPECT_FALSE(stage.MoveSprite(3, 0, 0, 0));
  EXPECT_EQ(stage.CloneSprite(0, 1, 1), 3);
  EXPECT_EQ(stage.Sprite(3)->cloneSource, stage.Sprite(1));
}

// Unlike lookups, deletion does not clamp: 0 and -1 are refused and no pointer changes.
TEST_F(Sprites, DeleteBelowOneIsRefusedAndTheListStaysIntact) {
  const std::string sheet = Sheet(60, 30, 30, 30);
  for (int i = 0; i < 3; ++i)
    stage.CreateSprite(sheet, 30, 30);
  const zarvel::CSprite* first = stage.Sprite(1);
  EXPECT_FALSE(stage.DeleteSprite(0));
  EXPECT_FALSE(stage.DeleteSprite(-1));
  EXPECT_EQ(stage.GetSpriteTotal(), 3);
  EXPECT_EQ(stage.Sprite(1), first);
}

// The clone has to be deleted first; afterwards the source goes and the list is empty.
TEST_F(Sprites, ASpriteWithClonesCannotBeDeletedUntilTheyAreGone) {
  stage.CreateSprite(Sheet(60, 30, 30, 30), 30, 30);
  stage.CloneSprite(1, 0, 0);
  EXPECT_FALSE(stage.DeleteSprite(1));
  EXPECT_EQ(stage.GetSpriteTotal(), 2);
  EXPECT_TRUE(stage.DeleteSprite(2));
  EXPECT_TRUE(stage.DeleteSprite(1));
  EXPECT_EQ(stage.GetSpriteTotal(), 0);
  EXPECT_FALSE(stage.DeleteSprite(1));
}

TEST_F(Sprites, ZOrderMovesASpriteToItsNewPosition) {
  struct Case {
    int count, index, zorder;
    bool result;
    const char* order;  // names of the sprites afterwards, first to last
  };
  // Each case moves sprite index to position zorder, so {4, 4, 2} takes D from the end to second
  // place, giving ADBC. A zorder or index outside 1 to count fails and leaves the order as it was.
  const Case cases[] = {
      {3, 1, 3, true, "BCA"},  {3, 3, 1, true, "CAB"},  {2, 1, 2, true, "BA"},
      {2, 2, 1, true, "BA"},   {3, 2, 2, true, "ABC"},  {3, 1, 4, false, "ABC"},
      {3, 0, 1, false, "ABC"}, {3, 1, 0, false, "ABC"}, {1, 1, 2, false, "A"},
      {4, 2, 3, true, "ACBD"}, {4, 4, 2, true, "ADBC"}, {0, 1, 1, false, ""},
  };
  const std::string sheet = Sheet(60, 30, 30, 30);
  for (const Case& c : cases) {
    // The expected orders assume that reloading the background starts each case from an empty
    // list.
    ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false));
    // Sprites are named by pointer, so the order read back through Sprite(i) shows where each one
    // ended up.
    std::map<const zarvel::CSprite*, char> names;
    for (int i = 0; i < c.count; ++i) {
      stage.CreateSprite(sheet, 30, 30);
      names[stage.Sprite(i + 1)] = static_cast<char>('A' + i);
    }
    EXPECT_EQ(stage.ZOrderSprite(c.index, c.zorder), c.result) << c.index << "->" << c.zorder;
    std::string order;
    for (int i = 1; i <= stage.GetSpriteTotal(); ++i)
      order += names[stage.Sprite(i)];
    EXPECT_EQ(order, c.order) << c.count << ": " << c.index << "->" << c.zorder;
  }
}

// The sheet holds a single 40 x 20 frame; a negative scale and a missing index are refused.
TEST_F(Sprites, ScaleRulesAndHalfSizeDrawing) {
  stage.CreateSprite(Sheet(40, 20, 40, 20), 40, 20);
  EXPECT_FALSE(stage.ScaleSprite(1, -1));
  EXPECT_FALSE(stage.ScaleSprite(2, 50));
  ASSERT_TRUE(stage.ScaleSprite(1, 50));
  ASSERT_TRUE(stage.MoveSprite(1, 10, 10, 0));
  ASSERT_TRUE(stage.UpdateStage());
  // Drawn 20 x 10 at the same top-left corner.
  EXPECT_EQ(Pixel(11, 11), 10);
  EXPECT_EQ(Pixel(29, 19), 10);
  EXPECT_EQ(Pixel(30, 11), BackgroundValue(30, 11));
  EXPECT_EQ(Pixel(11, 20), BackgroundValue(11, 20));
  // A scale of 0 is accepted and draws nothing.
  ASSERT_TRUE(stage.ScaleSprite(1, 0));
  ASSERT_TRUE(stage.UpdateStage());
  EXPECT_EQ(Pixel(11, 11), BackgroundValue(11, 11));
}

// Key 7 is read from the sheet as the transparent index. The frame's holes at (0, 0) and (15, 15)
// land on stage (20, 20) and (35, 35), while (36, 35) is ordinary frame 0 fill.
TEST_F(Sprites, TheTransparentValueIsNeverDrawnWhereverItIs) {
  stage.CreateSprite(Sheet(30, 30, 30, 30, 7), 30, 30);
  EXPECT_EQ(stage.Sprite(1)->transparentIndex, 7);
  ASSERT_TRUE(stage.MoveSprite(1, 20, 20, 0));
  ASSERT_TRUE(stage.UpdateStage());
  EXPECT_EQ(Pixel(20, 20), BackgroundValue(20, 20));  // the corner
  EXPECT_EQ(Pixel(35, 35), BackgroundValue(35, 35));  // the centre
  EXPECT_EQ(Pixel(36, 35), 10);
}

// A frame width or height of zero or less returns 0 and adds no sprite.
TEST_F(Sprites, FrameSizeOfZeroFailsAndAddsNothing) {
  const std::string sheet = Sheet(60, 30, 30, 30);
  EXPECT_EQ(stage.CreateSprite(sheet, 0, 30), 0);
  EXPECT_EQ(stage.CreateSprite(sheet, 30, 0), 0);
  EXPECT_EQ(stage.CreateSprite(sheet, -30, -30), 0);
  EXPECT_EQ(stage.GetSpriteTotal(), 0);
}

// Clones fill indices 2 to 32767; after that both cloning and creation return 0 and the total
// stays at 32767.
TEST_F(Sprites, TheListStopsAtTheLargestSixteenBitIndex) {
  ASSERT_EQ(stage.CreateSprite(Sheet(60, 30, 30, 30), 30, 30), 1);
  for (int i = 2; i <= INT16_MAX; ++i)
    ASSERT_EQ(stage.CloneSprite(1, 0, 0), i);
  EXPECT_EQ(stage.CloneSprite(1, 0, 0), 0);
  EXPECT_EQ(stage.CreateSprite(Sheet(60, 30, 30, 30), 30, 30), 0);
  EXPECT_EQ(stage.GetSpriteTotal(), INT16_MAX);
}

// A missing picture returns 0 yet still adds a sprite with no frames, so the next creation gets
// index 2, and moving, drawing, cloning and deleting that sprite still succeed.
TEST_F(Sprites, AMissingPictureStillTakesItsIndex) {
  EXPECT_EQ(stage.CreateSprite(dir.Path("missing.gif"), 30, 30), 0);
  EXPECT_EQ(stage.GetSpriteTotal(), 1);
  EXPECT_EQ(stage.Sprite(1)->frameCount, 0);
  EXPECT_EQ(stage.CreateSprite(Sheet(60, 30, 30, 30), 30, 30), 2);
  EXPECT_TRUE(stage.MoveSprite(1, 0, 0, 0));
  EXPECT_TRUE(stage.UpdateStage());
  EXPECT_EQ(stage.CloneSprite(1, 0, 0), 3);
  EXPECT_TRUE(stage.DeleteSprite(3));
  EXPECT_TRUE(stage.DeleteSprite(1));
}

// Frame 1 pasted at (50, 40) puts 11 at (52, 42) at once and sets the sprite's frame to 1.
TEST_F(Sprites, PasteChangesTheBackgroundForGood) {
  stage.CreateSprite(Sheet(60, 30, 30, 30), 30, 30);
  ASSERT_TRUE(stage.PasteSprite(1, 50, 40, 1));
  EXPECT_EQ(stage.Sprite(1)->frame, 1);
  EXPECT_EQ(Pixel(52, 42), 11);  // shown at once in the stage buffer
  ASSERT_TRUE(stage.MoveSprite(1, 0, 0, 0));
  ASSERT_TRUE(stage.UpdateStage());
  ASSERT_TRUE(stage.MoveSprite(1, 50, 40, 0));
  ASSERT_TRUE(stage.UpdateStage());
  // Hiding the sprite afterwards erases it back to the pasted picture, not the original
  // background.
  ASSERT_TRUE(stage.MoveSprite(1, 0, 0, -1));
  ASSERT_TRUE(stage.UpdateStage());
  EXPECT_EQ(Pixel(52, 42), 11);  // the pasted picture remains under where the sprite was
  EXPECT_EQ(Pixel(50, 40), BackgroundValue(50, 40));  // its transparent corner was not pasted
  // A negative frame pastes nothing but still succeeds.
  EXPECT_TRUE(stage.PasteSprite(1, 0, 0, -1));
  EXPECT_EQ(stage.Sprite(1)->frame, -1);
  EXPECT_FALSE(stage.PasteSprite(5, 0, 0, 0));
}

}  // namespace
