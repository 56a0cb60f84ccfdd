// Signal lamps, the cloud, the animated scenery and the day phases.
// Procedures whose rules are not built yet do nothing.
#include "game/core/game.h"

namespace kelvane {

void Game::SignalLamps() {}

void Game::CloudDrift() {}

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

void Game::DayPhases() {}

}  // namespace kelvane
