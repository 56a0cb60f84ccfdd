// Apples: a child that touches one starts eating it; the apple plays its eating frames, its core
// shrinks away, and the remains line up along the bottom of the stage as a tally. Every third
// apple gives the player one more hand.
#include "game/core/game.h"

namespace kelvane {

namespace {

// An apple's stages: on its tree, being eaten, its core shrinking, the remains at the bottom.
constexpr Integer kOnTree = 0, kBeingEaten = 1, kCoreShrinking = 2, kRemains = 3;
// The apples that ride the sea wave, and those that bob on the water.
constexpr int kOnWave[] = {17, 18};
constexpr int kOnWater[] = {19, 20};
// The hand-stock box lights up when an apple bonus adds a hand.
constexpr Color kBonusHandBlue = Rgb(128, 128, 255);

}  // namespace

// The pick-up test of the child step: a child that walks (not held, not on a ladder's foot, a
// rope or in the beam, and not jumping) starts every apple on a tree it touches.
void Game::ApplePickUp() {
  const Entity& c = children[iChild];
  if (iChild == heldChild || c.ladderFootY != 0 || c.status == kStatusLeaving || c.onRope != 0 ||
      c.abducted != 0 || c.jumpMark == kJumping)
    return;
  for (iApple = 1; iApple <= appleCount; iApple = static_cast<Integer>(iApple + 1)) {
    Entity& apple = apples[iApple];
    if (apple.status == kOnTree && stage.CollisionCheck(c.sprite, apple.sprite, false))
      apple.status = kBeingEaten;
  }
}

// Once a running tick, every apple: placed from the landscape's base point, floating where the
// water moves it, eaten frame by frame, its core shrinking, and the remains laid out. Each apple
// is a statement of its own, so a failing one leaves the others moving.
void Game::ApplePass() {
  for (iApple = 1; iApple <= appleCount; iApple = static_cast<Integer>(iApple + 1))
    Guarded([&] { MoveApple(apples[iApple]); });
  if (appleTriple == 3) {
    stockHand = ToInteger(stockHand + 1);
    appleTriple = 0;
    handIconFrame = 0;
    form.Text33.backColor = kBonusHandBlue;
  }
}

void Game::MoveApple(Entity& apple) {
  // The home place on the landscape is kept in frameFirst and frameLast.
  const Single homeX = static_cast<Single>(mainX + apple.frameFirst);
  const Single homeY = static_cast<Single>(mainY + apple.frameLast);
  const auto is = [&](const int(&which)[2]) { return iApple == which[0] || iApple == which[1]; };

  if (apple.status == kOnTree && apple.scale > 0) {
    apple.x = homeX;
    apple.y = homeY;
    if (is(kOnWave)) {
      apple.vx += RandomSign();
      if (apple.vx < -4)
        apple.vx = -3;
      else if (apple.vx > 4)
        apple.vx = 3;
      if (waterTick < 2) {
        if (waveFrame >= 2 && waveFrame <= 5)
          apple.vy += 3;
        else if (waveFrame >= 6 || waveFrame <= 1)
          apple.vy -= 1;
      }
      apple.x = homeX + apple.vx;
      apple.y = homeY + apple.vy;
    } else if (is(kOnWater)) {
      apple.vx += RandomSign();
      apple.vy += RandomSign();
      for (Single* offset : {&apple.vx, &apple.vy}) {
        if (*offset < -3)
          *offset = -2;
        else if (*offset > 4)
          *offset = 3;
      }
      apple.x = homeX + apple.vx;
      apple.y = homeY + apple.vy;
    }
  } else if (apple.status == kBeingEaten && apple.scale > 0) {
    apple.x = homeX;
    apple.y = homeY;
    apple.frame = static_cast<Integer>((apple.frame + 1) % 8);
    PlaySound(sndApple);
    if (apple.frame == 7) apple.status = kCoreShrinking;
  } else if (apple.status == kCoreShrinking && apple.scale > 0) {
    apple.x = homeX;
    // The core hops up and sinks back as it shrinks.
    apple.y = homeY + 1 / apple.scale - 0.6f * apple.scale;
    apple.scale -= 8;
  } else if (apple.status == kCoreShrinking) {
    applesEaten = ToInteger(applesEaten + 1);
    if (appleTriple == 0) crumbCount = ToInteger(crumbCount + 1);
    // The remains line up 18 pixels apart, with 14 more between groups of three.
    apple.x = static_cast<Single>(applesEaten * 18 + crumbCount * 14 - 24);
    appleTriple = ToInteger(appleTriple + 1);
    if (appleTriple == 3) PlaySound(sndBonus);
    apple.y = static_cast<Single>(StageHeight() - 30);
    apple.scale = 100;
    apple.frame = 7;
    apple.status = kRemains;
  }
}

}  // namespace kelvane
