// The death of a child: its own picture plays in the child's place, sinking or falling, and then
// the child is removed from the game.
#include "game/core/game.h"

namespace kelvane {

// Once a tick for a child whose status is leaving (the last ladder of the ladder pass). No
// guard of its own: a statement that fails ends the step for this tick.
void Game::キャラクタ死亡() {
  if (iLadder != ladderCount || children[iChild].status != kStatusLeaving) return;
  Entity& child = children[iChild];
  Entity& death = deaths[iChild];
  Entity& shadow = shadows[iChild];
  const Single parked = static_cast<Single>(StageHeight() + 500);
  const auto shadowFollows = [&] {
    shadow.scale = death.scale;
    shadow.x = death.x + 0.6f * death.scale;
    shadow.y = death.y + 1.2f * death.scale;
  };

  if (death.frame == 0) {  // the death begins
    PlaySound(sndDeath);
    shadow.frame = kShadowHidden;
    shadowCaps[iChild].frame = kHeadPointHidden;
    // A child lost in a hazard keeps the size it had there; otherwise its depth decides.
    if (child.hazard != kHazardNone)
      death.scale = child.scale;
    else
      death.scale = DepthScale(child.y, 30, 100);
    death.x = child.x - death.scale / 2;
    death.y = child.y - death.scale / 1.2f;
    shadowFollows();
    child.x = -5000;
    child.y = parked;
  } else if (death.frame < 8) {
    shadowFollows();
    death.y += death.scale * (child.contact != kContactAir ? 0.1f : 0.4f);  // sinks, or falls
  } else {
    shadowFollows();
    if (child.contact == kContactAir && death.y < StageHeight() + 100) {
      death.frame = 0;  // still falling: the falling frames again
    } else {
      child.status = kStatusGone;
      for (Entity* e : {&child, &shadow, &shadowCaps[iChild]}) {
        e->x = -5000;
        e->y = parked;
      }
      death.frame = -1;  // the stage draws no frame below 0
      child.hazard = kHazardNone;
    }
  }
  stage.MoveSprite(death.sprite, death.x, death.y, death.frame);
  stage.ScaleSprite(death.sprite, death.scale);
  death.frame = static_cast<Integer>(death.frame + 1);
}

}  // namespace kelvane
