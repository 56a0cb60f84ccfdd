// Signal lamps, the cloud, the animated scenery and the day phases: what the tick advances on the
// panel and the stage while nobody acts. The red lamp blinks for a second when a child is lost, the
// yellow one, with a cry for help, when a child is in danger; green means all is well.
#include "game/core/game.h"
#include "game/core/tick_age.h"

namespace kelvane {

namespace {

// A blink lasts a second and flashes five times: lit below 150 ms, and in four more windows of
// 150 ms between their ends.
bool BlinkLit(Long age) {
  if (age < 150) return true;
  for (Long start : {200, 400, 600, 800})
    if (age > start && age < start + 150) return true;
  return false;
}

// The cloud strip repeats every 750 pixels: it drifts left through one repeat and starts again.
constexpr Integer kCloudRepeat = 750;

// A phase changes only on a tick that finds its length passed by less than this.
constexpr Long kDayPhaseWindowMs = 120;

}  // namespace

// The lamps for the current child: a lost child starts the red blink and a child in danger the
// yellow one, each unless one of its colour is running; a running blink shows its lamp lit or
// unlit by its age and puts the green lamp out; once neither runs, green is lit. Called for each
// child in turn, so the lamps end the tick showing every child's state. The green lamp is written
// once with its final state, so that an idle tick changes no control.
void Game::SignalLamps() {
  const uint32_t now = platform.GetTickCount();
  const Entity& child = children[iChild];
  // A blink that ended is set idle; one that runs, or is idle, shows its lamp by its age.
  auto blink = [&](Long& age, Long tick, Control& lit, Control& unlit) {
    if (age > kSignalIdle) {
      age = kSignalIdle;
      return;
    }
    age = MsSince(now, tick);
    const bool on = BlinkLit(age);
    lit.visible = on;
    unlit.visible = !on;
  };
  if (child.status == kStatusLeaving && signalAge > 999) {
    signalAge = 0;
    signalTick = static_cast<Long>(now);
  }
  blink(signalAge, signalTick, form.Image11, form.Image8);
  // Falling fast (not jumping), carried off by the UFO, or any earthquake: the child cries for
  // help, unless the quake drowns it or the child is home already.
  const bool inDanger = (child.fallSpeed > 0.08 * child.scale && child.jumpMark != kJumping) ||
                        child.abducted == 1 || quakeShift != 0;
  if (elapsedMs > 3000 && helpAge > 999 && inDanger) {
    if (quakeShift == 0 && child.home != 1) PlaySound(sndHelp);
    helpAge = 0;
    helpTick = static_cast<Long>(now);
  }
  blink(helpAge, helpTick, form.Image10, form.Image7);
  // A running blink holds the green lamp out.
  const bool allWell = signalAge > 999 && helpAge > 999;
  form.Image9.visible = allWell;
  form.Image6.visible = !allWell;
}

// The cloud drifts one pixel left a tick; scrolling moves it too, and either way it stays
// within one repeat of its strip.
void Game::CloudDrift() {
  cloudX = ToInteger(cloudX - 1);
  if (cloudX <= -kCloudRepeat)
    cloudX = 0;
  else if (cloudX > 0)
    cloudX = -kCloudRepeat;
}

// The water and the castle animate, and every piece of the landscape is handed to the stage at
// the place the tick computed: the water every third tick, the castle every tick. These are
// statements of the tick, each guarded on its own.
void Game::SceneryAnimation() {
  Guarded([&] { stage.MoveSprite(sprRiver, riverX, riverY, riverFrame); });
  Guarded([&] {
    waterTick = ToInteger(waterTick + 1);
    if (waterTick < 3) return;
    waterTick = 0;
    riverFlowFrame = static_cast<Integer>((riverFlowFrame + 1) % 8);
    pondFrame = static_cast<Integer>((pondFrame + 1) % 8);
    waveFrame = static_cast<Integer>((waveFrame + 1) % 16);
    fallFrame = static_cast<Integer>((fallFrame + 1) % 8);
  });
  Guarded([&] { stage.MoveSprite(sprRiverFlow, riverFlowX, riverFlowY, riverFlowFrame); });
  Guarded([&] { stage.MoveSprite(sprPond, pondX, pondY, pondFrame); });
  Guarded([&] { stage.MoveSprite(sprWave, waveX, waveY, waveFrame); });
  Guarded([&] { stage.MoveSprite(sprFall, fallX, fallY, fallFrame); });
  Guarded([&] {
    seaFrame = 0;
    stage.MoveSprite(sprSea, seaX, seaY, seaFrame);
  });
  Guarded([&] {
    goalFrame = static_cast<Integer>((goalFrame + 1) % 8);
    stage.MoveSprite(sprGoal, goalX, goalY, goalFrame);
  });
  for (int i = 1; i <= appleCount; ++i) {
    Guarded([&] { stage.ScaleSprite(apples[i].sprite, apples[i].scale); });
    Guarded([&] { stage.MoveSprite(apples[i].sprite, apples[i].x, apples[i].y, apples[i].frame); });
  }
  Guarded([&] { stage.ScaleSprite(sprMainPic, mainPicScale); });
  Guarded([&] { stage.MoveSprite(sprMainPic, mainX, mainY, mainPicFrame); });
  Guarded([&] { stage.ScaleSprite(sprMainLine, mainLineScale); });
  Guarded([&] { stage.MoveSprite(sprMainLine, mainX, mainY, mainLineFrame); });
}

// With the day/evening/night option ticked the phase clock runs, the option's bonus counts, and a
// phase that has lasted its length moves on; unticked, the clock stands at the phase's start and
// the bonus is gone. A tick must fall within the window after the length: a game so slow that
// none does keeps its phase.
void Game::DayPhases() {
  if (form.Check3.value == 0) {
    dayPhaseStartMs = elapsedMs;
    bonusDay = 0;
    return;
  }
  bonusDay = 3000;
  dayPhaseAge = ToLong(static_cast<double>(elapsedMs) - dayPhaseStartMs);
  if (dayPhase < kPhaseDay || dayPhase > kPhaseDawn) return;
  const Long length = kDayPhaseLengthMs[dayPhase];
  if (dayPhaseAge > length && dayPhaseAge < length + kDayPhaseWindowMs) NextDayPhase();
}

}  // namespace kelvane
