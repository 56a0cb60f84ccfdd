// Ladders: their scale, the climbing rules of one child against one ladder, and the speeds of the
// climbing states. Every length is a multiple of the object's depth scale: a child's feet must
// pass through a ladder's zones, and two ladders join only where their zones line up.
#include <algorithm>
#include <cstdlib>

#include "game/core/game.h"
#include "game/state/tool_bar.h"

namespace kelvane {

namespace {

// Climbing states: up a left-facing ladder, off its top to the right, down it; the same for a
// right-facing one; and the nudges near a top or a foot.
constexpr Integer kUpLeftLadder = 11, kOffTopRight = 12, kDownLeftLadder = 13;
constexpr Integer kUpRightLadder = 21, kOffTopLeft = 22, kDownRightLadder = 23;
constexpr Integer kNudgeTop = 88, kNudgeFoot = 99;

}  // namespace

// Before each call of the climbing rules the ladder's scale follows its depth.
void Game::LadderScale() {
  Entity& ladder = ladders[iLadder];
  ladder.scale = std::clamp(0.0007f * ladder.y * ladder.y - 45, 30.0f, 100.0f);
}

// The climbing rules for the current child and ladder: boarding at the foot, climbing, the top,
// coming down onto the top, and the stage's bottom edge. The last assignment of the state stands.
void Game::左右はしご() {
  Entity& c = children[iChild];
  Entity& l = ladders[iLadder];
  const Single H = static_cast<Single>(StageHeight());
  const Single xc = c.x, yc = c.y, sc = c.scale;
  const Single xl = l.x, yl = l.y, sl = l.scale;
  const Single fx = xc + 0.43f * sc, fy = yc + 0.7f * sc;  // the child's foot point
  const Single footLevel = yl + 1.46f * sl;

  const auto bindFootLevel = [&] { c.floorY = ToInteger(footLevel); };
  const auto setCycle = [&](Integer first) {
    if (c.frameFirst != first) SetStrip(c, first);
  };
  const auto startClimbing = [&](Integer first) {
    if (c.frameFirst != first && c.vy < 0 && yc <= H - 79) {
      setCycle(first);
      if (c.gatherTarget < 11) c.gatherTarget = 0;  // forgets a flag, not a helicopter
    }
  };
  const auto hazardCheck = [&] {
    if (fy < c.floorY && c.contact == kContactEdge && c.vy < 0) c.hazard = kHazardOverLadder;
    if (c.hazard < kHazardOverLadder) c.hazard = kHazardNone;
  };
  const auto hazardRelease = [&] {
    if (c.hazard == kHazardOverLadder && c.contact > kContactEdge) {
      c.floorY = 0;
      c.hazard = kHazardNone;
    } else if (c.hazard == kHazardOverLadder) {
      c.hazard = kHazardNone;
    }
  };
  const auto bottomRescue = [&] {
    c.floorY = static_cast<Integer>(H);
    if (c.gatherTarget < 11) c.gatherTarget = 0;
  };

  const bool mayClimb = yc > 0 && iChild != heldChild && c.home == 0 &&
                        (c.ladderFootY == 0 || c.ladderFootY >= footLevel);
  if (mayClimb && l.frame == kLadderFacingLeft) {
    // The slanting strip of a ladder that rises to the right; each test's divisor is positive
    // once the tests before it hold.
    const bool inStrip = fx > xl - 0.1f * sl && fy > yl &&
                         (yl + 1.8f * sl - fy) / (fx - (xl - 0.1f * sl)) < 1.8f / 1.31f &&
                         fx < xl + 1.46f * sl && fy < yl + 1.8f * sl &&
                         (fy - yl) / (xl + 1.46f * sl - fx) < 1.8f / (1.46f - 0.5f);
    if (inStrip) {
      const bool inFootBand = c.floorY == 0 ? fx > xl + 0.2f * sl && fx < xl + 0.85f * sl
                                            : fx > xl + 0.21f * sl && fx < xl + 0.76f * sl;
      if (fy > yl + 1.4f * sl && fy < yl + 1.7f * sl && inFootBand) {
        c.ladderFootY = ToInteger(footLevel);
        if (xc < xl && c.vy < 0) {
          c.ladderState = kNudgeFoot;
        } else if (xc > xl + 0.04f * sl && c.vy < 0) {
          c.ladderState = -kNudgeFoot;
        } else {
          if (c.floorY < footLevel) bindFootLevel();
          if (c.vy <= 0 || c.vx > 0) c.ladderState = kUpLeftLadder;
          startClimbing(kStripClimbLeftLadder);
        }
      }
      hazardCheck();
      if (c.floorY != 0 && fy <= yl + 1.4f * sl && c.frameFirst == kStripClimbLeftLadder) {
        c.ladderState = kUpLeftLadder;
      } else if (c.floorY != 0 && fy <= yl + 1.7f * sl && c.frameFirst == kStripDescendLeftLadder &&
                 c.vy >= 0) {
        c.ladderState = kDownLeftLadder;
        if (c.contact > 1) bindFootLevel();
        setCycle(kStripDescendLeftLadder);
      }
      if (fy > yl - 0.1f * sl && fy < yl + 0.2f * sl && c.ladderFootY <= footLevel &&
          c.frameFirst != kStripDescendRightLadder && c.frameFirst != kStripHang) {
        if (c.vx > 0 && fy < yl + 0.07f * sl) {
          c.ladderState = kOffTopRight;
          setCycle(kStripWalkRight);
          hazardRelease();
        } else if (c.vx < 0 && xc < xl + 0.88f * sl && fy < footLevel) {
          c.ladderState = kDownLeftLadder;
          if (c.floorY == 0) bindFootLevel();
          setCycle(kStripDescendLeftLadder);
        } else if (c.vx < 0) {
          c.ladderState = kOffTopLeft;
        }
      }
      if (fy > yl && fy < yl + 0.3f * sl && c.vy > 0) {
        if (xc < xl + 0.7f * sl) {
          c.ladderState = kNudgeTop;
        } else if (xc > xl + 0.75f * sl) {
          c.ladderState = -kNudgeTop;
        } else {
          c.ladderState = kDownLeftLadder;
          if (c.floorY == 0) bindFootLevel();
          setCycle(kStripDescendLeftLadder);
        }
      }
      if (yc > H - 79) {
        c.ladderState = kUpLeftLadder;
        setCycle(kStripClimbLeftLadder);
        bottomRescue();
      }
    }
  } else if (mayClimb && l.frame == kLadderFacingRight) {
    // The strip of a ladder that rises to the left, tested with the child's x.
    const bool inStrip = xc < xl + 1.29f * sl && fy > yl &&
                         (yl + 1.8f * sl - fy) / (xl + 1.29f * sl - xc) < 1.8f / 1.29f &&
                         xc > xl - 0.28f * sl && fy < yl + 1.8f * sl &&
                         (fy - yl) / (xc - (xl - 0.28f * sl)) < 1.8f / (0.77f + 0.28f);
    if (inStrip) {
      const bool inFootBand = c.floorY == 0 ? xc > xl + 0.3f * sl && xc < xl + 0.83f * sl
                                            : xc > xl - 0.2f * sl && xc < xl + 0.95f * sl;
      if (fy > yl + 1.4f * sl && fy < yl + 1.7f * sl && inFootBand) {
        c.ladderFootY = ToInteger(footLevel);
        if (xc < xl + 0.7f * sl && c.vy < 0) {
          c.ladderState = kNudgeFoot;
        } else if (xc > xl + 0.74f * sl && c.vy < 0) {
          c.ladderState = -kNudgeFoot;
        } else {
          if (c.floorY < footLevel) bindFootLevel();
          if (c.vy <= 0 || c.vx < 0) c.ladderState = kUpRightLadder;
          startClimbing(kStripClimbRightLadder);
        }
      }
      hazardCheck();
      if (c.floorY != 0 && fy <= yl + 1.4f * sl && c.frameFirst == kStripClimbRightLadder) {
        c.ladderState = kUpRightLadder;
      } else if (c.floorY != 0 && fy <= yl + 1.7f * sl &&
                 c.frameFirst == kStripDescendRightLadder && c.vy >= 0) {
        c.ladderState = kDownRightLadder;
        if (c.contact > 1) bindFootLevel();
        setCycle(kStripDescendRightLadder);
      }
      if (fy > yl - 0.1f * sl && fy < yl + 0.2f * sl && c.ladderFootY <= footLevel &&
          c.frameFirst != kStripDescendLeftLadder && c.frameFirst != kStripHang) {
        if (c.vx < 0 && fy < yl + 0.07f * sl) {
          c.ladderState = kOffTopLeft;
          setCycle(kStripWalkLeft);
          hazardRelease();
        } else if (c.vx > 0 && xc > xl - 0.1f * sl && fy < footLevel) {
          c.ladderState = kDownRightLadder;
          if (c.floorY == 0) bindFootLevel();
          setCycle(kStripDescendRightLadder);
        } else if (c.vx > 0) {
          c.ladderState = kOffTopRight;
        }
      }
      if (fy > yl && fy < yl + 0.3f * sl && c.vy > 0) {
        if (xc < xl + 0.02f * sl) {
          c.ladderState = kNudgeTop;
        } else if (xc > xl + 0.07f * sl) {
          c.ladderState = -kNudgeTop;
        } else {
          c.ladderState = kDownRightLadder;
          if (c.floorY == 0) bindFootLevel();
          setCycle(kStripDescendRightLadder);
        }
      }
      if (yc > H - 79) {
        c.ladderState = kUpRightLadder;
        setCycle(kStripClimbRightLadder);
        bottomRescue();
      }
    }
  }

  if (c.ladderState == 0 && c.ladderFootY == 0 && c.floorY == 0 && c.hazard == kHazardOverLadder)
    c.hazard = kHazardNone;
  // The ladders left on an empty button are shown used up and can no longer be taken.
  const bool held = iLadder == heldLadder;
  if (stockLadderL == 0 && xl == toolbar::kLeftLadderHome.x && yl == toolbar::kLeftLadderHome.y &&
      !held)
    l.frame = kLadderLeftUsedUp;
  if (stockLadderR == 0 && xl == toolbar::kRightLadderHome.x && yl == toolbar::kRightLadderHome.y &&
      !held)
    l.frame = kLadderRightUsedUp;
  stage.MoveSprite(l.sprite, xl, yl, l.frame);
  stage.ScaleSprite(l.sprite, sl);
}

// A child on a ladder moves by its climbing state, in multiples of its scale.
void Game::LadderSpeeds() {
  Entity& c = children[iChild];
  const Single s = c.scale;
  switch (c.ladderState) {
    case kUpLeftLadder:
      c.vx = 0.017f * s;
      c.vy = -0.025f * s;
      break;
    case kOffTopRight:
      c.vx = 0.014f * s;
      c.vy = 0;
      break;
    case kDownLeftLadder:
    case kDownRightLadder: {
      const Single side = c.ladderState == kDownLeftLadder ? -1.0f : 1.0f;
      if (s > 30) {
        c.vx = side * 1.2f;
        c.vy = 1.6f;
      } else {
        c.vx = side * 0.00055f * s * s;
        c.vy = 0.032f * s;
      }
      break;
    }
    case kUpRightLadder:
      c.vx = -0.016f * s;
      c.vy = -0.025f * s;
      break;
    case kOffTopLeft:
      c.vx = -0.014f * s;
      c.vy = 0;
      break;
    case kNudgeTop:
    case -kNudgeTop:
    case kNudgeFoot:
    case -kNudgeFoot: {
      const Single side = c.ladderState > 0 ? 1.0f : -1.0f;
      c.vx = side * 0.014f * s;
      c.vy = (std::abs(c.ladderState) == kNudgeTop ? 0.001f : -0.001f) * s;
      c.fallSpeed = 0;
      break;
    }
    default:
      break;
  }
}

}  // namespace kelvane
