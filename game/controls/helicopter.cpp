// Helicopters and their ropes. The helicopter pass of the tick scales, animates and draws each
// helicopter, and its rope pass hangs each rope under its helicopter, binds the children to the
// rope of a held helicopter and calls SYUUGOUロープ for them: they gather under the rope, climb
// onto its end and ride along, slide off once the helicopter is let go, and a sixth child on a
// rope snaps it. An empty helicopter flies home by itself.
//
// Both passes run once per child and ladder, so everything that moves a helicopter or a rope in
// them is done childCount x ladderCount times a tick; the flight home divides its steps by the
// number of children so that a helicopter flies home at one speed per tick.
#include <algorithm>

#include "game/core/game.h"
#include "game/state/tool_bar.h"

namespace kelvane {

namespace {

using toolbar::kHeliHome;

constexpr Integer kRotorFrames = 8;  // helicopter frames 0..7 turn the rotor
constexpr Integer kRopeFrames = 4;   // rope frames 0..3 move its twist
// A helicopter flying home comes down (or up) to this row, crosses to the base along it and
// then rises to the base.
constexpr Single kCruiseTop = 90, kCruiseBottom = 91;
// Where the rope hangs under its helicopter, in the helicopter's scale.
constexpr double kRopeLeft = 1.04, kRopeTop = 1.93;
// The row of a child that is not on the rope: no place under the hook.
constexpr Integer kNotOnRope = -1;

bool AtHome(const Entity& tool) {
  return tool.x == kHeliHome.x && tool.y == kHeliHome.y;
}

bool Turning(const Entity& c) {
  const Integer f = c.frameFirst;
  return f == kStripTurnTowards || f == kStripTurnAway || f == kStripTurnRight ||
         f == kStripTurnLeft;
}

// A speed that keeps its direction at a new magnitude; standing still stays still.
Single KeepSign(Single v, double magnitude) {
  return static_cast<Single>(v > 0 ? magnitude : v < 0 ? -magnitude : 0);
}

// The rope of `heli` hangs under it.
void HangUnder(Entity& rope, const Entity& heli) {
  rope.x = static_cast<Single>(heli.x + heli.scale / kRopeLeft);
  rope.y = static_cast<Single>(heli.y + heli.scale / kRopeTop);
}

}  // namespace

void Game::HelicopterPass() {
  const Integer last = heliCount;
  for (iHeli = 1; iHeli <= last; iHeli = static_cast<Integer>(iHeli + 1)) {
    // A helicopter that can no longer be used dwindles on its way home; any other is drawn at the
    // scale of its depth. The dwindling stops at nothing: the rope hangs a part of the scale
    // under its helicopter, and below nothing it would rise above the stage, where a rope no
    // longer flies its helicopter home.
    Guarded([&] {
      Entity& h = helis[iHeli];
      if (onRopeCount == 0 && stockHeli == 0 && h.x != kHeliHome.x && h.y != kHeliHome.y &&
          heldHeli == kNothingHeld)
        h.scale = std::clamp(h.scale - 0.05f, 0.0f, 150.0f);
      else
        h.scale = HeliScale(h.y, 25, 150);
    });
    // The rotor turns once a tick; a helicopter waiting on an empty button shows parked.
    Guarded([&] {
      Entity& h = helis[iHeli];
      if (iChild == childCount && iLadder == ladderCount)
        h.frame = static_cast<Integer>((h.frame + 1) % kRotorFrames);
      if (stockHeli == 0 && AtHome(h)) h.frame = kHeliParked;
    });
    Guarded([&] {
      const Entity& h = helis[iHeli];
      stage.MoveSprite(h.sprite, h.x, h.y, h.frame);
    });
    Guarded([&] { stage.ScaleSprite(helis[iHeli].sprite, helis[iHeli].scale); });
    const Integer ropesLast = ropeCount;
    for (iRope = 1; iRope <= ropesLast; iRope = static_cast<Integer>(iRope + 1))
      RopePass();
  }
}

// The rope iRope inside the pass of the helicopter iHeli.
void Game::RopePass() {
  // A snapped rope shrinks as it falls; an intact one takes the scale of its depth, smaller at
  // home.
  Guarded([&] {
    Entity& rope = ropes[iRope];
    if (ropeSnap > ropeCapacity && rope.y > 55) {
      rope.scale -= Times(0.001, rope.scale);
    } else if (iRope == iHeli) {
      const bool atHomeRow = helis[iHeli].y <= kHeliHome.y;
      rope.scale = HeliScale(rope.y, atHomeRow ? 15 : 25, 150);
    }
  });
  // The twist moves once a tick, while the last helicopter's rotor passes two of its frames.
  Guarded([&] {
    if (iChild != childCount || iLadder != ladderCount || iHeli != heliCount) return;
    const Integer rotor = helis[iHeli].frame;
    Entity& rope = ropes[iRope];
    if (rotor == 0 || rotor == 3) rope.frame = static_cast<Integer>((rope.frame + 1) % kRopeFrames);
  });
  Guarded([&] {
    if (ropeSnap <= ropeCapacity) HangUnder(ropes[iRope], helis[iRope]);
  });
  // Under a helicopter parked on an empty button the rope is drawn at 1 %, out of sight.
  Guarded([&] {
    if (stockHeli == 0 && AtHome(helis[iRope])) ropes[iRope].scale = 1;
  });
  Guarded([&] {
    const Entity& rope = ropes[iRope];
    stage.MoveSprite(rope.sprite, rope.x, rope.y, rope.frame);
  });
  Guarded([&] { stage.ScaleSprite(ropes[iRope].sprite, ropes[iRope].scale); });
  // The current child: a rope whose end is above the stage lets go of the children bound to it;
  // a held helicopter binds every child in play to its rope and sends the flags home.
  bool due = false;
  Guarded([&] {
    Entity& c = children[iChild];
    const Entity& rope = ropes[iRope];
    if (c.status == kStatusLeaving) return;
    const Integer ownRope = static_cast<Integer>(iRope + kGatherRope);
    if (rope.y + 3.3 * rope.scale < 0) {
      if (c.gatherTarget == ownRope) {
        c.gatherTarget = kGatherNone;
        c.fallSpeed = 0;
      }
      return;
    }
    if (heldHeli == iHeli) {
      c.gatherTarget = static_cast<Integer>(iHeli + kGatherRope);
      FlagsHome();
    }
    due = c.gatherTarget == ownRope || (c.gatherTarget == iRope && heldHeli == kNothingHeld) ||
          (c.gatherTarget <= kGatherRope && helis[iRope].y != kHeliHome.y);
  });
  Guarded([&] {
    if (due) SYUUGOUロープ();
  });
}

void Game::SYUUGOUロープ() {
  Entity& c = children[iChild];
  Entity& rope = ropes[iRope];
  Entity& heli = helis[iRope];
  const Single s = c.scale;
  const bool heliHeld = heldHeli != kNothingHeld;

  if (c.contact != kContactEdge && !Turning(c)) {
    if (c.onRope == 0 && c.home == 0 && c.ladderState == 0 && c.floorY == 0 && c.ladderFootY == 0 &&
        c.fallSpeed == 0)
      ApproachRope(c);
    // The catch: under the rope's end, or already hanging and still touching the rope.
    const Single rx = rope.x, ry = rope.y, rs = rope.scale;
    const bool underTheEnd =
        c.x > rx - 0.2 * rs && c.x < rx + 0.05 * rs && c.y > ry + 2.5 * rs && c.y < ry + 3.14 * rs;
    if (c.home == 0 &&
        (underTheEnd || (c.onRope == 1 && stage.CollisionCheck(rope.sprite, c.sprite, false)))) {
      if (c.frameFirst != kStripHang) SetStrip(c, kStripHang);
      c.jumpMark = 0;
      c.onRope = 1;
      c.x = static_cast<Single>(rx - 0.18 * s);
    } else {
      c.onRope = 0;
    }
    if (onRopeCount == 0) pointerRise = 0;
    if (c.onRope == 1) HangOnRope(c);
  }

  if (onRopeCount == 0 && !heliHeld) {
    FlyHome(heli);
    if (AtHome(heli)) {
      gatherRow = 0;
      onRopeCount = 0;
      ropeSnap = 0;
      ropeBottomY = 0;
      rope.fallSpeed = 0;
      if (GathersAtRope(c.gatherTarget)) c.gatherTarget = kGatherNone;
    }
  }
  // While one helicopter is held and no child is on a rope, the other one is back on its button.
  if (onRopeCount == 0 && heliHeld && iHeli != heldHeli) {
    helis[iHeli].x = kHeliHome.x;
    helis[iHeli].y = kHeliHome.y;
  }

  // A sixth child on a rope snaps it: the child on it nearest the hook, near the top, lets go.
  // The children on the ropes are counted whole here, and the row is the current child's own:
  // the tick's count is still being added up child by child, and the row last written may be
  // another child's. The rope's lower end, below which the snapped rope vanishes, is noted at
  // the snap too, so that the rope falls before it vanishes whichever call the snap comes in.
  if (heliHeld && (ChildrenOnRopes() > ropeCapacity || ropeSnap > ropeCapacity)) {
    const Integer row = c.onRope == 1 ? RowUnderHook(c) : kNotOnRope;
    ropeBottomY = ToInteger(rope.y + 3.3 * rope.scale);
    if (ropeSnap == row && c.y < rope.y + 0.315 * rope.scale + 0.54 * s * row) {
      ropeSnap = static_cast<Integer>(ropeCapacity + 1);
      c.onRope = 0;
    }
  }
  // A snapped rope falls, vanishes, and takes the helicopter out of the hand until it is home.
  if (ropeSnap >= ropeCapacity) {
    rope.fallSpeed = static_cast<Single>(rope.fallSpeed + 0.0005);
    rope.y += rope.fallSpeed;
    if (rope.y + 3.15 * rope.scale > ropeBottomY) {
      rope.scale = 0;
      rope.fallSpeed = 0;
      ropeBottomY = 0;
      gatherRow = 0;
      heldHeli = kNothingHeld;
      form.pointerPicture = "Image2";
    }
  }
  // A rope fallen far below the stage is hung back under its helicopter.
  if (rope.y > StageHeight() + 100 && heldHeli == kNothingHeld) HangUnder(rope, heli);
}

// A free child walks to the rope of a held helicopter and gathers with its feet just under the
// rope's end; over empty space it jumps for the rope. Once the helicopter is let go, a child
// moving up forgets the rope.
void Game::ApproachRope(Entity& c) {
  const Entity& rope = ropes[iRope];
  const Single s = c.scale;
  const Single rx = rope.x, ry = rope.y, rs = rope.scale;
  const bool heliHeld = heldHeli != kNothingHeld;
  const bool drawn = ropeSnap == 0 && heliHeld;
  if (c.x < rx - 0.4 * rs - 0.05 * s && drawn) {
    c.vx = Times(0.02, s);
    c.vy = KeepSign(c.vy, 0.01 * s);
  } else if (c.x + 0.43 * s > rx + 0.5 * rs + 0.05 * s && drawn) {
    c.vx = Times(-0.02, s);
    c.vy = KeepSign(c.vy, 0.01 * s);
  } else if (ropeSnap == 0) {
    if (c.contact > kContactEdge || stage.CollisionCheck(rope.sprite, sprMainLine, true) ||
        stage.CollisionCheck(rope.sprite, sprMainPic, true)) {
      c.vy = c.vy == 0 ? Times(0.01, s) : KeepSign(c.vy, 0.01 * s);
    } else if (c.contact > kContactAir) {
      c.fallSpeed = 0;
      c.vy = Times(-0.2, s);
      c.jumpMark = kJumping;
    }
  }
  const Single feet = static_cast<Single>(c.y + 0.7 * s);
  if (heliHeld && jumpAllOn == 0) {
    if (feet < ry + 3.3 * rs && c.vy < 0)
      c.vy = Times(0.01, s);
    else if (feet > ry + 3.6 * rs && c.vy > 0)
      c.vy = Times(-0.01, s);
  }
  if (!heliHeld && GathersAtRope(c.gatherTarget) && c.vy < 0) {
    c.gatherTarget = kGatherNone;
    c.jumpMark = 0;
    c.fallSpeed = 0;
    c.vy = Times(0.1, s);
  }
  // The strip follows the way in depth the child now goes.
  const Integer f = c.frameFirst;
  const bool up = f == kStripWalkAway || (f == kStripPadUp && keyCode == 0);
  const bool down = f == kStripWalkTowards || (f == kStripPadDown && keyCode == 0);
  if (c.contact < kContactGround && c.vy < 0) {
    if (up) SetStrip(c, kStripWalkTowards);
  } else if (c.contact >= kContactGround && c.vy < 0) {
    if (down) SetStrip(c, kStripWalkAway);
  } else if (c.contact >= kContactGround && c.vy > 0) {
    if (up) SetStrip(c, kStripWalkTowards);
  }
}

// A child hanging on the rope: with the helicopter let go it slides down and drops off the end;
// with the helicopter held it climbs to its place in the row under the hook, the nearest child
// first, faster when the player lifts the helicopter.
void Game::HangOnRope(Entity& c) {
  const Entity& rope = ropes[iRope];
  const Single s = c.scale;
  if (heldHeli == kNothingHeld) {
    pointerRise = 0;
    c.vy = Times(0.1, s);
    if (c.y > rope.y + 3 * rope.scale) c.onRope = 0;
    return;
  }
  const Single hookY = static_cast<Single>(rope.y + 0.3 * rope.scale);
  gatherRow = RowUnderHook(c);
  const double place = hookY + 0.23 * s * gatherRow;
  if (c.y > place) {
    c.vy = static_cast<Single>(-0.05 * s - pointerRise);
    c.fallSpeed = 0;
  } else if (c.y < place) {
    pointerRise = 0;
    c.vy = 0;
    c.fallSpeed = 0;
    c.y = static_cast<Single>(hookY + 0.15 * s * gatherRow);
  }
}

// The place of a child in the row under the current rope's hook: how many children are nearer
// the hook, every child counted, not only those on the rope. Its distance is kept in gatherDist.
Integer Game::RowUnderHook(const Entity& c) {
  const Entity& rope = ropes[iRope];
  const Single hookX = static_cast<Single>(rope.x - 0.05 * rope.scale);
  const Single hookY = static_cast<Single>(rope.y + 0.3 * rope.scale);
  const auto distance = [&](const Entity& e) {
    const Single dx = e.x - hookX, dy = e.y - hookY;
    return static_cast<Single>(dx * dx + dy * dy);
  };
  gatherDist = distance(c);
  Integer nearer = 0;
  for (Integer j = 1; j <= childCount; j = static_cast<Integer>(j + 1))
    if (distance(children[j]) < gatherDist) nearer = static_cast<Integer>(nearer + 1);
  return nearer;
}

// The children hanging on either rope now.
Integer Game::ChildrenOnRopes() const {
  Integer on = 0;
  for (Integer j = 1; j <= childCount; j = static_cast<Integer>(j + 1))
    on = static_cast<Integer>(on + children[j].onRope);
  return on;
}

// One step of a helicopter's flight home: down or up to the cruising row, along it to above the
// base, then up to the base. A helicopter that can no longer be used jumps home from the row.
void Game::FlyHome(Entity& heli) {
  const double k = 0.5 * childCount;
  const double step = 0.05 / k;
  const bool overBase = heli.x == kHeliHome.x;
  if (heli.y >= kCruiseBottom && !overBase)
    heli.vy = static_cast<Single>(-step);
  else if (heli.y <= kCruiseTop && !overBase)
    heli.vy = static_cast<Single>(step);
  if (heli.y >= kCruiseTop && heli.y <= kCruiseBottom && !overBase) {
    if (stockHeli == 0) {
      heli.x = kHeliHome.x;
      heli.y = kHeliHome.y;
    }
    heli.vy = 0;
    const double drift = (heli.x - 100) * 0.0002;
    if (heli.x > kHeliHome.x) {
      heli.vx = static_cast<Single>((-0.05 - drift) / k);
    } else if (heli.x < kHeliHome.x - 1) {
      heli.vx = static_cast<Single>((0.05 - drift) / k);
    } else {
      heli.x = kHeliHome.x;
      heli.vx = 0;
    }
  }
  if (heli.x > kHeliHome.x - 1 && heli.x <= kHeliHome.x) {
    if (heli.y > kHeliHome.y) {
      heli.vy = static_cast<Single>(-step);
    } else if (heli.y < kHeliHome.y - 1) {
      heli.vy = static_cast<Single>(step);
    } else {
      heli.y = kHeliHome.y;
      heli.vy = 0;
    }
  }
  heli.x += heli.vx;
  heli.y += heli.vy;
}

}  // namespace kelvane
