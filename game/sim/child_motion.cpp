// Child motion: each tick every child animates, takes the size of its depth, finds out what its
// shadow stands on, and walks, turns, falls, jumps or bumps into walls. The tools act on a child
// only through the fields of its record (ladder state, gathering target, rope, jump mode, the
// held child); this turns those fields into movement. Speeds are multiples of the child's scale
// s, so near children move faster in pixels than far ones.
//
// These are statements of the tick: each step is guarded on its own.
#include "game/core/game.h"

namespace kelvane {

namespace {

// Direction keys as keyCode holds them.
constexpr Integer kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

// The fall-speed limits are compared as the stored speed is kept: in single precision.
bool Exceeds(Single value, double limit) {
  return value > static_cast<Single>(limit);
}

Single Feet(const Entity& c) {
  return static_cast<Single>(c.y + 0.7 * c.scale);
}

Single RightReference(const Entity& c) {
  return static_cast<Single>(c.x + 0.43 * c.scale);
}

// Whether the strip a child shows gives way to walking in a direction.
bool GivesWayRight(const Entity& c, Integer keyCode) {
  const Integer f = c.frameFirst;
  return f == kStripWalkLeft || c.frame == kStripTurnRight ||
         (keyCode != kKeyRight && f == kStripPadRight) || (c.onRope == 0 && f == kStripHang) ||
         (f == kStripFall && c.fallSpeed == 0) ||
         (c.floorY == 0 && f == kStripDescendRightLadder) || (keyCode == 0 && f == kStripPadLeft) ||
         (c.frame == f && c.contact != kContactEdge && f == kStripTurnLeft);
}
bool GivesWayLeft(const Entity& c, Integer keyCode) {
  const Integer f = c.frameFirst;
  return f == kStripWalkRight || c.frame == kStripTurnLeft ||
         (keyCode != kKeyLeft && f == kStripPadLeft) || (c.onRope == 0 && f == kStripHang) ||
         (f == kStripFall && c.fallSpeed == 0) || (c.floorY == 0 && f == kStripDescendLeftLadder) ||
         (keyCode == 0 && f == kStripPadRight) ||
         (c.frame == f && c.contact != kContactEdge && f == kStripTurnRight);
}
bool GivesWayTowards(const Entity& c, Integer keyCode) {
  const Integer f = c.frameFirst;
  return f == kStripWalkAway || c.frame == kStripTurnTowards ||
         (keyCode != kKeyDown && f == kStripPadDown) || (c.onRope == 0 && f == kStripHang) ||
         (f == kStripFall && c.fallSpeed == 0) || f == kStripTurnAway;
}
bool GivesWayAway(const Entity& c, Integer keyCode) {
  const Integer f = c.frameFirst;
  return f == kStripWalkTowards || c.frame == kStripTurnAway ||
         (keyCode != kKeyUp && f == kStripPadUp) || (c.onRope == 0 && f == kStripHang) ||
         (f == kStripFall && c.fallSpeed == 0);
}

}  // namespace

// Now and then a walking child turns about, when nothing steers it.
void Game::RandomTurn() {
  Entity& c = children[iChild];
  const bool free = keyCode == 0 && c.ladderState == 0 && c.gatherTarget == kGatherNone &&
                    c.abducted == 0 && c.onRope == 0 && c.contact != kContactEdge && c.x > 0 &&
                    jumpAllOn == 0;
  if (!free && !(jumpAllOn == 1 && c.home == 1)) return;
  randPick = ToInteger(platform.Random() * childCount * 30);
  randDir = platform.Random() > 0.5 ? -1 : 1;
  if (randPick == iChild && c.vx > 0 && randDir < 0 && c.frameFirst != kStripTurnLeft) {
    SetStrip(c, kStripTurnLeft);
    c.vx = Times(0.02 * randDir, c.scale);
  } else if (randPick == iChild && c.vx < 0 && randDir > 0 && c.frameFirst != kStripTurnRight) {
    SetStrip(c, kStripTurnRight);
    c.vx = Times(0.02 * randDir, c.scale);
  }
}

void Game::ChildMotion() {
  // Animation.
  Guarded([&] { children[iChild].frame = ToInteger(children[iChild].frame + 1); });
  Guarded([&] {
    Entity& c = children[iChild];
    if (c.frame > c.frameLast) c.frame = c.frameFirst;
  });
  // Depth scale, unless a hazard holds the child at its size.
  Guarded([&] {
    Entity& c = children[iChild];
    if (c.hazard == kHazardNone || c.hazard == kHazardOverLadder)
      c.scale = DepthScale(c.y, 30, 100);
  });
  // Ground contact of the shadow: the landscape picture is where a child may stand, the ground
  // line where there are ledges, edges and walls.
  Guarded([&] {
    const bool picture = ShadowTouches(sprMainPic);
    const bool line = ShadowTouches(sprMainLine);
    Entity& c = children[iChild];
    const Integer previous = c.contact;
    const Single feet = Feet(c);
    if (!picture && !line) {
      const bool atLeftEnd = c.x + scrollX <= 1 && previous != kContactAir;
      const bool belowStage = c.y >= StageHeight() && previous == kContactAir;
      c.contact = atLeftEnd || belowStage ? kContactLine : kContactAir;
    } else if (line && !picture) {
      if (feet > c.floorY) c.floorY = ToInteger(c.floorY + 10);
      c.contact = kContactLine;
    } else if (line && picture) {
      if (feet > c.floorY) c.floorY = ToInteger(c.floorY + 10);
      c.contact = kContactEdge;
    } else {
      if (previous < kContactGround && c.floorY != 0 && feet > c.floorY)
        c.floorY = ToInteger(c.floorY + 10);
      c.contact = kContactGround;
    }
  });
  // The pointer handlers move a held child.
  if (iChild == heldChild) return;

  bool onLadder = false;
  Guarded([&] { onLadder = children[iChild].ladderState != 0; });
  if (onLadder) {
    Guarded([&] { LadderSpeeds(); });
  } else {
    Guarded([&] {
      Entity& c = children[iChild];
      const bool walking = (c.ladderFootY == 0 && jumpAllOn == 0 && c.onRope == 0) ||
                           (jumpAllOn == 1 && c.home == 1);
      if (walking) {
        FreeWalking(c, c.scale);
      } else if (c.floorY != 0 && jumpAllOn == 1 && c.onRope == 0) {
        c.vy = 0;
        c.floorY = 0;
      }
    });
  }
  Guarded([&] { Jumping(children[iChild], children[iChild].scale); });
  // Wall rebound on the second frame of a turn.
  Guarded([&] {
    Entity& c = children[iChild];
    if (c.frame != c.frameFirst + 1 || c.contact != kContactEdge) return;
    if (c.frameFirst == kStripTurnRight || c.frameFirst == kStripTurnLeft) c.vx = -c.vx;
    if (c.frameFirst == kStripTurnTowards || c.frameFirst == kStripTurnAway) c.vy = -c.vy;
  });
  Guarded([&] { EdgesAndWalls(children[iChild], children[iChild].scale); });
  // Walking speed: a push or a jump's extra speed lasts only while a strip shows its first frame.
  Guarded([&] {
    Entity& c = children[iChild];
    if (c.frame > c.frameFirst && c.ladderState == 0 && c.floorY == 0) {
      if (c.vx > 0) c.vx = Times(0.02, c.scale);
      if (c.vx < 0) c.vx = Times(-0.02, c.scale);
    }
  });
  bool inTheAir = false;
  Guarded([&] {
    const Entity& c = children[iChild];
    inTheAir = c.contact == kContactAir && c.ladderState == 0 && c.floorY == 0 && c.onRope == 0 &&
               c.abducted == 0;
  });
  if (inTheAir)
    Guarded([&] { InTheAir(children[iChild], children[iChild].scale); });
  else
    Guarded([&] { OnTheGround(children[iChild], children[iChild].scale); });
  Guarded([&] { keycase(); });
  Guarded([&] { KeepMoving(children[iChild], children[iChild].scale); });
  Guarded([&] { Position(children[iChild], children[iChild].scale); });
}

void Game::FreeWalking(Entity& c, Single s) {
  if (Feet(c) > c.floorY) c.floorY = 0;
  if (c.vx == 0 && c.vy == 0 && c.status == kStatusInPlay) {
    if (c.frameFirst != kStripWalkRight) SetStripRandomFrame(c, kStripWalkRight);
  } else if (c.vx > 0 && c.fallSpeed == 0 && c.abducted == 0 && GivesWayRight(c, keyCode)) {
    SetStrip(c, kStripWalkRight);
    c.vx = Times(0.02, s);
  } else if (c.vx < 0 && c.fallSpeed == 0 && c.abducted == 0 && GivesWayLeft(c, keyCode)) {
    SetStrip(c, kStripWalkLeft);
    c.vx = Times(-0.02, s);
  }
  // Walking in depth, on open ground only.
  const bool mayWalkInDepth = keyCode == 0 && c.fallSpeed == 0 && c.jumpMark == 0 &&
                              c.status == kStatusInPlay && c.contact == kContactGround &&
                              c.abducted == 0;
  if (c.vy > 0 && mayWalkInDepth) {
    c.vy = Times(0.01, s);
    if (GivesWayTowards(c, keyCode)) SetStrip(c, kStripWalkTowards);
  } else if (c.vy < 0 && mayWalkInDepth) {
    c.vy = Times(-0.01, s);
    if (GivesWayAway(c, keyCode)) SetStrip(c, kStripWalkAway);
  }
  // Falling to the floor level that the hand or a tool left: a fall faster than 0.2 s kills.
  if (c.floorY > Feet(c) && c.onRope == 0 && c.abducted == 0) {
    PlaySound(sndFall);
    if (c.frameFirst != kStripFall && jumpAllOn == 0 && c.fallSpeed != 0)
      SetStripRandomFrame(c, kStripFall);
    c.fallSpeed = static_cast<Single>(c.fallSpeed + 0.04 * s);
    c.y += c.fallSpeed;
    if (Feet(c) > c.floorY && c.contact > kContactAir) {
      if (Exceeds(c.fallSpeed, 0.2 * s)) c.status = kStatusLeaving;
      c.floorY = 0;
      c.fallSpeed = 0;
    }
  }
}

// With the jump shoes on, children bounce: each touch-down on an edge or open ground takes off
// again. A child a ladder let drop dies if it fell faster than 0.3 s.
void Game::Jumping(Entity& c, Single s) {
  if (jumpAllOn == 1 && c.ladderState == 0 && c.floorY == 0 && c.onRope == 0 && c.home == 0) {
    c.jumpMark = kJumping;
    if (c.vx >= 0) {
      c.vx = static_cast<Single>(0.02 * s + 0.7 * platform.Random());
      if (c.frameFirst == kStripWalkLeft) SetStripRandomFrame(c, kStripWalkRight);
    } else {
      c.vx = static_cast<Single>(-0.02 * s - 0.7 * platform.Random());
      if (c.frameFirst == kStripWalkRight) SetStripRandomFrame(c, kStripWalkLeft);
    }
    if (c.vy >= 0) {
      c.vy = Times(0.01, s);
    } else {
      c.vy = Times(-0.75, s);
      if (c.contact == kContactGround && c.status == kStatusInPlay) PlaySound(sndLand);
    }
    if (c.contact >= kContactEdge && c.hazard != kHazardRiver) {
      c.fallSpeed = 0;
      c.vy = Times(-0.75, s);
    }
  } else if (c.jumpMark == 0 && c.ladderState != 0 && c.floorY != 0 && c.onRope == 0) {
    if (Exceeds(c.fallSpeed, 0.3 * s)) {
      c.status = kStatusLeaving;
      c.floorY = 0;
    } else {
      c.fallSpeed = 0;
    }
  }
}

// A child that walks out of the view at either side, or into a wall, turns about.
void Game::EdgesAndWalls(Entity& c, Single s) {
  if (c.status != kStatusInPlay || !GatheredElsewhere(c)) return;
  const Integer w = StageWidth();
  const bool left =
      (c.x < 0 && keyCode == 0 && c.frameFirst != kStripTurnRight && c.contact != kContactEdge &&
       c.ladderState == 0 && c.floorY == 0) ||
      (c.x > 0 && keyCode == 0 && c.contact == kContactEdge && c.frameFirst != kStripTurnRight &&
       c.vx < 0 && c.ladderState == 0 && c.floorY == 0 && c.jumpMark == 0);
  if (left) {
    if ((c.x > -10 && c.vx < 0 && c.contact != kContactEdge) ||
        (keyCode == 0 && c.contact == kContactEdge && c.vx < 0)) {
      SetStrip(c, kStripTurnRight);
      if (c.home != 1) PlaySound(sndLand);
    }
    c.vx = Times(0.05, s);
    return;
  }
  const Single right = RightReference(c);
  const bool rightSide =
      (right > w && keyCode == 0 && c.frameFirst != kStripTurnLeft && c.contact != kContactEdge &&
       c.ladderState == 0 && c.floorY == 0) ||
      (right < w && keyCode == 0 && c.contact == kContactEdge && c.frameFirst != kStripTurnLeft &&
       c.vx > 0 && c.ladderState == 0 && c.floorY == 0 && c.jumpMark == 0);
  if (rightSide) {
    if ((right < w + 10 && c.vx > 0 && c.contact != kContactEdge) ||
        (keyCode == 0 && c.contact == kContactEdge && c.vx > 0)) {
      SetStrip(c, kStripTurnLeft);
      if (c.home != 1) PlaySound(sndLand);
    }
    c.vx = Times(-0.05, s);
  }
}

// Whether the edge and wall rules apply: not while a flag or a rope draws the child elsewhere.
bool Game::GatheredElsewhere(const Entity& c) {
  const bool heliHeld = heldHeli != kNothingHeld;
  return c.gatherTarget == kGatherNone || (GathersAtRope(c.gatherTarget) && !heliHeld) ||
         (c.contact == kContactEdge && GathersAtFlag(c.gatherTarget) && !heliHeld) ||
         (c.contact < kContactGround && heliHeld && GathersAtRope(c.gatherTarget) &&
          HeadTouchesLandscape());
}

// Whether the current child's feet touch a sprite, by the pixels of its shadow. The stage tests a
// shadow drawn smaller than full size by the other sprite's pixels alone, so a shadow hidden
// while the child falls or jumps still finds the ground and the water; at full size it tests
// the shadow's own pixels too, which the hidden frame has none of. A child in play is therefore
// tested at full size in the frame its shadow shows when seen, and the shadow is hidden again.
bool Game::ShadowTouches(Integer other) {
  const Entity& shadow = shadows[iChild];
  if (shadow.frame != kShadowHidden || ToInteger(shadow.scale) != 100 ||
      children[iChild].status != kStatusInPlay)
    return stage.CollisionCheck(shadow.sprite, other, true);
  const Integer shown = ToInteger((children[iChild].frame + 1) % kStripFrames);
  stage.MoveSprite(shadow.sprite, shadow.x, shadow.y, shown);
  const bool touches = stage.CollisionCheck(shadow.sprite, other, true);
  stage.MoveSprite(shadow.sprite, shadow.x, shadow.y, kShadowHidden);
  return touches;
}

bool Game::HeadTouchesLandscape() {
  return stage.CollisionCheck(shadowCaps[iChild].sprite, sprMainPic, true);
}

void Game::InTheAir(Entity& c, Single s) {
  if (Exceeds(c.fallSpeed, 0.2 * s) && jumpAllOn == 0 && c.jumpMark != kJumping &&
      c.status == kStatusInPlay)
    PlaySound(sndFall);
  if (c.frameFirst != kStripFall && jumpAllOn == 0 && (c.fallSpeed == 0 || gatherRow != 0))
    SetStripRandomFrame(c, kStripFall);
  c.fallSpeed = static_cast<Single>(c.fallSpeed + 0.04 * s);
  c.y += c.fallSpeed;
  if (c.status != kStatusInPlay) return;
  if (c.y < -1000) c.y = -1000;
  if (c.y > StageHeight() && c.ladderState == 0 && c.hazard == kHazardNone)
    c.y = static_cast<Single>(StageHeight() - 74);
  PlaceShadowAndHead(c);
}

void Game::OnTheGround(Entity& c, Single s) {
  if (c.contact == kContactGround && jumpAllOn == 0 && c.jumpMark == kJumping) {
    // The end of a jump.
    c.fallSpeed = 0;
    if (c.vy != 0) {
      c.jumpMark = 0;
      c.vy = 0;
    }
    return;
  }
  if (c.contact == kContactGround && c.ladderState == 0 && c.floorY == 0 && c.fallSpeed != 0 &&
      jumpAllOn == 0 && c.jumpMark == 0 && c.hazard == kHazardNone && c.onRope == 0) {
    // Landing after a free fall: faster than 0.3 s kills.
    if (Exceeds(c.fallSpeed, 0.3 * s)) c.status = kStatusLeaving;
    c.fallSpeed = 0;
    return;
  }
  const bool heliHeld = heldHeli != kNothingHeld;
  const bool walkingAway = keyCode == 0 && c.frameFirst != kStripTurnTowards &&
                           c.ladderState == 0 && c.floorY == 0 && c.onRope == 0 && c.vy < 0 &&
                           c.jumpMark == 0;
  if ((walkingAway && c.contact < kContactGround && !heliHeld) ||
      (walkingAway && c.contact == kContactEdge && c.status == kStatusInPlay && heliHeld &&
       GathersAtRope(c.gatherTarget) && HeadTouchesLandscape())) {
    // Bumping while walking away: turn towards the viewer.
    if (c.x > -10) {
      c.vy = Times(0.01, s);
      SetStrip(c, kStripTurnTowards);
      if (c.home != 1) PlaySound(sndLand);
    }
    return;
  }
  if ((Feet(c) > StageHeight() && keyCode == 0 && c.frameFirst != kStripTurnAway) ||
      (c.contact == kContactEdge && keyCode == 0 && c.vy > 0 && c.frameFirst != kStripTurnAway &&
       c.ladderState == 0 && c.floorY == 0 && c.onRope == 0)) {
    // Bumping while walking towards the viewer: turn away.
    c.vy = Times(-0.01, s);
    SetStrip(c, kStripTurnAway);
    if (c.home != 1) PlaySound(sndLand);
  }
}

// A child standing still starts walking again, unless something holds or steers it.
void Game::KeepMoving(Entity& c, Single s) {
  if (keyCode != 0 || c.ladderState != 0 || c.gatherTarget != kGatherNone || c.abducted != 0 ||
      c.onRope != 0)
    return;
  if (c.vx == 0) c.vx = Times(0.02 * RandomSign(), s);
  if (c.vy == 0) c.vy = Times(0.01 * RandomSign(), s);
}

void Game::Position(Entity& c, Single s) {
  if (c.status != kStatusInPlay) return;
  const Integer h = StageHeight(), w = StageWidth();
  c.x += c.vx;
  // A child held up at the world's left end does not move in depth.
  if (!(c.x + 0.43 * s + scrollX <= 1 && c.contact != kContactAir && jumpAllOn == 0)) c.y += c.vy;
  if (c.y < -1000) c.y = -1000;
  if (c.y > h - 69 && c.ladderState == 0 && c.hazard == kHazardNone)
    c.y = static_cast<Single>(h - 74);
  // The world's right end.
  if (scrollX >= scrollMax && RightReference(c) > w + 5) c.x = static_cast<Single>(w - 0.43 * s);
  if (RightReference(c) >= scrollMax - scrollX + w + 5)
    c.x = static_cast<Single>(scrollMax - scrollX + w - 0.43 * s);
  // Pushing against a wall with a direction key moves the child back.
  if (c.contact == kContactEdge && (keyCode == kKeyLeft || keyCode == kKeyRight)) {
    c.x = static_cast<Single>(c.x - 1.3 * c.vx);
    c.vy = 0;
  } else if (c.contact == kContactEdge && (keyCode == kKeyUp || keyCode == kKeyDown)) {
    c.y = static_cast<Single>(c.y - 1.3 * c.vy);
    c.vx = 0;
  }
  // Lost far to the left of the landscape.
  if (c.x < -scrollX - 150) c.x = -100;
}

// The shadow under the child's feet and the point at its head follow it; the shadow hides while
// the child falls, jumps, hangs on a rope or is carried off.
void Game::PlaceShadowAndHead(const Entity& c) {
  if (c.status != kStatusInPlay) return;
  Entity& shadow = shadows[iChild];
  Entity& head = shadowCaps[iChild];
  shadow.frame = ToInteger((c.frame + 1) % kStripFrames);
  shadow.scale = c.scale;
  shadow.x = static_cast<Single>(c.x + 0.1 * c.scale);
  shadow.y = static_cast<Single>(c.y + 0.65 * c.scale);
  head.frame = 0;
  head.x = static_cast<Single>(c.x + 0.21 * c.scale);
  head.y = static_cast<Single>(c.y + 0.07 * c.scale);
}

void Game::ChildShadow() {
  Guarded([&] { PlaceShadowAndHead(children[iChild]); });
  Guarded([&] {
    const Entity& c = children[iChild];
    if ((c.fallSpeed != 0 && heldChild == kNothingHeld) || (iChild == heldChild && c.floorY != 0) ||
        (c.jumpMark == kJumping && c.home == 0) || c.onRope != 0 || c.abducted == 1)
      shadows[iChild].frame = kShadowHidden;
  });
  Guarded([&] {
    const Entity& shadow = shadows[iChild];
    stage.MoveSprite(shadow.sprite, shadow.x, shadow.y, shadow.frame);
  });
  Guarded([&] { stage.ScaleSprite(shadows[iChild].sprite, shadows[iChild].scale); });
  Guarded([&] {
    const Entity& head = shadowCaps[iChild];
    stage.MoveSprite(head.sprite, head.x, head.y, head.frame);
  });
  Guarded([&] { stage.ScaleSprite(shadowCaps[iChild].sprite, shadowCaps[iChild].scale); });
}

}  // namespace kelvane
