// Climbing ladders with the real tick, in a tiny world with a floor and a cliff: a child walks
// into the foot of a ladder leaning on the cliff, climbs at the speeds of its own depth scale,
// steps off at the top onto the plateau and walks on; two ladders joined end to end carry it
// through, and a gap between them lets it fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/headless/headless_game.h"
#include "tests/game/tiny_world.h"

using namespace kelvane;
using kelvane_test::Area;
using kelvane_test::TinyWorld;

namespace {

// A rectangle given in stage pixels, as the landscape area under it once the tick placed it.
Area OnStage(int left, int top, int right, int bottom) {
  return {left - kelvane_test::kLandscapeLeft, top - kelvane_test::kLandscapeTop,
          right - kelvane_test::kLandscapeLeft, bottom - kelvane_test::kLandscapeTop};
}

// The floor: open ground from stage row 355 down. A child standing on it at the foot of a ladder
// at y 320 has its feet near row 367 and its scale near 36; above y 327 every scale is 30.
constexpr int kFloorTop = 355;
// The face of a cliff is a wall in the ground-line mask down to this row, a few rows above the
// feet of a child on the floor, so that it walks there on open ground.
constexpr int kFaceBottom = 362;

// A cliff between stage columns left and right: a plateau of open ground whose brink is at stage
// row `brink`, and below it a face of wall and ground down to the floor. A child climbing along
// the face touches an edge; on top it stands on open ground again.
TinyWorld CliffWorld(int left, int right, int brink) {
  return {{OnStage(0, kFloorTop, 2600, 549), OnStage(left, 110, right, kFloorTop)},
          {OnStage(left, brink, right, kFaceBottom)}};
}

// What the tick left of child 1.
struct Snapshot {
  Single x, y, scale, vx, fallSpeed;
  Integer ladderState, frameFirst, floorY, contact, status;
  Single FootY() const { return y + 0.7f * scale; }
};

class LadderClimb : public kelvane_test::TinyWorldGame {
 protected:
  // Ladder i stands at (x, y); the tick gives it the scale of that depth.
  void PutLadder(int i, float x, float y) {
    G().ladders[i].x = x;
    G().ladders[i].y = y;
  }

  // Child 1 walking on open ground with its foot point at (fx, fy), at the scale of its depth,
  // drifting towards the viewer, its shadow placed under it as the last tick would have left it.
  void PutWalking(float fx, float fy, bool right) {
    Entity& c = Child();
    float y = fy;
    for (int k = 0; k < 50; ++k)  // the depth whose scale puts the feet at fy
      y = fy - 0.7f * DepthScale(y, 30, 100);
    c.y = y;
    c.scale = DepthScale(y, 30, 100);
    c.x = fx - 0.43f * c.scale;
    c.vx = (right ? 0.02f : -0.02f) * c.scale;
    c.vy = 0.01f * c.scale;
    const Integer strip = right ? kStripWalkRight : kStripWalkLeft;
    c.frameFirst = strip;
    c.frameLast = static_cast<Integer>(strip + 15);
    c.frame = static_cast<Integer>(strip + 2);
    c.contact = kContactGround;
    c.fallSpeed = 0;
    c.floorY = c.ladderFootY = c.ladderState = 0;
    c.hazard = kHazardNone;
    Entity& shadow = G().shadows[1];
    G().stage.ScaleSprite(shadow.sprite, c.scale);
    G().stage.MoveSprite(shadow.sprite, c.x + 0.1 * c.scale, c.y + 0.65 * c.scale, 0);
  }

  // Runs the tick n times, or until `done` holds, and returns what each tick left, the state
  // before the first tick first.
  template <class Done>
  std::vector<Snapshot> Follow(int n, Done done) {
    std::vector<Snapshot> trace{Take()};
    for (int t = 0; t < n && !done(trace); ++t) {
      run->Tick();
      trace.push_back(Take());
    }
    return trace;
  }

