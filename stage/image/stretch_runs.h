// The drawn runs of a keyed scaled copy: for each drawn row, the runs of drawn columns that show
// opaque source bytes, and the bytes they show. An image keeps those of its last keyed scaled
// copy when the copy before it was the same, so drawing the same frame again at the same size and
// with the same clipping copies each run whole instead of working it out from the spans and
// fetching its bytes one by one through the column table.
//
// The bytes are the source's as they were when kept. They stay right because the key holds the
// generation of the spans they were made from: the pixels cannot change without the spans being
// worked out anew (CDIB::PixelsChanged), which gives them a new generation.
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
  // Drawn columns [begin, end) of drawn row row.
  struct Run {
    int row;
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
    m_bytes = 0;
    return repeated;
  }
  // Adds a run and returns where its end - begin bytes go, in the order of the runs; nullptr when
  // out of memory, and the runs are then forgotten.
  uint8_t* Add(const Run& run) {
    const size_t n = static_cast<size_t>(run.end - run.begin);
    if (m_count == m_runs.size() && !Grow(m_runs, m_runs.size() * 2)) return nullptr;
    if (m_bytes + n > m_pixels.size() && !Grow(m_pixels, (m_bytes + n) * 2)) return nullptr;
    m_runs[m_count++] = run;
    uint8_t* const bytes = m_pixels.data() + m_bytes;
    m_bytes += n;
    return bytes;
  }
  // Every run of the key has been added.
  void Finish() { m_valid = true; }
  std::span<const Run> Runs() const { return {m_runs.data(), m_count}; }
  // The bytes of the runs, one after the other.
  const uint8_t* Bytes() const { return m_pixels.data(); }

 private:
  template <typename T>
  bool Grow(std::vector<T>& v, size_t size) {
    try {
      v.resize(std::max<size_t>(64, size));
    } catch (const std::bad_alloc&) {
      m_count = 0;
      m_bytes = 0;
      return false;
    }
    return true;
  }

  bool m_seen = false;
  bool m_valid = false;
  Key m_key{};
  // The runs are the first m_count, their bytes the first m_bytes; the storage is kept for the
  // next copy.
  std::vector<Run> m_runs;
  size_t m_count = 0;
  std::vector<uint8_t> m_pixels;
  size_t m_bytes = 0;
};

}  // namespace zarvel
