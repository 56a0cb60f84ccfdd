// The walk over an overlap of two scaled sprites: it stops at exactly the stage offsets where the
// source offset of either sprite changes, with the source offsets shown there.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <utility>
#include <vector>

#include "stage/collision/source_runs.h"

namespace {

using Stop = std::array<int, 3>;  // stage offset, source offset of each sprite

float Factor(int percent) {
  return static_cast<float>(percent) * 0.01f;
}

// Every stage offset below `end`, one by one: the stops are where a source offset changes.
std::vector<Stop> StopsOneByOne(int scaleA, int scaleB, int end) {
  const float sa = Factor(scaleA), sb = Factor(scaleB);
  auto source = [](int i, float s) { return static_cast<int>(static_cast<float>(i) / s); };
  std::vector<Stop> stops;
  for (int i = 0; i < end; ++i) {
    const Stop here{i, source(i, sa), source(i, sb)};
    if (stops.empty() || here[1] != stops.back()[1] || here[2] != stops.back()[2])
      stops.push_back(here);
  }
  return stops;
}

std::vector<Stop> StopsOfTheWalk(int scaleA, int scaleB, int end) {
  zarvel::SourceRuns runs(Factor(scaleA), Factor(scaleB));
  std::vector<Stop> stops;
  do {
    stops.push_back({runs.Stage(), runs.SourceA(), runs.SourceB()});
  } while (runs.Next(end));
  return stops;
}

TEST(SourceRuns, StopExactlyWhereEitherSourceOffsetChanges) {
  // 109 %: the float quotient of offset 109 rounds up onto 100, one offset before the exact
  // product says. Large and tiny scales, equal ones, and one sprite unscaled.
  std::vector<std::pair<int, int>> scales = {{109, 109},  {109, 100}, {100, 109},     {1, 3000},
                                             {7, 13},     {100, 100}, {3000, 2999},   {32767, 1},
                                             {50, 32767}, {33, 67},   {32767, 32766}, {1, 1}};
  std::mt19937 random(7);
  std::uniform_int_distribution<int> anyScale(1, 32767), smallScale(1, 400);
  for (int n = 0; n < 300; ++n)
    scales.emplace_back(n % 2 ? anyScale(random) : smallScale(random), anyScale(random));
  for (const auto& [a, b] : scales)
    for (int end : {1, 2, 17, 3000})
      EXPECT_EQ(StopsOfTheWalk(a, b, end), StopsOneByOne(a, b, end))
          << a << " % and " << b << " %, " << end << " offsets";
}

}  // namespace