  Snapshot Take() {
    const Entity& c = Child();
    return {c.x,           c.y,          c.scale,  c.vx,      c.fallSpeed,
            c.ladderState, c.frameFirst, c.floorY, c.contact, c.status};
  }
};

// The first tick after `from` at which the child has the ladder state; -1 for none.
int FirstWith(const std::vector<Snapshot>& trace, Integer state, size_t from = 0) {
  for (size_t t = from; t < trace.size(); ++t)
    if (trace[t].ladderState == state) return static_cast<int>(t);
  return -1;
}

TEST_F(LadderClimb, AChildWalksIntoTheFootClimbsAndStepsOffOntoThePlateau) {
  struct Case {
    const char* what;
    int ladder;   // 1..6 face left, 7..12 right
    float footX;  // where the walking child's feet start
    bool walksRight;
    int cliffLeft, cliffRight;
    Integer climbing, steppingOff, walkStrip;
    Single climbVx;  // per tick, times the child's scale
  };
  // The ladder stands at (300, 320), where its scale is 30; its foot level is 364, its top 320.
  // The child walks in from the open side and boards a few pixels into the foot band.
  const Case cases[] = {
      {"a left-facing ladder, walking right", 1, 303.7f, true, 290, 650, 11, 12, kStripWalkRight,
       0.017f},
      {"a right-facing ladder, walking left", 7, 342.7f, false, 100, 345, 21, 22, kStripWalkLeft,
       -0.016f},
  };
  constexpr float kLadderX = 300, kLadderY = 320;
  constexpr int kBrink = 326;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(CliffWorld(c.cliffLeft, c.cliffRight, kBrink));
    PutLadder(c.ladder, kLadderX, kLadderY);
    PutWalking(c.footX, kLadderY + 1.55f * 30, c.walksRight);
    // Until the child has walked on for 10 ticks after leaving the ladder.
    const auto walkedOn = [&](const std::vector<Snapshot>& trace) {
      const int off = FirstWith(trace, c.steppingOff);
      return off >= 0 && trace.size() > static_cast<size_t>(off) + 10 &&
             FirstWith(trace, 0, off) >= 0 &&
             trace.size() > static_cast<size_t>(FirstWith(trace, 0, off)) + 10;
    };
    const std::vector<Snapshot> trace = Follow(200, walkedOn);

    const int boarded = FirstWith(trace, c.climbing);
    ASSERT_GE(boarded, 0) << "never boarded";
    EXPECT_LE(boarded, 10) << "boarded as it reached the foot band";
    EXPECT_EQ(trace[boarded].floorY, 364) << "bound to the ladder's foot level";

    // Every tick that starts in the climbing state moves the child by the climbing speeds of its
    // own scale, which the tick takes from its depth first: 36 at the foot, 30 near the top.
    int climbingTicks = 0;
    bool largerThanTheLadder = false;
    for (size_t t = 1; t < trace.size(); ++t) {
      if (trace[t - 1].ladderState != c.climbing) continue;
      ++climbingTicks;
      const Single s = trace[t].scale;
      largerThanTheLadder |= s > 33;
      const Single dx = trace[t].x - trace[t - 1].x, dy = trace[t].y - trace[t - 1].y;
      if (std::abs(dx - c.climbVx * s) > 1e-3f || std::abs(dy + 0.025f * s) > 1e-3f) {
        ADD_FAILURE() << "tick " << t << " at scale " << s << " moved by (" << dx << ", " << dy
                      << ")";
        break;
      }
    }
    EXPECT_GE(climbingTicks, 40) << "climbed about 45 pixels at 0.75 to 0.9 a tick";
    EXPECT_TRUE(largerThanTheLadder) << "a climb that starts at the child's own scale";

    const int off = FirstWith(trace, c.steppingOff);
    ASSERT_GT(off, boarded) << "never stepped off at the top";
    EXPECT_EQ(trace[off].frameFirst, c.walkStrip);
    EXPECT_NEAR(trace[off].FootY(), kLadderY, 3) << "at the top of the ladder";
    EXPECT_EQ(trace[off].floorY, 0) << "on open ground the foot level is let go";

    const int walking = FirstWith(trace, 0, off);
    ASSERT_GT(walking, off);
    ASSERT_GE(trace.size(), static_cast<size_t>(walking) + 10);
    for (int t = walking; t < walking + 10; ++t) {
      const Snapshot& s = trace[t];
      EXPECT_EQ(s.contact, kContactGround) << "on the plateau, tick " << t;
      EXPECT_EQ(s.fallSpeed, 0) << "tick " << t;
      EXPECT_EQ(s.status, kStatusInPlay);
      EXPECT_LT(s.FootY(), kBrink) << "above the face, tick " << t;
      // A child may turn round at random on open ground; up to then it walks on.
      if (s.frameFirst == kStripTurnLeft || s.frameFirst == kStripTurnRight) break;
      EXPECT_EQ(s.frameFirst, c.walkStrip) << "tick " << t;
      EXPECT_EQ(s.x > trace[t - 1].x, c.walksRight) << "walks on, tick " << t;
    }
  }
}

