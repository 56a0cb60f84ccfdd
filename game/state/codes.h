// The codes the game's numbers stand for: the children's animation strips, ground contact,
// status, jumping, hazards and gathering targets. The asset generator draws the children's sheet
// by the same strip numbers.
#pragma once

#include "game/state/types.h"

namespace kelvane {

// Animation strips of the child picture: each is a run of kStripFrames frames, named by its first
// frame. A child shows frames frameFirst..frameFirst + kStripFrames - 1.
inline constexpr Integer kStripFrames = 16;
inline constexpr Integer kStripWalkAway = 0;      // up the screen, vy < 0
inline constexpr Integer kStripWalkTowards = 16;  // towards the viewer, vy > 0
inline constexpr Integer kStripWalkLeft = 32;
inline constexpr Integer kStripWalkRight = 48;  // also standing
// Moving under the all-together pad or keys.
inline constexpr Integer kStripPadUp = 64;
inline constexpr Integer kStripPadDown = 80;
inline constexpr Integer kStripPadLeft = 96;
inline constexpr Integer kStripPadRight = 112;
// Turning about, named by the new direction.
inline constexpr Integer kStripTurnTowards = 128;
inline constexpr Integer kStripTurnAway = 144;
inline constexpr Integer kStripTurnRight = 160;
inline constexpr Integer kStripTurnLeft = 176;
// Up and down a left-facing ladder, then up and down a right-facing one.
inline constexpr Integer kStripClimbLeftLadder = 192;
inline constexpr Integer kStripDescendLeftLadder = 208;
inline constexpr Integer kStripClimbRightLadder = 224;
inline constexpr Integer kStripDescendRightLadder = 240;
inline constexpr Integer kStripHang = 256;  // on a helicopter's rope
inline constexpr Integer kStripFall = 272;  // falling, floating, being carried
inline constexpr int kStripCount = kStripFall / kStripFrames + 1;

// A child's shadow walks with the child through frames 0..kStripFrames - 1; this frame draws
// nothing, for a child in the air.
inline constexpr Integer kShadowHidden = 16;
// A child's head point shows frame 0 while the child is in play; a dying child's head point
// shows this frame, which draws nothing.
inline constexpr Integer kHeadPointHidden = 1;

// What a child's shadow stands on, found anew every tick.
inline constexpr Integer kContactAir = 0;     // neither mask: in the air
inline constexpr Integer kContactLine = 1;    // the ground line only: a ledge
inline constexpr Integer kContactEdge = 2;    // both: an edge or a wall
inline constexpr Integer kContactGround = 3;  // the landscape only: open ground

// A child's status.
inline constexpr Integer kStatusGone = 0;
inline constexpr Integer kStatusInPlay = 1;
inline constexpr Integer kStatusLeaving = -1;  // sent off the field, or dying

// jumpMark from the launch of a jump until it lands.
inline constexpr Integer kJumping = -99;

// What holds a child: the hazard that caught it, or the hand carrying it over a ladder. Only
// kHazardNone and kHazardOverLadder let the child's scale follow its depth.
inline constexpr Integer kHazardNone = 0;
inline constexpr Integer kHazardRiver = 1;
inline constexpr Integer kHazardPond = 3;
inline constexpr Integer kHazardSea = 4;
inline constexpr Integer kHazardFall = 5;
inline constexpr Integer kHazardWave = 44;
inline constexpr Integer kHazardOverLadder = 99;

// A child's gathering target: none, gathering flag n (1..10), or the rope of helicopter n
// (kGatherRope + n).
inline constexpr Integer kGatherNone = 0;
inline constexpr Integer kGatherRope = 10;
constexpr bool GathersAtFlag(Integer target) {
  return target > kGatherNone && target <= kGatherRope;
}
constexpr bool GathersAtRope(Integer target) {
  return target > kGatherRope;
}

// Frames of the tools' pictures: a tool button, and a ladder at home or on the field.
inline constexpr Integer kButtonUsedUp = 0;
inline constexpr Integer kButtonReady = 1;
inline constexpr Integer kButtonPointedAt = 2;
inline constexpr Integer kButtonActive = 3;
inline constexpr Integer kLadderFacingLeft = 0;
inline constexpr Integer kLadderFacingRight = 1;
inline constexpr Integer kLadderLeftUsedUp = 2;
inline constexpr Integer kLadderRightUsedUp = 3;
// A helicopter waiting on its button with the helicopter stock used up.
inline constexpr Integer kHeliParked = 8;

}  // namespace kelvane
