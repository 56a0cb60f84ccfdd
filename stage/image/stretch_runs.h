// The drawn runs of a keyed scaled copy: for each drawn row, the source row it shows and the runs
// of drawn columns that show opaque source bytes. An image keeps those of its last keyed scaled
// copy when the copy before it was the same, so drawing the same frame again at the same size and
// with the same clipping reads the runs instead of working them out from the spans row by row.
// The pixels themselves are read anew by every copy.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <vector>

namespace zarvel {

class StretchRuns {
 public:
  // Drawn columns [begin, end) of drawn row row, showing source row sourceRow.
  struct Run {
    int row;
    int sourceRow;
    int begin;
    int end;
  };
  // What the runs depend on: the copy's source rectangle, steps and clipped size, the source's
  // size, and the spans they were made from (OpaqueSpans::Generation).
  struct Key {
    int sx, sy, dw, dh, srcWidth, srcHeight;
    float xstep, ystep;
    uint64_t spans;
    bool operator==(const Key&) const = default;
  };

  bool Holds(const Key& key) const { return m_valid && m_key == key; }
  // Called for a copy whose runs are not held; forgets the runs. True when the last copy had the
  // same key: the copy's runs are worth keeping and are to be added. Else only the key is kept, so
  // that copies whose key changes every time (a figure stepping through its frames) cost no more.
  bool Repeats(const Key& key) {
    const bool repeated = m_seen && m_key == key;
    m_key = key;
    m_seen = true;
    m_valid = false;
    m_count = 0;
    return repeated;
  }
  // False when out of memory: the runs are then forgotten.
  bool Add(const Run& run) {
    if (m_count == m_runs.size() && !Grow()) return false;
    m_runs[m_count++] = run;
    return true;
  }
  // Every run of the key has been added.
  void Finish() { m_valid = true; }
  std::span<const Run> Runs() const { return {m_runs.data(), m_count}; }

 private:
  bool Grow() {
    try {
      m_runs.resize(std::max<size_t>(64, m_runs.size() * 2));
    } catch (const std::bad_alloc&) {
      m_count = 0;
      return false;
    }
    return true;
  }

  bool m_seen = false;
  bool m_valid = false;
  Key m_key{};
  // The runs are the first m_count; the storage is kept for the next copy.
  std::vector<Run> m_runs;
  size_t m_count = 0;
};

}  // namespace zarvel