// Two left-facing ladders, the upper one standing where the child's feet leave the lower one.
// When the foot band of the upper overlaps the top band of the lower, the child climbs on to the
// plateau above the upper. With a gap it steps off the top of the lower one into the face of the
// cliff, still bound to the lower foot level, and falls back towards it.
TEST_F(LadderClimb, JoinedLaddersCarryAChildThroughAndAGapLetsItFall) {
  struct Case {
    const char* what;
    float upperY;      // the lower ladder stands at (300, 320): top 320, top band 317..326
    int lower, upper;  // the tick takes the ladders in their order
    bool through;
  };
  const Case cases[] = {
      {"joined: the upper foot band 317..326", 275, 1, 2, true},
      // Where the upper one is taken first, its higher foot level keeps the lower one's top from
      // stepping the child off.
      {"joined, the upper ladder taken first", 275, 2, 1, true},
      {"a gap: the upper foot band 302..311", 260, 1, 2, false},
  };
  constexpr float kLowerY = 320;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(CliffWorld(290, 650, static_cast<int>(c.upperY) + 6));
    PutLadder(c.lower, 300, kLowerY);
    PutLadder(c.upper, 323, c.upperY);
    PutWalking(303.7f, kLowerY + 1.55f * 30, true);
    // Until it has stood still in depth on open ground for 10 ticks, or is out of play.
    const auto settled = [](const std::vector<Snapshot>& trace) {
      if (trace.back().status != kStatusInPlay) return true;
      if (trace.size() < 12) return false;
      for (size_t t = trace.size() - 10; t < trace.size(); ++t)
        if (trace[t].ladderState != 0 || trace[t].fallSpeed != 0) return false;
      return true;
    };
    const std::vector<Snapshot> trace = Follow(300, settled);
    Single highest = 1000, lowestAfterTop = 0;
    bool pastTop = false, fell = false;
    for (const Snapshot& s : trace) {
      if (s.status != kStatusInPlay) break;
      highest = std::min(highest, s.FootY());
      pastTop |= s.ladderState == 12 && s.FootY() < kLowerY + 3;
      if (pastTop) lowestAfterTop = std::max(lowestAfterTop, s.FootY());
      fell |= s.frameFirst == kStripFall && s.fallSpeed > 0;
    }
    if (c.through) {
      EXPECT_NEAR(highest, c.upperY, 3) << "up to the top of the upper ladder";
      EXPECT_NEAR(trace.back().FootY(), c.upperY, 4) << "standing on the plateau";
      EXPECT_EQ(trace.back().status, kStatusInPlay);
      EXPECT_FALSE(fell);
    } else {
      EXPECT_GT(highest, kLowerY - 4) << "never above the lower ladder's top";
      EXPECT_TRUE(pastTop) << "stepped off at the lower ladder's top";
      EXPECT_TRUE(fell);
      EXPECT_GT(lowestAfterTop, kLowerY + 30) << "down the face towards the foot level 364";
      // The landing after a fall of the ladder's height, at scale 30, is too fast to survive.
      EXPECT_EQ(trace.back().status, kStatusLeaving);
    }
  }
}

}  // namespace
