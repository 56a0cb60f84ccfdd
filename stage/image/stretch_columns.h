// The columns of a scaled copy: the source column each drawn column shows, and the inverse, the
// first drawn column that shows a given source column or one to its right. Both are kept as
// offsets from the copy's first source column, which depend only on the step and the drawn width:
// an image keeps them from its last scaled copy, and a copy of the same size from elsewhere in the
// source (a figure stepping through the frames of its sheet) only adds its first column again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zarvel {

class StretchColumns {
 public:
  // The tables for dw drawn columns starting at source column sx, xstep source columns apart,
  // summed in single precision; only source columns in [0, srcWidth) are drawn. False when no
  // drawn column lies inside the source.
  bool Prepare(int sx, float xstep, int dw, int srcWidth) {
    if (xstep != m_xstep || dw != m_dw) Fill(xstep, dw);
    if (sx != m_origin || m_columns.size() != m_offsets.size()) {
      m_columns.resize(m_offsets.size());
      for (size_t i = 0; i < m_offsets.size(); ++i)
        m_columns[i] = sx + m_offsets[i];
      m_origin = sx;
    }
    // The offsets never decrease, so the columns inside the source form one range.
    m_first = FirstAtLeast(-int64_t{sx});
    m_last = FirstAtLeast(int64_t{srcWidth} - sx);
    if (m_first >= m_last) return false;
    m_sourceBegin = sx + m_offsets[m_first];
    m_sourceEnd = sx + m_offsets[m_last - 1] + 1;
    return true;
  }

  // The source column each drawn column shows.
  const int* Columns() const { return m_columns.data(); }
  // The drawn columns inside the source: [First(), Last()).
  int First() const { return m_first; }
  int Last() const { return m_last; }
  // The source columns they show: [SourceBegin(), SourceEnd()).
  int SourceBegin() const { return m_sourceBegin; }
  int SourceEnd() const { return m_sourceEnd; }
  // The first drawn column showing source column c or one to its right, c clamped to the source
  // columns shown.
  int FirstShowing(int c) const {
    return m_firstAtLeast[std::clamp(c, m_sourceBegin, m_sourceEnd) - m_origin];
  }

 private:
  // The first drawn column whose offset is at least c, or the drawn width.
  int FirstAtLeast(int64_t c) const {
    if (c <= 0) return 0;
    if (c >= static_cast<int64_t>(m_firstAtLeast.size())) return m_dw;
    return m_firstAtLeast[static_cast<size_t>(c)];
  }

  void Fill(float xstep, int dw) {
    // Forget the old key first: a failed allocation leaves no tables that seem to fit.
    m_dw = -1;
    m_columns.clear();  // made again from the new offsets
    m_offsets.resize(static_cast<size_t>(dw));
    float sum = 0.0f;
    for (int i = 0; i < dw; ++i, sum += xstep)
      m_offsets[i] = static_cast<int>(sum);
    // Offsets 0 to one past the last, the last entry being dw.
    const int end = dw > 0 ? m_offsets[dw - 1] + 1 : 0;
    m_firstAtLeast.resize(static_cast<size_t>(end) + 1);
    int i = 0;
    for (int c = 0; c <= end; ++c) {
      while (i < dw && m_offsets[i] < c)
        ++i;
      m_firstAtLeast[c] = i;
    }
    m_xstep = xstep;
    m_dw = dw;
  }

  float m_xstep = 0.0f;
  int m_dw = -1;
  std::vector<int> m_offsets;
  std::vector<int> m_firstAtLeast;
  // The offsets plus the origin, made again when the origin changes.
  std::vector<int> m_columns;
  int m_origin = 0;
  int m_first = 0;
  int m_last = 0;
  int m_sourceBegin = 0;
  int m_sourceEnd = 0;
};

}  // namespace zarvel
