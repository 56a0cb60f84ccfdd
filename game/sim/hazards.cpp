// Water hazards and the castle goal. A child whose feet touch the river drifts downstream,
// shrinking into the distance until it is lost; the pond, the sea, the big wave and the waterfall
// take a child at once; a child that stands at the castle is home. The shadow stands for the feet
// in every water test. Once a water holds a child its hazard code keeps it holding on later ticks
// without a new touch, and keeps the child at the size it had there.
//
// No guard of its own: the tick runs it as one statement, and a failure ends it for this child.
#include "game/core/game.h"

namespace kelvane {

void Game::HazardsAndGoal() {
  Entity& child = children[iChild];
  River(child);
  StillWaters(child);
  CastleGoal(child);
}

// Neither the water nor the castle reaches a child held by the hand, on a ladder or a rope, in
// the UFO's beam, or one already lost.
bool Game::WithinHazardsReach(const Entity& c) const {
  return iChild != heldChild && c.ladderState == 0 && c.floorY == 0 && c.ladderFootY == 0 &&
         c.status != kStatusLeaving && c.onRope == 0 && c.abducted == 0;
}

// A child that jumps with the shoes onto the river at an edge or a line is lost at once; one that
// walks in on open ground drifts off, 5 % smaller each tick, and is lost below the stage, on the
// current once smaller than 35 %, or anywhere once smaller than 10 %. Far enough downstream,
// out of the river and small, it leaves the stage.
void Game::River(Entity& c) {
  if (!WithinHazardsReach(c)) return;
  const bool touches = ShadowTouches(sprRiver);
  if (touches && jumpAllOn != 0 && c.contact < kContactGround) {
    c.status = kStatusLeaving;
    return;
  }
  if (!(touches && jumpAllOn == 0 && c.contact == kContactGround) && c.hazard != kHazardRiver)
    return;
  const Single s = c.scale;
  c.hazard = kHazardRiver;
  c.vx = 0;
  c.fallSpeed = static_cast<Single>(c.fallSpeed + 0.005 * s);
  c.y += c.fallSpeed;
  c.x = static_cast<Single>(c.x + 0.005 * s);
  c.scale = static_cast<Single>(s - 0.05 * s);
  if (!stage.CollisionCheck(shadowCaps[iChild].sprite, sprRiver, true) && c.scale < 15)
    c.x = kParkedX;
  if (c.frameFirst != kStripFall && jumpAllOn == 0 && c.fallSpeed != 0) SetStrip(c, kStripFall);
  PlaySound(sndFall);
  if (c.y > StageHeight() || (c.scale < 35 && ShadowTouches(sprRiverFlow)) || c.scale < 10) {
    c.status = kStatusLeaving;
    c.fallSpeed = 0;
  }
}

// The pond, the sea, the sea wave and the waterfall, in that order: the first that touches the
// child's feet takes it. A jumping child is safe from them on open ground.
void Game::StillWaters(Entity& c) {
  struct Water {
    Integer sprite, code;
  };
  const Water waters[] = {
      {sprPond, kHazardPond}, {sprSea, kHazardSea}, {sprWave, kHazardWave}, {sprFall, kHazardFall}};
  for (const auto& water : waters) {
    if (!WithinHazardsReach(c)) return;
    if (jumpAllOn != 0 && !(jumpAllOn == 1 && c.contact < kContactGround)) return;
    if (c.hazard == water.code || ShadowTouches(water.sprite)) {
      c.status = kStatusLeaving;
      c.fallSpeed = 0;
      c.hazard = water.code;
    }
  }
}

// A child standing at the castle, by the bounding boxes, is home: not while it falls or jumps.
void Game::CastleGoal(Entity& c) {
  if (!WithinHazardsReach(c) || c.fallSpeed != 0 || jumpAllOn != 0) return;
  if (c.home == 0 && stage.CollisionCheck(c.sprite, sprGoal, false)) {
    c.home = 1;
    PlaySound(sndGoalIn);
  }
}

}  // namespace kelvane
