/*
 * Builds the tables that OpaqueSpans keeps, from the image's pixel rows and a key byte. Build
 * scans each row once, records every run of bytes unlike the key, then marks, for each 64-byte
 * block of the row, the first span that ends past the block's start. The layout it was built for
 * is stored alongside, so BuiltFor can tell whether the spans still fit the image.
 */
#include "stage/image/opaque_spans.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "stage/image/dib.h"

namespace zarvel {

namespace {
std::atomic<uint64_t> g_lastGeneration{0};
}  // namespace

bool OpaqueSpans::Build(const CDIB& image, uint8_t key) {
  m_built = false;
  m_height = 0;
  const int height = std::max(image.GetHeight(), 0);
  const int rowBytes = image.RowBytes();
  // One block more than whole blocks fit, so even a row with no bytes has one, and From's clamped
  // block index always lands on a row entry.
  const int blocksPerRow = std::max(rowBytes, 0) / kBlockBytes + 1;
  try {
    m_rowStart.assign(static_cast<size_t>(height) + 1, 0);
    m_blockFirst.assign(static_cast<size_t>(height) * blocksPerRow, 0);
    m_spans.clear();
    for (int y = 0; y < height; ++y) {
      const size_t rowFirst = m_spans.size();
      m_rowStart[y] = rowFirst;
      // A row is read as far as the pixel storage holds it.
      const uint8_t* row = image.PixelAddress(0, y);
      if (!row) continue;
      // A row that runs past the pixel storage is scanned only up to the storage's end.
      const size_t left = image.BitsSize() - static_cast<size_t>(row - image.Bits());
      const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(rowBytes), left));
      int i = 0;
      while (i < n) {
        while (i < n && row[i] == key)
          ++i;
        if (i == n) break;
        const int begin = i;
        while (i < n && row[i] != key)
          ++i;
        m_spans.push_back({begin, i});
      }
      size_t first = rowFirst;
      for (int b = 0; b < blocksPerRow; ++b) {
        // With spans {10,20} and {70,80}, block 1 starts at byte 64, which the first span does not
        // reach, so it records the second span.
        while (first < m_spans.size() && m_spans[first].end <= b * kBlockBytes)
          ++first;
        m_blockFirst[static_cast<size_t>(y) * blocksPerRow + b] = first;
      }
    }
    m_rowStart[height] = m_spans.size();
  } catch (const std::bad_alloc&) {
    m_rowStart.clear();
    m_blockFirst.clear();
    m_spans.clear();
    return false;
  }
  m_key = key;
  m_bits = image.Bits();
  m_width = image.GetWidth();
  m_height = height;
  m_rowBytes = rowBytes;
  m_blocksPerRow = blocksPerRow;
  // The shared counter starts at 0 and is increased before use, so a built set never has
  // generation 0.
  m_generation = ++g_lastGeneration;
  m_built = true;
  return true;
}

bool OpaqueSpans::BuiltFor(const CDIB& image, uint8_t key) const {
  return m_built && m_key == key && m_bits == image.Bits() && m_width == image.GetWidth() &&
         m_height == image.GetHeight() && m_rowBytes == image.RowBytes();
}

}  // namespace zarvel
