// One frame tick of the game, headless, with ten children walking the real landscape, again with
// ladders laid at the children's feet so that some of them climb, and again with a helicopter
// held over them so that they gather under its rope and ride on it: the whole tick, stage update
// included, against the stage update alone in the same run. The target is a tick under
// 1 ms; a frame at 50 frames a second has 20 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/ratio_report.h"
#include "game/headless/headless_game.h"

namespace {

// The demo at the given level, run for a while so that the children are spread out.
std::unique_ptr<kelvane::HeadlessGame> RunningDemo(int children) {
  auto run = std::make_unique<kelvane::HeadlessGame>(KELVANE_BUILD_DATA, 1);
  run->Start();
  run->GetGame().form.Slider2.value = children;
  run->GetGame().Command2_Click();
  for (int i = 0; i < 500; ++i)
    run->Tick();
  return run;
}

// A ladder laid at the feet of each child on the ground, facing the way the child walks, with its
// foot level at the child's feet: the child boards it at its next tick. Twelve ladders, six of each
// facing; a ladder's scale follows its depth, found here by a few rounds of guessing.
void LayLaddersAtTheChildrensFeet(kelvane::Game& game) {
  int left = 1, right = 7;
  for (int i = 1; i <= game.childCount; ++i) {
    const kelvane::Entity& child = game.children[i];
    if (child.onRope != 0) continue;  // a ladder is for a child on the ground
    const bool walksRight = child.vx > 0;
    int& next = walksRight ? left : right;
    if (next > (walksRight ? 6 : 12)) continue;
    kelvane::Entity& ladder = game.ladders[next++];
    const float footX = child.x + 0.43f * child.scale, footY = child.y + 0.7f * child.scale;
    float scale = child.scale;
    for (int round = 0; round < 4; ++round) {
      ladder.y = footY - 1.46f * scale;
      scale = std::clamp(0.0007f * ladder.y * ladder.y - 45, 30.0f, 100.0f);
    }
    ladder.x = walksRight ? footX - 0.3f * scale : child.x - 0.6f * scale;
    ladder.scale = scale;
  }
}

// The children on a ladder.
int Climbing(const kelvane::Game& game) {
  int climbing = 0;
  for (int i = 1; i <= game.childCount; ++i)
    climbing += game.children[i].ladderState != 0;
  return climbing;
}

// Helicopter 1 held over the right bank of the river with five children put under its rope's
// end: they climb on, and the other children, bound to the rope, walk to it. A rope that snapped
// under a sixth child is mended.
void HoldTheHelicopterOverTheChildren(kelvane::Game& game) {
  kelvane::Entity& heli = game.helis[1];
  heli.x = 450;
  heli.y = 226;
  game.heldHeli = 1;
  game.ropeSnap = game.ropeBottomY = 0;
  game.ropes[1].fallSpeed = 0;
  for (int i = 1; i <= std::min<int>(game.childCount, kelvane::kRopeCapacity); ++i) {
    kelvane::Entity& c = game.children[i];
    c.x = static_cast<float>(485 + i);
    c.y = static_cast<float>(395 + 3 * i);
    c.vx = c.vy = c.fallSpeed = 0;
    c.floorY = c.ladderState = c.ladderFootY = 0;
    c.status = kelvane::kStatusInPlay;
    c.home = 0;
  }
}

void BM_Tick(benchmark::State& state) {
  auto run = RunningDemo(static_cast<int>(state.range(0)));
  for (auto _ : state)
    run->Tick();
  state.counters["sprites"] = run->GetGame().stage.GetSpriteTotal();
}

void BM_UpdateStage(benchmark::State& state) {
  auto run = RunningDemo(static_cast<int>(state.range(0)));
  kelvane::StageCalls& stage = run->GetGame().stage;
  for (auto _ : state)
    benchmark::DoNotOptimize(stage.UpdateStage());
}

// The ladders are laid again every 50 ticks, so that children keep boarding while the ticks
// are timed; the counter is the children on a ladder in an average tick.
void BM_TickClimbing(benchmark::State& state) {
  auto run = RunningDemo(static_cast<int>(state.range(0)));
  kelvane::Game& game = run->GetGame();
  long ticks = 0, climbing = 0;
  for (auto _ : state) {
    if (ticks % 50 == 0) LayLaddersAtTheChildrensFeet(game);
    run->Tick();
    climbing += Climbing(game);
    ++ticks;
  }
  state.counters["climbing"] = static_cast<double>(climbing) / static_cast<double>(ticks);
}

// The helicopter is held over the children again every 100 ticks; the counter is the children
// on the rope in an average tick.
void BM_TickWithHelicopter(benchmark::State& state) {
  auto run = RunningDemo(static_cast<int>(state.range(0)));
  kelvane::Game& game = run->GetGame();
  long ticks = 0, onRope = 0;
  for (auto _ : state) {
    if (ticks % 100 == 0) HoldTheHelicopterOverTheChildren(game);
    run->Tick();
    onRope += game.onRopeCount;
    ++ticks;
  }
  state.counters["on_rope"] = static_cast<double>(onRope) / static_cast<double>(ticks);
}

// Every tool in use: in each round of 200 ticks the helicopter is held over the children for
// 100 ticks and then let go to fly home, while a flag held for 50 ticks, binding the children
// as they come free, and then planted on the left bank gathers them; the ladders are laid at
// the children's feet every 50 ticks. The counters are the children on the rope, at the flag and on
// a ladder in an average tick.
void BM_TickWithEveryTool(benchmark::State& state) {
  auto run = RunningDemo(static_cast<int>(state.range(0)));
  kelvane::Game& game = run->GetGame();
  long ticks = 0, onRope = 0, gathering = 0, climbing = 0;
  for (auto _ : state) {
    if (ticks % 50 == 0) LayLaddersAtTheChildrensFeet(game);
    if (ticks % 200 == 0) HoldTheHelicopterOverTheChildren(game);
    if (ticks % 200 == 100) {
      game.heldHeli = kelvane::kNothingHeld;
      game.flags[1].x = 120;
      game.flags[1].y = 380;
      game.heldFlag = 1;
    }
    if (ticks % 200 == 150) game.heldFlag = kelvane::kNothingHeld;  // planted
    run->Tick();
    onRope += game.onRopeCount;
    climbing += Climbing(game);
    for (int i = 1; i <= game.childCount; ++i)
      gathering += game.children[i].gatherTarget == 1;
    ++ticks;
  }
  const auto average = [&](long count) {
    return static_cast<double>(count) / static_cast<double>(ticks);
  };
  state.counters["on_rope"] = average(onRope);
  state.counters["at_flag"] = average(gathering);
  state.counters["climbing"] = average(climbing);
}

BENCHMARK(BM_Tick)->Name("tick/children")->Arg(10)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickClimbing)
    ->Name("tick_with_ladders/children")
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickWithHelicopter)
    ->Name("tick_with_helicopter/children")
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickWithEveryTool)
    ->Name("tick_with_every_tool/children")
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateStage)->Name("update_stage/children")->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("tick / stage update alone, 10 children", "tick/children/10",
                      "update_stage/children/10");
  reporter.PrintRatio("tick with every tool / stage update alone, 10 children",
                      "tick_with_every_tool/children/10", "update_stage/children/10");
  for (const char* name :
       {"tick/children/10", "tick_with_ladders/children/10", "tick_with_helicopter/children/10",
        "tick_with_every_tool/children/10"}) {
    bench::Timing tick;
    if (reporter.Find(name, tick))
      std::printf("%s: %.1f us, %s the 1 ms target\n", name, tick.real * 1e6,
                  tick.real < 1e-3 ? "within" : "OVER");
  }
  benchmark::Shutdown();
  return 0;
}
