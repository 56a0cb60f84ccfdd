// The gathering flags: a flag held or planted on the ground calls every free child to it, and
// the children line up to the left of its pole, the nearest first. A flag back on its button
// lets its children go.
#include <algorithm>

#include "game/core/game.h"
#include "game/state/tool_bar.h"

namespace kelvane {

namespace {

// The flag's waving frames, and the frame of a flag waiting on an empty button.
constexpr Integer kFlagFrames = 8, kFlagUsedUp = 8;

}  // namespace

// The flag pass, once per child and ladder: every flag follows its depth, waves once a tick,
// is drawn, learns whether it stands on the ground, and binds and gathers the current child.
void Game::FlagPass() {
  for (iFlag = 1; iFlag <= flagCount; iFlag = static_cast<Integer>(iFlag + 1)) {
    Guarded([&] { DrawFlag(flags[iFlag]); });
    Guarded([&] { GatherAtFlag(); });
  }
}

void Game::DrawFlag(Entity& flag) {
  flag.scale = std::clamp(0.0007f * flag.y * flag.y - 45, 30.0f, 100.0f);
  if (iChild == childCount && iLadder == ladderCount)
    flag.frame = static_cast<Integer>((flag.frame + 1) % kFlagFrames);
  if (stockFlag == 0 && flag.x == toolbar::kFlagHome.x && flag.y == toolbar::kFlagHome.y)
    flag.frame = kFlagUsedUp;
  stage.MoveSprite(flag.sprite, flag.x, flag.y, flag.frame);
  stage.ScaleSprite(flag.sprite, flag.scale);
  flag.contact = stage.CollisionCheck(flag.sprite, sprMainPic, true) ? kContactGround : kContactAir;
}

// A free child in play is bound to the flag the player holds (a child bound to a rope only while
// no helicopter is held), and a bound child gathers; a flag back on its home row lets it go.
// Bound children stay bound after the flag is planted.
void Game::GatherAtFlag() {
  Entity& c = children[iChild];
  const bool free = c.ladderState == 0 && c.floorY == 0 && c.ladderFootY == 0 && c.fallSpeed == 0 &&
                    jumpAllOn == 0;
  const bool inPlay = c.status != kStatusLeaving && c.onRope == 0 && c.home == 0;
  if (!free || !inPlay) return;
  const Entity& flag = flags[iFlag];
  if (flag.y == toolbar::kFlagHome.y) {
    if (c.gatherTarget == iFlag) {
      c.gatherTarget = kGatherNone;
      c.fallSpeed = 0;
    }
    return;
  }
  if (heldFlag == iFlag && (c.gatherTarget < kGatherRope || heldHeli == kNothingHeld))
    c.gatherTarget = iFlag;
  if (c.gatherTarget == iFlag) SYUUGOU旗();
}

// The current child walks to its place in the queue at the current flag: the n-th nearest to
// the pole's foot stands 0.4 to 0.44 of its scale times n to the left of it, its feet 0.1 to
// 0.13 of its scale times n above the pole's foot. No guard of its own: a statement that fails
// ends the step for this child.
void Game::SYUUGOU旗() {
  Entity& c = children[iChild];
  const Entity& f = flags[iFlag];
  const Single s = c.scale;
  const bool turning = c.frameFirst == kStripTurnTowards || c.frameFirst == kStripTurnRight ||
                       c.frameFirst == kStripTurnLeft;
  if (turning && c.contact != kContactEdge) return;
  if (c.contact == kContactEdge && c.vx != 0 && c.vy != 0) return;

  // The pole's foot, and the child's place in the queue by distance to it.
  const Single gx = f.x + 0.5f * f.scale, gy = f.y + 1.3f * f.scale;
  const auto distance = [&](const Entity& e) {
    return (e.x - gx) * (e.x - gx) + (e.y - gy) * (e.y - gy);
  };
  gatherDist = distance(c);
  gatherRow = 1;
  for (int i = 1; i <= childCount; ++i)
    if (distance(children[i]) < gatherDist) gatherRow = static_cast<Integer>(gatherRow + 1);

  const Single row = static_cast<Single>(gatherRow);
  if (c.x > gx - 0.4f * s * row)
    c.vx = -0.02f * s;
  else if (c.x < gx - 0.44f * s * row)
    c.vx = 0.02f * s;
  else
    c.vx = 0;
  const Single fy = c.y + 0.7f * s;
  if (fy > gy - 0.1f * s * row)
    c.vy = -0.01f * s;
  else if (fy < gy - 0.13f * s * row)
    c.vy = 0.01f * s;
  else
    c.vy = 0;

  // The walking strip follows vx; in the air the child shows the right-walking strip. The pad's
  // strips give way only while no key steers.
  const bool noKey = keyCode == 0;
  const auto was = [&](Integer strip, Integer padStrip) {
    return c.frameFirst == strip || (c.frameFirst == padStrip && noKey);
  };
  if (c.contact != kContactAir) {
    if (c.vx < 0 && was(kStripWalkRight, kStripPadRight))
      SetStrip(c, kStripWalkLeft);
    else if (c.vx >= 0 && was(kStripWalkLeft, kStripPadLeft))
      SetStrip(c, kStripWalkRight);
  } else if (c.frameFirst != kStripWalkRight) {
    SetStrip(c, kStripWalkRight);
  }
  // The depth strips follow vy.
  if (c.vy < 0 && was(kStripWalkTowards, kStripPadDown))
    SetStrip(c, kStripWalkAway);
  else if (c.vy >= 0 && was(kStripWalkAway, kStripPadUp))
    SetStrip(c, kStripWalkTowards);
}

}  // namespace kelvane
