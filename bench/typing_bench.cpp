// Typing into an edit field of the window, one change per character, against appending the same
// characters to a plain string in the same run: the cost per character must not grow with the
// text, so typing a long text stays linear in its length.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ratio_report.h"
#include "game/headless/headless_game.h"

namespace {

std::string Text(long characters) {
  std::string text;
  for (long i = 0; i < characters; ++i)
    text += i % 2 ? "x" : "字";
  return text;
}

void BM_UserType(benchmark::State& state) {
  kelvane::HeadlessGame run("", 1);  // the window only: no world is loaded
  const std::string text = Text(state.range(0));
  for (auto _ : state) {
    run.Form().Combo2.SetText("");
    run.Form().Combo2.selStart = 0;
    benchmark::DoNotOptimize(run.GetGame().UserType("Combo2", text));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Append(benchmark::State& state) {
  const std::string text = Text(state.range(0));
  for (auto _ : state) {
    std::string field;
    for (size_t i = 0; i < text.size(); ++i)
      field += text[i];
    benchmark::DoNotOptimize(field);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_UserType)
    ->Name("type/characters")
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append)->Name("append/characters")->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("typing 1M characters / 100k characters", "type/characters/1000000",
                      "type/characters/100000");
  reporter.PrintRatio("typing / appending to a string, 1M characters", "type/characters/1000000",
                      "append/characters/1000000");
  benchmark::Shutdown();
  return 0;
}
