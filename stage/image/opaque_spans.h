// The opaque spans of an image: for each pixel row, the runs of bytes that differ from a key byte,
// as byte offsets in the row. A keyed copy that knows them copies each run whole and skips the
// rest without looking at it; the result is that of testing every byte.
//
// Worked out once from the pixels and kept by the image (CDIB::SpansFor) until its pixels, its key
// or its size change.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zarvel {

class CDIB;

// Bytes [begin, end) of a row, none of them equal to the key.
struct Span {
  int begin;
  int end;
};

class OpaqueSpans {
 public:
  // Works out the spans of every row of image for key. False, and nothing kept, when out of
  // memory.
  bool Build(const CDIB& image, uint8_t key);
  // True when the spans were built for key and for image's pixel rows as they are laid out now.
  bool BuiltFor(const CDIB& image, uint8_t key) const;
  // Forgets the spans (the pixels changed).
  void Clear() { m_built = false; }
  // A number that no other building of spans in this process was given: what was worked out from
  // these spans holds while it stays the same.
  uint64_t Generation() const { return m_generation; }

  // The spans of row y from the first that ends after byte begin (0 <= begin) to the row's end;
  // a copy of bytes [begin, end) stops at the first span starting at end or later.
  std::span<const Span> From(int y, int begin) const {
    if (y < 0 || y >= m_height) return {};
    const Span* const rowEnd = m_spans.data() + m_rowStart[y + 1];
    const Span* first = m_spans.data() + m_blockFirst[BlockIndex(y, begin)];
    while (first != rowEnd && first->end <= begin)
      ++first;
    return {first, rowEnd};
  }

 private:
  // Rows are cut into blocks of kBlockBytes; each block records the first span that ends inside
  // it or later, so a copy of part of a wide row starts near its first span.
  static constexpr int kBlockBytes = 64;
  size_t BlockIndex(int y, int begin) const {
    const int block = std::min(begin / kBlockBytes, m_blocksPerRow - 1);
    return static_cast<size_t>(y) * m_blocksPerRow + block;
  }

  bool m_built = false;
  uint64_t m_generation = 0;
  uint8_t m_key = 0;
  const uint8_t* m_bits = nullptr;
  int m_width = 0;
  int m_height = 0;
  int m_rowBytes = 0;
  int m_blocksPerRow = 1;
  // Index of each row's first span, and one past the last row's.
  std::vector<size_t> m_rowStart;
  // Per row and block: index of the first span reaching it.
  std::vector<size_t> m_blockFirst;
  std::vector<Span> m_spans;
};

}  // namespace zarvel
