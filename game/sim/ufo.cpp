// The UFO: while its option is ticked it hovers over the landscape, jittering, vanishing now and
// then and coming back nearby. A child that walks under it rises in its beam and is lost when it
// reaches the UFO's belly, unless the hand snatches it first.
//
// The UFO pass runs inside the ladder pass, once per child and ladder, so the jitter, the drift
// and the limits act childCount x ladderCount times a tick; the UFO's frames advance only on the
// last run of the tick (the last child's last ladder), once a tick.
#include "game/core/game.h"
#include "game/core/tick_age.h"

namespace kelvane {

namespace {

// UFO frames: 0..7 cruising, 8..15 the beam (the even frames 2..12 while the beamed child is
// still high), and a frame that draws nothing while it has vanished.
constexpr Integer kUfoCruiseFrames = 8;
constexpr Integer kUfoBeamFirst = 8, kUfoBeamEnd = 16;
constexpr Integer kUfoHighBeamFirst = 2, kUfoHighBeamEnd = 14;
constexpr Integer kUfoHidden = 17;
// A vanished UFO comes back after this many milliseconds.
constexpr Long kUfoHiddenMs = 1500;
// Where the UFO waits, out of view, while its option is unticked; a UFO left of kUfoAway has
// been waiting there.
constexpr Single kUfoParkedX = -7000, kUfoParkedY = 105, kUfoAway = -5000;
// The hide pick that holds the UFO still for a run.
constexpr Integer kUfoHoldStill = 100;

// The beam's animation: a child still high above the belly shows the high beam, two frames a
// tick; a child nearing the belly, the full beam.
void AnimateBeam(Entity& ufo, const Entity& child) {
  if (child.y < ufo.y + 0.6 * ufo.scale) {
    ufo.frame = static_cast<Integer>(ufo.frame + 2);
    if (ufo.frame >= kUfoHighBeamEnd) ufo.frame = kUfoHighBeamFirst;
  } else {
    if (ufo.frame <= kUfoBeamFirst - 1) ufo.frame = kUfoBeamFirst - 1;
    ufo.frame = static_cast<Integer>(ufo.frame + 1);
    if (ufo.frame >= kUfoBeamEnd) ufo.frame = kUfoBeamFirst;
  }
}

// The child's middle is under the UFO's body, and the child below it.
bool UnderTheUfo(const Entity& c, const Entity& u) {
  const double middle = c.x + 0.23 * c.scale;
  return middle > u.x + 0.18 * u.scale && u.x + 1.27 * u.scale > middle && c.y > u.y;
}

}  // namespace

// The UFO pass: every UFO with the current child, on one ladder run.
void Game::UfoPass() {
  const Integer last = ufoCount;
  const bool lastRun = iChild == childCount && iLadder == ladderCount;
  for (iUfo = 1; iUfo <= last; iUfo = static_cast<Integer>(iUfo + 1)) {
    Guarded([&] { ufos[iUfo].scale = UfoScale(ufos[iUfo].y); });
    // Jitter, unless this tick's hide pick holds it still.
    Guarded([&] {
      Entity& u = ufos[iUfo];
      if (ufoHidePick == kUfoHoldStill) {
        u.vx = u.vy = 0;
        return;
      }
      const double rx = platform.Random();
      u.vx = static_cast<Single>((u.scale * 0.01 + rx * 0.05) * RandomSign());
      const double ry = platform.Random();
      u.vy = static_cast<Single>((u.scale * 0.01 + ry * 0.03) * RandomSign());
    });
    bool over = false;
    Guarded([&] {
      const Entity& c = children[iChild];
      const Entity& u = ufos[iUfo];
      over = UnderTheUfo(c, u) && iChild != heldChild && u.frame != kUfoHidden && c.home == 0;
    });
    if (over) {
      Guarded([&] {
        if (lastRun) AnimateBeam(ufos[iUfo], children[iChild]);
      });
      Guarded([&] { children[iChild].abducted = 1; });
      Guarded([&] { UFO_UP(); });
    } else if (abductedCount != 0) {
      // Another child is in the beam: this one is free, and the beam goes on.
      Guarded([&] { children[iChild].abducted = 0; });
      Guarded([&] {
        if (lastRun) AnimateBeam(ufos[iUfo], children[iChild]);
      });
    } else {
      Guarded([&] { children[iChild].abducted = 0; });
      Guarded([&] {
        if (lastRun) UfoCruise(ufos[iUfo]);
      });
    }
    Guarded([&] { ufoHideAge = MsSince(platform.GetTickCount(), ufoHideTick); });
    // The option: unticked, the UFO waits out of view and gives no bonus; ticked again, it
    // comes back where a game starts it.
    Guarded([&] {
      Entity& u = ufos[1];
      if (form.Check1.value == 0) {
        u.x = kUfoParkedX;
        u.y = kUfoParkedY;
        bonusUfo = 0;
        return;
      }
      if (u.x < kUfoAway) PlaceUfo(u);
      bonusUfo = 3000;
    });
    // Near the stage's top it sinks and drifts sideways; low down it rises; far left of the
    // landscape's start it turns right.
    Guarded([&] {
      Entity& u = ufos[iUfo];
      if (u.y < form.Zarvel1.top + 60) {
        u.vy = static_cast<Single>(u.scale * 0.005);
        const double r = platform.Random();
        u.vx = static_cast<Single>((u.scale * 0.07 + r * 0.05) * RandomSign());
      }
      if (u.y > StageHeight() - 200) u.vy = static_cast<Single>(-u.scale * 0.05);
    });
    Guarded([&] {
      Entity& u = ufos[iUfo];
      if (u.x < -scrollX - 50) u.vx = static_cast<Single>(u.scale * 0.07);
    });
    Guarded([&] {
      Entity& u = ufos[iUfo];
      u.x += u.vx;
      u.y += u.vy;
    });
    // The stage draws the UFO where the tick leaves it and nothing is tested against it, so the
    // sprite is handed over once, on the last run.
    if (!lastRun) continue;
    Guarded([&] {
      const Entity& u = ufos[iUfo];
      stage.MoveSprite(u.sprite, u.x, u.y, u.frame);
    });
    Guarded([&] { stage.ScaleSprite(ufos[iUfo].sprite, ufos[iUfo].scale); });
  }
}

// Once a tick while no child is in the beam: the UFO's frames turn, and now and then it
// vanishes; after a while hidden it reappears a little way off.
void Game::UfoCruise(Entity& u) {
  const Long now = static_cast<Long>(platform.GetTickCount());
  if (u.frame != kUfoHidden) {
    u.frame = static_cast<Integer>(u.frame + 1);
    if (u.frame >= kUfoCruiseFrames) u.frame = 0;
    ufoHidePick = ToInteger(platform.Random() * 110);
    if (u.frame == ufoHidePick) {
      ufoHideAge = 0;
      ufoHideTick = now;
      u.frame = kUfoHidden;
    }
  }
  if (u.frame == kUfoHidden && ufoHideAge >= kUfoHiddenMs) {
    ufoHideAge = 0;
    ufoHideTick = now;
    u.frame = ToInteger(platform.Random() * 7);
    const double rx = platform.Random();
    u.x = static_cast<Single>(u.x + (u.scale * 0.7 + rx * 1.3) * RandomSign());
    const double ry = platform.Random();
    u.y = static_cast<Single>(u.y + (u.scale * 0.7 + ry * 0.8) * RandomSign());
  }
}

// The beam lifts the current child towards the current UFO's belly: free of every tool, drawn
// to the beam's middle, floating; at the belly it is taken. No guard of its own: a statement
// that fails ends the step for this run.
void Game::UFO_UP() {
  Entity& c = children[iChild];
  const Entity& u = ufos[iUfo];
  const Single s = c.scale;
  if (u.frame == kUfoBeamFirst) PlaySound(sndUfo);
  c.ladderFootY = 0;
  c.ladderState = 0;
  c.onRope = 0;
  c.hazard = kHazardNone;
  const double beamMiddle = u.x + 0.74 * u.scale, middle = c.x + 0.23 * s;
  if (beamMiddle > middle)
    c.x = static_cast<Single>(c.x + 0.01 * s);
  else if (beamMiddle < middle)
    c.x = static_cast<Single>(c.x - 0.01 * s);
  if (c.frameFirst != kStripFall && c.frameFirst != kStripTurnTowards)
    SetStripRandomFrame(c, kStripFall);
  c.vy = static_cast<Single>(-0.01 * s);
  c.y += c.vy;
  if (u.y + 0.15 * u.scale < c.y && c.y < u.y + 0.25 * u.scale) {
    c.status = kStatusLeaving;
    c.abducted = 0;
  }
}

}  // namespace kelvane
