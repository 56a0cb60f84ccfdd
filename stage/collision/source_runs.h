// How the stage pixels of a scaled sprite map to its source pixels, and a walk over the stage
// offsets of an overlap that stops only where the source offset of either of two sprites changes.
// Between two stops both sprites show the same source pixels, so a pixel collision reads one pair
// per stop and its cost follows the source pixels, not the scale.
#pragma once

#include <algorithm>
#include <cmath>

namespace zarvel {

// The source offset that stage offset i of a sprite scaled by s (above 0) shows: i / s truncated,
// computed in float as the collision check has always done. It never decreases as i grows: float
// conversion, division by a positive number and truncation all keep order.
inline int SourceOffset(int i, float s) {
  return static_cast<int>(static_cast<float>(i) / s);
}

class SourceRuns {
 public:
  // The scale factors of the two sprites, both above 0. The walk starts at stage offset 0.
  SourceRuns(float sa, float sb)
      : m_sa(sa), m_sb(sb), m_nextA(NextStep({0, 0}, sa)), m_nextB(NextStep({0, 0}, sb)) {}

  int Stage() const { return m_stage; }
  int SourceA() const { return m_a; }
  int SourceB() const { return m_b; }

  // Moves to the next stop before `end`; false when there is none.
  bool Next(int end) {
    const int stage = std::min(m_nextA.stage, m_nextB.stage);
    if (stage >= end) return false;
    m_stage = stage;
    if (m_nextA.stage == stage) {
      m_a = m_nextA.source;
      m_nextA = NextStep(m_nextA, m_sa);
    }
    if (m_nextB.stage == stage) {
      m_b = m_nextB.source;
      m_nextB = NextStep(m_nextB, m_sb);
    }
    return true;
  }

 private:
  // A stage offset and the source offset it shows.
  struct Step {
    int stage;
    int source;
  };

  // The first stage offset after `at` that shows a later source offset. The estimate from the
  // exact product can lie one past it, where the float quotient of an earlier offset rounds up
  // onto the next whole number; stepping from the estimate finds the exact place.
  static Step NextStep(Step at, float s) {
    const double estimate = std::ceil(static_cast<double>(at.source + 1) * static_cast<double>(s));
    int next = std::max(at.stage + 1, static_cast<int>(estimate));
    while (next > at.stage + 1 && SourceOffset(next - 1, s) > at.source)
      --next;
    int source;
    while ((source = SourceOffset(next, s)) == at.source)
      ++next;
    return {next, source};
  }

  float m_sa, m_sb;
  int m_stage = 0, m_a = 0, m_b = 0;
  Step m_nextA, m_nextB;
};

}  // namespace zarvel
