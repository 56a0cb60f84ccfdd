// The landscape's ground model, felt the way the game feels it: a child's shadow, scaled to the
// child's depth, tested pixel by pixel against the landscape picture and the ground-line mask on
// the stage, at the landscape's place on the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/generator/contract.h"
#include "assets/generator/gif_file.h"
#include "assets/generator/pictures.h"
#include "game/state/world_layout.h"
#include "stage/collision/collision.h"
#include "stage/sprites/stage.h"
#include "tests/support/fixtures.h"

using namespace kelvane::assets;

namespace {

// The landscape's top on the stage, shaken by its resting shake of 1.
constexpr int kMainY = kelvane::layout::kLandscapeTop + 1;
using kelvane::layout::kLandscapeHeight;
using kelvane::layout::kLandscapeWidth;
using kelvane::layout::kRiver;
using kelvane::layout::kSea;

class Ground : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new testing_support::TempDir;
    for (const char* file : {"BGhiru22.gif", "Mainpic54.gif", "Mainline.gif", "shadow22.gif",
                             "river12.gif", "sea14.gif", "goal5.gif"}) {
      std::string error;
      ASSERT_TRUE(WriteGif(s_dir->Path(file), Drawers().at(file)(*FindContract(file)), &error))
          << error;
    }
  }
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(m_stage.LoadScrollingBackground(s_dir->Path("BGhiru22.gif"), false, 672, 550));
    m_line = Place("Mainline.gif", kLandscapeWidth, kLandscapeHeight, 0, kMainY);
    m_picture = Place("Mainpic54.gif", kLandscapeWidth, kLandscapeHeight, 0, kMainY);
    m_river = Place("river12.gif", 321, 198, kRiver.x, kMainY + kRiver.y);
    m_sea = Place("sea14.gif", 731, 134, kSea.x, kMainY + kSea.y);
    m_shadow = m_stage.CreateSprite(s_dir->Path("shadow22.gif"), 25, 10);
    ASSERT_GT(m_shadow, 0);
  }

  int16_t Place(const char* file, int w, int h, int x, int y) {
    const int16_t index =
        m_stage.CreateSprite(s_dir->Path(file), static_cast<int16_t>(w), static_cast<int16_t>(h));
    EXPECT_GT(index, 0) << file;
    m_stage.MoveSprite(index, static_cast<int16_t>(x), static_cast<int16_t>(y), 0);
    return index;
  }

  // Puts the shadow where a child at stage (x, y) has it, scrolled `scroll` pixels along the
  // landscape, and answers the child's contact: 0 air, 1 line, 2 edge or wall, 3 open ground.
  int Contact(float x, float y, int scroll = 0, int frame = 3) {
    const float s = std::clamp(0.0007f * y * y - 45.0f, 30.0f, 100.0f);
    for (int16_t i : {m_line, m_picture, m_river, m_sea}) {
      const zarvel::CSprite& sprite = *m_stage.Sprite(i);
      m_stage.MoveSprite(i, static_cast<int16_t>(sprite.x + m_scroll - scroll),
                         static_cast<int16_t>(sprite.y), 0);
    }
    m_scroll = scroll;
    m_stage.MoveSprite(m_shadow, static_cast<int16_t>(std::lround(x + 0.1f * s)),
                       static_cast<int16_t>(std::lround(y + 0.65f * s)),
                       static_cast<int16_t>(frame));
    m_stage.ScaleSprite(m_shadow, static_cast<int16_t>(std::lround(s)));
    const bool line = zarvel::CollisionCheck(m_stage, m_shadow, m_line, true);
    const bool picture = zarvel::CollisionCheck(m_stage, m_shadow, m_picture, true);
    return line && picture ? 2 : line ? 1 : picture ? 3 : 0;
  }
  bool Touches(int16_t hazard) { return zarvel::CollisionCheck(m_stage, m_shadow, hazard, true); }

  static testing_support::TempDir* s_dir;
  zarvel::Stage m_stage;
  int16_t m_line = 0, m_picture = 0, m_river = 0, m_sea = 0, m_shadow = 0;
  int m_scroll = 0;
};

testing_support::TempDir* Ground::s_dir = nullptr;

TEST_F(Ground, ChildrenStartOnOpenGround) {
  // The corners and the middle of both starting areas: the high path and the low field. (A
  // child at the low field's left edge stands just outside the view; the game holds it there.)
  for (const kelvane::layout::Area& area :
       {kelvane::layout::kHighPathStart, kelvane::layout::kLowFieldStart})
    for (float fx : {0.0f, 0.5f, 1.0f})
      for (float fy : {0.0f, 0.5f, 1.0f}) {
        const float x = std::max(0.0f, area.x + fx * area.width), y = area.y + fy * area.height;
        EXPECT_EQ(Contact(x, y), 3) << x << "," << y;
      }
}

TEST_F(Ground, EdgesTurnChildrenAndDropsLetThemFall) {
  struct Case {
    float x, y;
    int scroll;
    int contact;
    const char* where;
  };
  const Case cases[] = {
      {60, 113, 0, 2, "the back lip of the high path"},
      {60, 150, 0, 2, "the front lip of the high path"},
      {200, 135, 0, 0, "past the end of the high path: a drop"},
      {60, 200, 0, 0, "in the air in front of the cliff"},
      {100, 302, 0, 2, "the far edge of the low field"},
      {400, 186, 0, 1, "a branch of the first apple tree"},
      {600, 320, 0, 3, "the meadow before the sea"},
      {300, 328, 700, 3, "the beach"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Contact(c.x, c.y, c.scroll), c.contact) << c.where;
}

TEST_F(Ground, ChildrenAtTheFrontOfTheStageStillStand) {
  // A child walking towards the viewer goes down to y 481 before its place is held; its shadow
  // then overlaps the landscape's last two rows only, in every frame of its animation, and must
  // still stand, or it would drop out of the landscape.
  for (int frame = 0; frame < 16; ++frame) {
    EXPECT_EQ(Contact(600, 481, 0, frame), 3) << "frame " << frame;
    EXPECT_EQ(Contact(40, 481, 0, frame), 3) << "frame " << frame;
  }
}

TEST_F(Ground, TheWaterCatchesChildren) {
  Contact(300, 420);
  EXPECT_TRUE(Touches(m_river)) << "wading into the river";
  Contact(100, 420);
  EXPECT_FALSE(Touches(m_river)) << "on the field beside it";
  Contact(400, 420, 700);
  EXPECT_TRUE(Touches(m_sea)) << "walking into the sea";
}

}  // namespace
