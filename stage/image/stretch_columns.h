// The columns of a scaled copy: the source column each drawn column shows, and the inverse, the
// first drawn column that shows a given source column or one to its right. An image keeps the
// tables of its last scaled copy, so drawing it again at the same size and place in the source
// reuses them.
#pragma once

#include <algorithm>
#include <vector>

namespace zarvel {

class StretchColumns {
 public:
  // The tables for dw drawn columns starting at source column sx, xstep source columns apart,
  // summed in single precision; only source columns in [0, srcWidth) are drawn. False when no
  // drawn column lies inside the source.
  bool Prepare(int sx, float xstep, int dw, int srcWidth) {
    if (sx != m_sx || xstep != m_xstep || dw != m_dw || srcWidth != m_srcWidth)
      Fill(sx, xstep, dw, srcWidth);
    return m_first < m_last;
  }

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
    return m_firstShowing[std::clamp(c, m_sourceBegin, m_sourceEnd) - m_sourceBegin];
  }

 private:
  void Fill(int sx, float xstep, int dw, int srcWidth) {
    // Forget the old key first: a failed allocation leaves no tables that seem to fit.
    m_dw = -1;
    m_columns.resize(static_cast<size_t>(dw));
    float sum = 0.0f;
    for (int i = 0; i < dw; ++i, sum += xstep)
      m_columns[i] = sx + static_cast<int>(sum);
    // The columns never decrease, so those inside the source form one range.
    m_first = 0;
    while (m_first < dw && m_columns[m_first] < 0)
      ++m_first;
    m_last = dw;
    while (m_last > m_first && m_columns[m_last - 1] >= srcWidth)
      --m_last;
    m_sourceBegin = m_sourceEnd = 0;
    m_firstShowing.clear();
    if (m_first < m_last) {
      m_sourceBegin = m_columns[m_first];
      m_sourceEnd = m_columns[m_last - 1] + 1;
      m_firstShowing.resize(static_cast<size_t>(m_sourceEnd - m_sourceBegin) + 1);
      int i = m_first;
      for (int c = m_sourceBegin; c <= m_sourceEnd; ++c) {
        while (i < m_last && m_columns[i] < c)
          ++i;
        m_firstShowing[c - m_sourceBegin] = i;
      }
    }
    m_sx = sx;
    m_xstep = xstep;
    m_dw = dw;
    m_srcWidth = srcWidth;
  }

  int m_sx = 0;
  float m_xstep = 0.0f;
  int m_dw = -1;
  int m_srcWidth = 0;
  std::vector<int> m_columns;
  int m_first = 0;
  int m_last = 0;
  std::vector<int> m_firstShowing;
  int m_sourceBegin = 0;
  int m_sourceEnd = 0;
};

}  // namespace zarvel
