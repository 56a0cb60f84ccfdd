// Composing frames: erase before draw, dirty rectangles, and the painting rule.
#include <gtest/gtest.h>

#include "stage/image/paint_target.h"
#include "stage_fixture.h"

using namespace testing_support;
using zarvel::Rect;

namespace {

// Records what a paint sends to the window.
class RecordingTarget : public zarvel::PaintTarget {
 public:
  // Each draw must copy the stage buffer to the same place in the window, so only the source
  // rectangle is recorded. The tests compare these rectangles with the bounds or with the dirty
  // rectangles.
  void DrawImage(const zarvel::CDIB&, int srcX, int srcY, int w, int h, int dstX,
                 int dstY) override {
    EXPECT_EQ(srcX, dstX);
    EXPECT_EQ(srcY, dstY);
    draws.push_back({srcX, srcY, w, h});
  }
  // Only white fills pass. r + g + b reaches 3 * 255 only when all three are 255.
  void FillRect(const Rect& rect, uint8_t r, uint8_t g, uint8_t b) override {
    EXPECT_EQ(r + g + b, 3 * 255);
    fills.push_back(rect);
  }
  std::vector<Rect> draws;
  std::vector<Rect> fills;
};

// Sprite 1 moves onto the place sprite 2 leaves. If each sprite were erased and then drawn in
// turn, sprite 2's erase at 40,0 would come after sprite 1's draw there. The check at 45,5 would
// then find background instead of the sprite's value.
TEST_F(StageTest, UpdateStageErasesEverySpriteBeforeDrawingAny) {
  ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false));
  const std::string sheet = Sheet(20, 20, 20, 20);
  // CreateSprite answers index 1, and the clone placed at 40,0 answers 2.
  ASSERT_EQ(stage.CloneSprite(stage.CreateSprite(sheet, 20, 20), 40, 0), 2);
  ASSERT_TRUE(stage.MoveSprite(1, 0, 0, 0));
  ASSERT_TRUE(stage.UpdateStage());
  // The first sprite moves onto the second's old place; the second moves on.
  ASSERT_TRUE(stage.MoveSprite(1, 40, 0, 0));
  ASSERT_TRUE(stage.MoveSprite(2, 80, 0, 0));
  ASSERT_TRUE(stage.UpdateStage());
  EXPECT_EQ(Pixel(45, 5), 10) << "the second sprite's erase wiped the first one's new image";
  EXPECT_EQ(Pixel(85, 5), 10);
  EXPECT_EQ(Pixel(5, 5), BackgroundValue(5, 5));
}

// The erase rectangle sits at 0,0 because a new sprite's old place starts there. The draw
// rectangle is at 30,40. One UpdateStage gives exactly one invalidation.
TEST_F(StageTest, FixedBackgroundRecordsEraseAndDrawRectangles) {
  ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false));
  stage.CreateSprite(Sheet(20, 10, 20, 10), 20, 10);
  stage.MoveSprite(1, 30, 40, 0);
  ASSERT_TRUE(stage.UpdateStage());
  EXPECT_EQ(stage.DirtyRects(), (std::vector<Rect>{{0, 0, 20, 10}, {30, 40, 20, 10}}));
  EXPECT_EQ(site.invalidations, 1);
}

// At 200 % the 20 x 10 frame covers 40 x 20, so 35,15 is drawn only through scaling. After the
// move, the erase must cover the old scaled size and not just the frame.
TEST_F(StageTest, ASpriteDrawnLargerThanItsFrameLeavesNoTrail) {
  ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false));
  stage.CreateSprite(Sheet(20, 10, 20, 10), 20, 10);
  stage.ScaleSprite(1, 200);
  stage.MoveSprite(1, 0, 0, 0);
  ASSERT_TRUE(stage.UpdateStage());
  EXPECT_EQ(Pixel(35, 15), 10);
  stage.MoveSprite(1, 60, 50, 0);
  ASSERT_TRUE(stage.UpdateStage());
  EXPECT_EQ(Pixel(35, 15), BackgroundValue(35, 15));
}

TEST_F(StageTest, ScrollingBackgroundShowsTheViewAtTheOffset) {
  ASSERT_TRUE(stage.LoadScrollingBackground(Background(200, 100), false, 80, 60));
  ASSERT_TRUE(stage.MoveBackground(33, 12));
  ASSERT_TRUE(stage.UpdateStage());
  EXPECT_EQ(Pixel(0, 0), BackgroundValue(33, 12));
  EXPECT_EQ(Pixel(79, 59), BackgroundValue(33 + 79, 12 + 59));
}

// The buffer takes the 100 x 80 view size from this first load. The part past the 40 x 30 image
// keeps 0.
TEST_F(StageTest, AStageLargerThanTheBackgroundShowsWhatThereIs) {
  ASSERT_TRUE(stage.LoadScrollingBackground(Background(40, 30), false, 100, 80));
  EXPECT_EQ(stage.StageBuffer()->GetWidth(), 100);
  ASSERT_TRUE(stage.UpdateStage());
  EXPECT_EQ(Pixel(39, 29), BackgroundValue(39, 29));
  EXPECT_EQ(Pixel(99, 79), 0);
}

