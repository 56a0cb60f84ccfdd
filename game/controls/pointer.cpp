// Pointer input on the stage: grabbing and dropping children and tools, dragging what is held,
// the tool buttons under a press, the pad under a right press, and the hand's hold clock.
#include <cmath>
#include <string>

#include "game/core/game.h"
#include "game/core/number_format.h"
#include "game/core/tick_age.h"
#include "game/state/tool_bar.h"

namespace kelvane {

namespace {

constexpr Integer kLeftButton = 1;
constexpr Integer kRightButton = 2;
constexpr Long kHoldLimitMs = 3000;

// The pointer picture of a button: pressed, or open after it.
const char* PressedPicture(Integer button) {
  return button == kRightButton ? "Image3" : "Image1";
}
const char* OpenPicture(Integer button) {
  return button == kRightButton ? "Image4" : "Image2";
}

}  // namespace

bool Game::HoldingAnything() const {
  return heldChild != kNothingHeld || heldLadder != kNothingHeld || heldHeli != kNothingHeld ||
         heldFlag != kNothingHeld;
}

// A child let go walks off to one side; dropped near the bottom edge it walks back up.
void Game::LetGo(Entity& child, bool toRight) {
  const Single s = child.scale;
  child.vx = (toRight ? 0.02f : -0.02f) * s;
  child.vy = 0.01f * s;
  SetStrip(child, toRight ? kStripWalkRight : kStripWalkLeft);
  form.pointerPicture = toRight ? "Image4" : "Image2";
  if (child.contact >= kContactEdge) child.floorY = 0;
  if (child.y > StageHeight() - 0.9f * s) {
    child.vy = -0.02f * s;
    child.fallSpeed = 0;
  }
}

// The hand picture on button 1 follows the pointer while the hand is active, and shows that no
// hand is left once the stock is spent.
void Game::ShowHandPicture(Integer button) {
  Entity& hand = buttons[1];
  if (stockHand > 0 && hand.frame == kButtonActive) {
    const std::string& shown = form.pointerPicture;
    if (shown == "Image1") handIconFrame = 1;
    if (shown == "Image2") handIconFrame = 0;
    if (shown == "Image3") handIconFrame = 2;
    if (shown == "Image4") handIconFrame = 3;
  } else if (stockHand < 1 && handIconFrame < 4) {
    handIconFrame = button == kRightButton ? 5 : 4;
    hand.frame = kButtonUsedUp;
  }
}

void Game::Zarvel1_MouseMove(Integer button, Integer, Single x, Single y) {
  pointerX = ToInteger(x - 3);
  pointerY = ToInteger(y + 2);
  // A right drag around the pad moved under the pointer gives every child its direction.
  const Single top = static_cast<Single>(form.Zarvel1.top);
  padDir = 0;
  if (button == kRightButton && y > top + 4 && padY > top - 22) {
    if (x <= padX + 1)
      padDir = 1;
    else if (x >= padX + 55)
      padDir = 2;
    else if (y <= padY - 3)
      padDir = 3;
    else if (y >= padY + 49)
      padDir = 4;
  }
  // What is held follows the pointer, the grabbed point staying under it while the depth scale
  // changes with y.
  const auto drag = [&](Entity& e, Single dx, Single dy, Single s0) {
    const Single s = e.scale;
    e.x = x - dx * s / s0;
    e.y = y - dy * s / s0;
  };
  if (heldChild != kNothingHeld) {
    Entity& child = children[heldChild];
    drag(child, grabDxChild, grabDyChild, grabScaleChild);
    // Carried over a ladder, its scale keeps following its y.
    for (Integer j = 1; j <= ladderCount; j = static_cast<Integer>(j + 1)) {
      Entity& ladder = ladders[j];
      if (stage.CollisionCheck(ladder.sprite, child.sprite, true) && child.contact < 3) {
        child.hazard = kHazardOverLadder;
        ladder.status = j;
      } else if (ladder.status == j && !stage.CollisionCheck(ladder.sprite, child.sprite, true)) {
        child.hazard = kHazardNone;
        ladder.status = 0;
      }
    }
  } else if (heldLadder != kNothingHeld) {
    drag(ladders[heldLadder], grabDxLadder, grabDyLadder, grabScaleLadder);
  } else if (heldHeli != kNothingHeld) {
    pointerRise = ToInteger(pointerPrevY - y);
    pointerPrevY = ToInteger(y);
    drag(helis[heldHeli], grabDxHeli, grabDyHeli, grabScaleHeli);
  } else if (heldFlag != kNothingHeld) {
    drag(flags[heldFlag], grabDxFlag, grabDyFlag, grabScaleFlag);
  }
}

// Like the tick, the press attempts every statement: one that fails is skipped and the handler
// goes on with the next.
void Game::Zarvel1_MouseDown(Integer button, Integer, Single xIn, Single yIn) {
  const Single x = std::trunc(xIn);
  const Single y = std::trunc(yIn);
  Guarded([&] {
    if (button == kLeftButton || button == kRightButton)
      form.pointerPicture = PressedPicture(button);
  });
  Guarded([&] { ShowHandPicture(button); });
  bool holding = false;
  Guarded([&] { holding = HoldingAnything(); });
  if (holding) {
    Guarded([&] { Release(button); });
  } else {
    bool took = false;
    Guarded([&] { took = GrabChild(x, y); });
    Guarded([&] { took |= GrabTools(x, y); });
    // A right press on free ground moves the pad under the pointer until the release.
    bool padFollows = false;
    Guarded([&] { padFollows = !took && button == kRightButton && y > form.Zarvel1.top + 4; });
    if (padFollows) {
      Guarded([&] { padX = ToInteger(x - 26); });
      Guarded([&] { padY = ToInteger(y - 26); });
    }
  }
  Guarded([&] { ToolButtonsUnderPress(button); });
}

// The first child under the pointer's hot spot: the hand grabs it, or, with no hand left, the
// notice says so. True when a child was found. The grab is reckoned from the pressed point (x, y),
// which the drag follows, so that what is grabbed stays under the pointer; the hot spot beside it
// only finds what is there.
bool Game::GrabChild(Single x, Single y) {
  const Long now = static_cast<Long>(platform.GetTickCount());
  for (Integer i = 1; i <= childCount; i = static_cast<Integer>(i + 1)) {
    Entity& c = children[i];
    const Single s = c.scale;
    if (!stage.CollisionCheck(sprPointer, c.sprite, false) || c.home != 0) continue;
    if (!(pointerX > c.x + 0.1f * s && pointerX < c.x + 0.3f * s)) continue;
    if (!(pointerY > c.y + 0.04f * s && pointerY < c.y + 0.73f * s)) continue;
    comboClickAge = 0;
    comboClickTick = now;
    if (stockHand > 0) {
      heldChild = i;
      c.fallSpeed = 0;
      c.ladderFootY = 0;
      c.floorY = ToInteger(c.y + 0.7f * s);
      c.ladderState = 0;
      c.onRope = 0;
      c.hazard = kHazardNone;
      c.status = kStatusInPlay;
      c.abducted = 0;
      c.vx = 0;
      c.vy = 0;
      stockHand = ToInteger(stockHand - 1);
      buttons[1].frame = kButtonActive;
      grabDxChild = x - c.x;
      grabDyChild = y - c.y;
      grabScaleChild = s;
      SetStrip(c, kStripFall);
      PlaySound(sndGrab);
    } else {
      // Nothing is held: the notice over the child's name says why. A hold of the child found
      // would outlive the notice for a child that cannot show it, one leaving the field say, and
      // the hand's three-second limit would then let it go as if carried.
      noHandNotice = 1;
      PlaySound(sndBonus);
    }
    PickName(i - 1);
    return true;
  }
  return false;
}

// The tools under the pointer's hot spot, each kind by itself: the first ladder that can be
// taken, the first helicopter, the first flag, reckoned from the pressed point (x, y) as a child
// is. True when any was taken.
bool Game::GrabTools(Single x, Single y) {
  // The first of a table under the pointer that `takeable` allows is held, with its grab data.
  const auto take = [&](Table& tools, Integer count, Integer& held, Single& dx, Single& dy,
                        Single& s0, auto takeable) {
    for (Integer i = 1; i <= count; i = static_cast<Integer>(i + 1)) {
      Entity& tool = tools[i];
      if (!stage.CollisionCheck(sprPointer, tool.sprite, true) || !takeable(tool)) continue;
      held = i;
      dx = x - tool.x;
      dy = y - tool.y;
      s0 = tool.scale;
      return true;
    }
    return false;
  };
  const auto any = [](Entity&) { return true; };
  bool took = take(ladders, ladderCount, heldLadder, grabDxLadder, grabDyLadder, grabScaleLadder,
                   [](Entity& ladder) {  // not one shown used up
                     return ladder.frame == kLadderFacingLeft || ladder.frame == kLadderFacingRight;
                   });
  took |= take(helis, heliCount, heldHeli, grabDxHeli, grabDyHeli, grabScaleHeli, any);
  took |=
      take(flags, flagCount, heldFlag, grabDxFlag, grabDyFlag, grabScaleFlag, [&](Entity& flag) {
        // A flag in the sky, or at home, sends both flags home before it is taken.
        if (flag.contact <= kContactEdge) FlagsHome();
        return true;
      });
  return took;
}

void Game::FlagsHome() {
  for (Integer i = 1; i <= flagCount; i = static_cast<Integer>(i + 1)) {
    flags[i].x = toolbar::kFlagHome.x;
    flags[i].y = toolbar::kFlagHome.y;
  }
}

// A press while something is held lets it go where it is: a child walks off to the pressed
// side, a helicopter sends the children off that way, a flag in the air goes home.
void Game::Release(Integer button) {
  const bool right = button == kRightButton;
  const Integer child = heldChild, ladder = heldLadder, heli = heldHeli, flag = heldFlag;
  HoldNothing();
  if (child != kNothingHeld) {
    LetGo(children[child], right);
    return;
  }
  form.pointerPicture = OpenPicture(button);
  if (ladder != kNothingHeld) return;
  if (heli != kNothingHeld) {
    for (Integer i = 1; i <= childCount; i = static_cast<Integer>(i + 1))
      children[i].vx = (right ? 0.02f : -0.02f) * children[i].scale;
    return;
  }
  if (flag != kNothingHeld && flags[flag].contact <= kContactEdge) FlagsHome();
}

// The buttons under the pointer after the press: a tool taken from its button is paid for, the
// hand button toggles, and the jump shoes start or stop.
void Game::ToolButtonsUnderPress(Integer button) {
  // A flag or helicopter taken is paid from its stock, or let go when none is left.
  const auto payOrLetGo = [](Entity& b, Integer& stock, Integer& held) {
    if (stock > 0) {
      b.frame = kButtonActive;
      stock = ToInteger(stock - 1);
    } else {
      held = kNothingHeld;
    }
  };
  for (iButton = 1; iButton <= 6; iButton = static_cast<Integer>(iButton + 1)) {
    Entity& b = buttons[iButton];
    if (!stage.CollisionCheck(sprPointer, b.sprite, false)) continue;
    if (heldChild != kNothingHeld) continue;
    if (heldFlag != kNothingHeld) {
      payOrLetGo(b, stockFlag, heldFlag);
    } else if (heldHeli != kNothingHeld) {
      payOrLetGo(b, stockHeli, heldHeli);
    } else if (heldLadder != kNothingHeld) {
      const Integer facing = ladders[heldLadder].frame;
      if (stockLadderL > 0 && facing == kLadderFacingLeft) {
        b.frame = kButtonActive;
        stockLadderL = ToInteger(stockLadderL - 1);
      }
      if (stockLadderR > 0 && facing == kLadderFacingRight) {
        b.frame = kButtonActive;
        stockLadderR = ToInteger(stockLadderR - 1);
      }
    } else if (iButton == 6) {
      JumpShoes(button);
    } else if (iButton == 1) {
      if (stockHand >= 1) {
        if (b.frame == kButtonPointedAt)
          b.frame = kButtonActive;
        else if (b.frame == kButtonActive)
          b.frame = kButtonPointedAt;
      } else if (handIconFrame <= 3) {
        handIconFrame = button == kRightButton ? 5 : 4;
      } else if (b.frame != kButtonUsedUp) {
        b.frame = kButtonUsedUp;
      }
    }
  }
}

// The jump shoes: a press starts the jumping while shoes are left, and stops it at no cost.
void Game::JumpShoes(Integer button) {
  const bool right = button == kRightButton;
  const Integer walk = right ? kStripWalkRight : kStripWalkLeft;
  const auto sendAll = [&](bool stopping) {
    for (Integer i = 1; i <= childCount; i = static_cast<Integer>(i + 1)) {
      Entity& c = children[i];
      const double r = platform.Random();
      if (stopping && c.ladderState != 0) {
        c.jumpMark = 0;
        continue;
      }
      if (c.frameFirst == walk) continue;
      SetStrip(c, walk);
      const Single speed = static_cast<Single>(0.04 * c.scale + 0.7 * r);
      c.vx = right ? speed : -speed;
    }
  };
  Entity& shoes = buttons[6];
  if (stockShoes > 0 && jumpAllOn == 0) {
    shoes.frame = kButtonActive;
    jumpAllOn = 1;
    stockShoes = ToInteger(stockShoes - 1);
    sendAll(false);
    shoesBtnFrame = right ? 3 : 1;
  } else if (jumpAllOn == 1) {
    if (stockShoes > 0) shoes.frame = kButtonActive;
    jumpAllOn = 0;
    sendAll(true);
    shoesBtnFrame = stockShoes > 0 ? (right ? 2 : 0) : (right ? 4 : 5);
  }
}

void Game::Zarvel1_MouseUp(Integer button, Integer, Single, Single) {
  const bool right = button == kRightButton;
  if (!HoldingAnything())
    form.pointerPicture = OpenPicture(button);
  else if (heldChild != kNothingHeld || heldLadder != kNothingHeld || heldFlag != kNothingHeld)
    form.pointerPicture = right ? "Image3" : "Image1";
  else
    form.pointerPicture = "Image5";  // only a helicopter
  for (Integer k = 1; k <= 6; k = static_cast<Integer>(k + 1)) {
    Entity& b = buttons[k];
    if (stage.CollisionCheck(sprPointer, b.sprite, false) && ButtonUsedUp(k))
      b.frame = kButtonUsedUp;
  }
  ShowHandPicture(button);
  padX = toolbar::kPad.x;
  padY = toolbar::kPad.y;
}

// The hand's hold clock, once a child step: a child cannot be carried for more than three
// seconds; the stage's tooltip counts the time left.
void Game::HandHoldClock() {
  const uint32_t now = platform.GetTickCount();
  if (heldChild != kNothingHeld && holdAge > 3999) {
    holdAge = 0;
    holdTick = static_cast<Long>(now);
  } else if (heldChild == kNothingHeld) {
    holdTick = static_cast<Long>(now);
  }
  if (heldChild == kNothingHeld || holdAge < kHoldLimitMs) {
    holdAge = MsSince(now, holdTick);
    if (heldChild != kNothingHeld)
      form.Zarvel1.toolTip = FormatNumber(3 - holdAge / 1000.0, "残り0") + "秒";
    return;
  }
  LetGo(children[heldChild], platform.Random() > 0.5);
  HoldNothing();
  holdAge = kHoldIdle;
}

// A click on a child with no hand left: while the child's name is picked (for a second), the
// marker over it says so, and the child the click found is not held.
void Game::NoHandNotice() {
  const Entity& c = children[iChild];
  if (noHandNotice != 1 || form.Combo1.listIndex != iChild - 1 || c.status != kStatusInPlay ||
      comboClickAge > 1000)
    return;
  const Single s = c.scale;
  form.Text24.SetText("手の残りがありません りんごを３個食べてね");
  form.Text24.backColor = 0x0080C0FF;
  form.Text24.width = 232;
  form.Text24.left = ToInteger(form.Zarvel1.left + c.x + 0.1f * s);
  form.Text24.top = ToInteger(form.Zarvel1.top + c.y - 22);
  form.Text24.visible = true;
  heldChild = kNothingHeld;
}

}  // namespace kelvane
