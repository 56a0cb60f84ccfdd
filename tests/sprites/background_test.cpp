// Backgrounds: loading, keeping sprites, scrolling limits, sizes, the frame timer and 8-bit
// displays.
#include <gtest/gtest.h>

#include "stage_fixture.h"

using namespace testing_support;

namespace {

// A picture that cannot be read gives no background: both loads answer FALSE, and the stage
// keeps its size.
TEST_F(StageTest, ABackgroundThatCannotBeLoadedAnswersFalse) {
  ASSERT_TRUE(WriteFile(dir.Path("text.gif"), {'n', 'o', 't', ' ', 'a', ' ', 'G', 'I', 'F'}));
  for (const std::string& name : {dir.Path("missing.gif"), dir.Path("text.gif"), dir.Path("")}) {
    EXPECT_FALSE(stage.LoadBackground(name, false)) << name;
    EXPECT_FALSE(stage.LoadScrollingBackground(name, false, 672, 550)) << name;
    EXPECT_FALSE(stage.BackgroundLoaded()) << name;
    EXPECT_EQ(stage.GetWidth(), 400) << name;
  }
}

TEST_F(StageTest, LoadingSetsTheStageSizeAndTheMode) {
  ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false));
  EXPECT_EQ(stage.GetWidth(), 120);
  EXPECT_EQ(stage.GetHeight(), 80);
  EXPECT_FALSE(stage.Scrolling());
  EXPECT_EQ(site.resizes.back(), std::make_pair(120, 80));  // AutoSize is on
  ASSERT_TRUE(stage.LoadScrollingBackground(Background(300, 200), false, 100, 0));
  EXPECT_TRUE(stage.Scrolling());
  EXPECT_EQ(stage.GetWidth(), 100);
  EXPECT_EQ(stage.GetHeight(), 200);
  // The stage buffer keeps the size of the first load.
  EXPECT_EQ(stage.StageBuffer()->GetWidth(), 120);
  stage.SetAutoSize(false);
  site.resizes.clear();
  ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false));
  EXPECT_TRUE(site.resizes.empty());
}

TEST_F(StageTest, KeepSpritesDecidesWhetherTheListSurvivesALoad) {
  ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false));
  const std::string sheet = Sheet(60, 30, 30, 30);
  stage.CreateSprite(sheet, 30, 30);
  stage.CloneSprite(1, 5, 5);
  ASSERT_TRUE(stage.LoadScrollingBackground(Background(300, 80), true, 120, 80));
  EXPECT_EQ(stage.GetSpriteTotal(), 2);
  EXPECT_EQ(stage.Sprite(2)->x, 5);
  ASSERT_TRUE(stage.LoadScrollingBackground(Background(300, 80), false, 120, 80));
  EXPECT_EQ(stage.GetSpriteTotal(), 0);
}

TEST_F(StageTest, MoveBackgroundKeepsTheViewInsideTheImage) {
  ASSERT_TRUE(stage.LoadBackground(Background(120, 80), false));
  EXPECT_FALSE(stage.MoveBackground(10, 10));  // a fixed background does not scroll
  ASSERT_TRUE(stage.LoadScrollingBackground(Background(2688, 60), false, 672, 50));
  struct Case {
    int x, y, expectX, expectY;
  };
  const Case cases[] = {{2015, 9, 2015, 9}, {2016, 10, 2015, 9}, {0, 0, 2015, 9},
                        {-5, -5, 2015, 9},  {100, 1, 100, 1},    {1, 0, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_TRUE(stage.MoveBackground(c.x, c.y));
    EXPECT_EQ(stage.BackgroundOffsetX(), c.expectX) << c.x;
    EXPECT_EQ(stage.BackgroundOffsetY(), c.expectY) << c.y;
  }
  // Only a new load puts the offset back to 0.
  ASSERT_TRUE(stage.LoadScrollingBackground(Background(2688, 60), true, 672, 50));
  EXPECT_EQ(stage.BackgroundOffsetX(), 0);
}

TEST_F(StageTest, FpsRulesAndTheFrameTimer) {
  EXPECT_EQ(stage.GetFps(), 50);
  EXPECT_EQ(timer.running, 0u) << "no timer before a background or an Fps write";
  ASSERT_TRUE(stage.LoadBackground(Background(40, 30), false));
  EXPECT_EQ(timer.interval, 20);
  ASSERT_TRUE(stage.LoadBackground(Background(40, 30), false));
  EXPECT_EQ(timer.starts, 1) << "a running timer is not started again";
  struct Case {
    int16_t write;
    int16_t readBack;
    int interval;  // of the running timer, 0 for none
  };
  const Case cases[] = {{80, 50, 20}, {30, 30, 33},  {7, 7, 142},  {1, 1, 1000},
                        {0, 0, 0},    {10, 10, 100}, {-5, -5, 100}};
  for (const Case& c : cases) {
    stage.SetFps(c.write);
    EXPECT_EQ(stage.GetFps(), c.readBack) << c.write;
    EXPECT_EQ(timer.interval, c.interval) << c.write;
    EXPECT_EQ(stage.TimerId() != 0, c.interval != 0) << c.write;
  }
  stage.WindowDestroyed();
  EXPECT_EQ(timer.running, 0u);
  EXPECT_EQ(stage.TimerId(), 0u);
}

TEST_F(StageTest, WidthAndHeightResizeTheControl) {
  stage.SetWidth(672);
  EXPECT_EQ(site.resizes.back(), std::make_pair(672, 300));
  stage.SetHeight(550);
  EXPECT_EQ(site.resizes.back(), std::make_pair(672, 550));
  EXPECT_EQ(stage.GetWidth(), 672);
  EXPECT_TRUE(stage.GetAutoSize());
}

TEST_F(StageTest, ABackgroundTooLargeForAStageSizeIsRefused) {
  EXPECT_FALSE(stage.LoadBackground(Background(40000, 1), false));
  EXPECT_FALSE(stage.BackgroundLoaded());
  EXPECT_TRUE(stage.LoadScrollingBackground(Background(40000, 1), false, 672, 1));
}

// On an 8-bit display every image is re-indexed to the background's identity palette.
TEST_F(StageTest, PaletteDisplayReindexesImagesOncePerSharedImage) {
  EmulatedPaletteScreen screen;
  site.displayBits = 8;
  site.screen = &screen;
  ASSERT_TRUE(stage.LoadBackground(Background(40, 30), false));
  ASSERT_EQ(stage.StagePalette().entries.size(), 256u);
  // The background's value v now stands at system index 10 + v.
  EXPECT_EQ(Pixel(0, 0), 10 + BackgroundValue(0, 0));
  ASSERT_EQ(stage.CreateSprite(Sheet(20, 10, 20, 10, 7), 20, 10), 1);
  EXPECT_EQ(stage.Sprite(1)->transparentIndex, 10 + 7);
  ASSERT_EQ(stage.CloneSprite(1, 0, 0), 2);
  // Reloading with kept sprites re-indexes the shared image once; the pixels keep their colours.
  const zarvel::CSprite& s = *stage.Sprite(1);
  const int before = *s.PixelAddress(1, 1);
  ASSERT_TRUE(stage.LoadBackground(Background(40, 30, "bg2.gif"), true));
  EXPECT_EQ(*s.PixelAddress(1, 1), before);
  EXPECT_EQ(stage.Sprite(2)->transparentIndex, 10 + 7);
  // Without a palette screen the palette step fails the load.
  site.screen = nullptr;
  EXPECT_FALSE(stage.LoadScrollingBackground(Background(40, 30), true, 40, 30));
}

}  // namespace
