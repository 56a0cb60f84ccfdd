// One frame tick of the game, headless, with ten children walking the real landscape: the whole
// tick, stage update included, against the stage update alone in the same run. The target is a
// tick under 1 ms; a frame at 50 frames a second has 20 ms.
#include <benchmark/benchmark.h>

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

BENCHMARK(BM_Tick)->Name("tick/children")->Arg(10)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateStage)->Name("update_stage/children")->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("tick / stage update alone, 10 children", "tick/children/10",
                      "update_stage/children/10");
  bench::Timing tick;
  if (reporter.Find("tick/children/10", tick))
    std::printf("tick at 10 children: %.1f us, %s the 1 ms target\n", tick.real * 1e6,
                tick.real < 1e-3 ? "within" : "OVER");
  benchmark::Shutdown();
  return 0;
}