TEST_F(StageTest, PaintingFollowsTheBackgroundMode) {
  RecordingTarget target;
  const Rect bounds{0, 0, 120, 80};
  // No background: white, and the dirty list is kept.
  stage.Paint(target, bounds, {5, 5, 10, 10});
  EXPECT_EQ(target.fills, std::vector<Rect>{bounds});
  EXPECT_EQ(stage.DirtyRects().size(), 1u);

  // The first paint after construction shows the whole buffer; later ones the dirty rectangles.
  ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false));
  stage.CreateSprite(Sheet(20, 10, 20, 10), 20, 10);
  stage.MoveSprite(1, 30, 40, 0);
  stage.UpdateStage();
  // Resets both recorded lists before the next paint.
  target = {};
  stage.Paint(target, bounds, {});
  EXPECT_EQ(target.draws, std::vector<Rect>{bounds});
  EXPECT_TRUE(stage.DirtyRects().empty());
  stage.UpdateStage();
  target = {};
  stage.Paint(target, bounds, {1, 2, 3, 4});
  // The second UpdateStage erases and redraws the unmoved sprite, adding its rectangle twice. The
  // paint's own update rectangle follows them.
  EXPECT_EQ(target.draws, (std::vector<Rect>{{30, 40, 20, 10}, {30, 40, 20, 10}, {1, 2, 3, 4}}));
  // A requested full redraw overrides the dirty list for the next paint only.
  ASSERT_TRUE(stage.DrawFullStage());
  EXPECT_TRUE(stage.FullRedrawPending());
  target = {};
  stage.Paint(target, bounds, {});
  EXPECT_EQ(target.draws, std::vector<Rect>{bounds});

  // Scrolling: always the whole buffer.
  ASSERT_TRUE(stage.LoadScrollingBackground(Background(200, 80), true, 120, 80));
  stage.UpdateStage();
  target = {};
  stage.Paint(target, bounds, {});
  EXPECT_EQ(target.draws, std::vector<Rect>{bounds});
}

TEST_F(StageTest, WithoutPaintsTheDirtyListTurnsIntoOneFullRedraw) {
  ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false));
  RecordingTarget target;
  // This first paint uses up the whole-buffer paint that follows construction, so later updates
  // collect dirty rectangles.
  stage.Paint(target, {0, 0, 120, 80}, {});
  stage.CreateSprite(Sheet(20, 10, 20, 10), 20, 10);
  for (int i = 0; i < 5000; ++i)
    stage.UpdateStage();
  // With no paint to empty the list, it stays within kMaxDirtyRects and falls back to a pending
  // full redraw.
  EXPECT_LE(stage.DirtyRects().size(), zarvel::Stage::kMaxDirtyRects);
  EXPECT_TRUE(stage.FullRedrawPending());
}

// Deleting restores the background under the sprite at once and records its rectangle. It leaves
// the window to be invalidated by a later step.
TEST_F(StageTest, DeleteErasesTheSpriteFromTheStageBuffer) {
  ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false));
  stage.CreateSprite(Sheet(20, 10, 20, 10), 20, 10);
  stage.MoveSprite(1, 30, 40, 0);
  stage.UpdateStage();
  EXPECT_EQ(Pixel(35, 45), 10);
  const int invalidations = site.invalidations;
  ASSERT_TRUE(stage.DeleteSprite(1));
  EXPECT_EQ(Pixel(35, 45), BackgroundValue(35, 45));
  EXPECT_EQ(stage.DirtyRects().back(), (Rect{30, 40, 20, 10}));
  EXPECT_EQ(site.invalidations, invalidations);
}

// Before a background, composing, pasting and scrolling fail. Once the window is gone, composing
// and creating fail too, but the sprite list and MoveSprite still work.
TEST_F(StageTest, NothingComposesBeforeABackgroundOrAfterTheWindowIsGone) {
  EXPECT_FALSE(stage.UpdateStage());
  EXPECT_FALSE(stage.PasteSprite(1, 0, 0, 0));
  EXPECT_FALSE(stage.MoveBackground(5, 5));
  ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false));
  ASSERT_EQ(stage.CreateSprite(Sheet(20, 10, 20, 10), 20, 10), 1);
  stage.WindowDestroyed();
  EXPECT_FALSE(stage.UpdateStage());
  EXPECT_FALSE(stage.PasteSprite(1, 0, 0, 0));
  EXPECT_EQ(stage.CreateSprite(Sheet(20, 10, 20, 10), 20, 10), 0);
  EXPECT_EQ(stage.GetSpriteTotal(), 1);  // sprites and images stay
  EXPECT_TRUE(stage.MoveSprite(1, 1, 1, 0));
}

}  // namespace
