// The two copy operations that compose the stage: a plain copy and a scaled copy, both with an
// optional transparent byte value. Both clip against the destination and against the source, so
// no call reads or writes outside either image. Given the source's opaque spans for the key, they
// copy the spans and skip the transparent bytes between them without testing any byte.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

#include "stage/image/dib.h"
#include "stage/image/opaque_spans.h"

namespace zarvel {

namespace {

// Copies n bytes, leaving the destination byte wherever the source byte equals key. Written so
// that the compiler turns it into a vector blend.
inline void CopyKeyed(uint8_t* dst, const uint8_t* src, int n, uint8_t key) {
  for (int i = 0; i < n; ++i) {
    uint8_t s = src[i];
    dst[i] = s == key ? dst[i] : s;
  }
}

inline int BytesPerPixel(const CDIB& image) {
  int bpp = image.BitsPerPixel();
  return bpp == 24 ? 3 : bpp == 32 ? 4 : 1;
}

// Copies a block of N bytes whose size the compiler knows, as one or two register moves.
template <size_t N>
inline void CopyBlock(uint8_t* dst, const uint8_t* src) {
  uint8_t block[N];
  std::memcpy(block, src, N);
  std::memcpy(dst, block, N);
}

// Copies n bytes (n > 0). The short runs of small pictures are copied as two overlapping blocks
// each, without calling memcpy.
inline void CopyRun(uint8_t* dst, const uint8_t* src, size_t n) {
  if (n > 64) {
    std::memcpy(dst, src, n);
  } else if (n >= 32) {
    CopyBlock<32>(dst, src);
    CopyBlock<32>(dst + n - 32, src + n - 32);
  } else if (n >= 16) {
    CopyBlock<16>(dst, src);
    CopyBlock<16>(dst + n - 16, src + n - 16);
  } else if (n >= 8) {
    CopyBlock<8>(dst, src);
    CopyBlock<8>(dst + n - 8, src + n - 8);
  } else if (n >= 4) {
    CopyBlock<4>(dst, src);
    CopyBlock<4>(dst + n - 4, src + n - 4);
  } else {
    for (size_t i = 0; i < n; ++i)
      dst[i] = src[i];
  }
}

// Copies the opaque bytes [begin, end) of a source row to dst, which receives byte begin; spans
// are the row's spans from the first that ends after begin.
inline void CopySpans(uint8_t* dst, const uint8_t* srcRow, std::span<const Span> spans, int begin,
                      int end) {
  for (const Span& span : spans) {
    if (span.begin >= end) break;
    const int a = std::max(span.begin, begin);
    const int b = std::min(span.end, end);
    CopyRun(dst + (a - begin), srcRow + a, static_cast<size_t>(b - a));
  }
}

// Writes dst[k] = srcRow[columns[k]] for k in [i, end). A run of four or more is written four
// bytes a step, the last step ending at end (a byte written twice gets the same value twice).
inline void GatherRun(uint8_t* dst, const uint8_t* srcRow, const int* columns, int i, int end) {
  auto four = [&](int k) {
    const uint8_t a = srcRow[columns[k]], b = srcRow[columns[k + 1]];
    const uint8_t c = srcRow[columns[k + 2]], d = srcRow[columns[k + 3]];
    dst[k] = a;
    dst[k + 1] = b;
    dst[k + 2] = c;
    dst[k + 3] = d;
  };
  if (end - i < 4) {
    for (; i < end; ++i)
      dst[i] = srcRow[columns[i]];
    return;
  }
  for (; i < end - 4; i += 4)
    four(i);
  four(end - 4);
}

// Row y of an image counted from the top, found from the top row without a bounds test per row
// (every row lies below the top row in storage, so it is inside whenever the top row is).
class SourceRows {
 public:
  explicit SourceRows(const CDIB& image)
      : m_image(image), m_top(image.PixelAddress(0, 0)), m_rowBytes(image.RowBytes()) {}
  const uint8_t* operator()(int y) const {
    return m_top ? m_top - static_cast<ptrdiff_t>(y) * m_rowBytes : m_image.PixelAddress(0, y);
  }

 private:
  const CDIB& m_image;
  const uint8_t* m_top;
  ptrdiff_t m_rowBytes;
};

}  // namespace

void CDIB::CopyTo(CDIB& dest, int x, int y, int w, int h, int sx, int sy, int key,
                  const OpaqueSpans* spans) const {
  if (x < 0) {
    w += x;
    sx -= x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    sy -= y;
    y = 0;
  }
  const int destWidth = dest.GetWidth();
  const int destHeight = dest.GetHeight();
  if (int64_t{x} + w > destWidth) w = destWidth - x;
  if (int64_t{y} + h > destHeight) h = destHeight - y;
  // The source is clipped as well: a stage larger than its background copies what there is.
  if (int64_t{sx} + w > GetWidth()) w = GetWidth() - sx;
  if (int64_t{sy} + h > GetHeight()) h = GetHeight() - sy;
  if (w <= 0 || h <= 0) return;

  uint8_t* d = dest.PixelAddress(x, y);
  const uint8_t* s = PixelAddress(sx, sy);
  if (!d || !s) return;
  // Bytes per row: w pixels of the source, but never past the end of either row.
  const int destRow = dest.RowBytes();
  const int srcRow = RowBytes();
  int64_t n = int64_t{w} * BytesPerPixel(*this);
  n = std::min<int64_t>(n, destRow - int64_t{x} * BytesPerPixel(dest));
  n = std::min<int64_t>(n, srcRow - int64_t{sx} * BytesPerPixel(*this));
  if (n <= 0) return;
  const int bytes = static_cast<int>(n);

  if (key == -1) {
    for (int row = 0; row < h; ++row, d -= destRow, s -= srcRow)
      std::memcpy(d, s, bytes);
  } else if (spans) {
    const int begin = sx * BytesPerPixel(*this);
    const int end = begin + bytes;
    for (int row = 0; row < h; ++row, d -= destRow, s -= srcRow)
      CopySpans(d, s - begin, spans->From(sy + row, begin), begin, end);
  } else {
    const uint8_t k = static_cast<uint8_t>(key);
    for (int row = 0; row < h; ++row, d -= destRow, s -= srcRow)
      CopyKeyed(d, s, bytes, k);
  }
  dest.PixelsChanged();
}

void CDIB::StretchCopyTo(CDIB& dest, int x, int y, int dw, int dh, int sx, int sy, int sw, int sh,
                         int key, const OpaqueSpans* spans) const {
  // Clipping only makes the drawn size smaller, so a size of 0 or less draws nothing.
  if (dw <= 0 || dh <= 0 || sw < 0 || sh < 0) return;
  const float xstep = static_cast<float>(sw) / static_cast<float>(dw);
  const float ystep = static_cast<float>(sh) / static_cast<float>(dh);
  if (x < 0) {
    dw += x;
    sx -= static_cast<int>(static_cast<float>(x) * xstep);
    x = 0;
  }
  if (y < 0) {
    dh += y;
    sy -= static_cast<int>(static_cast<float>(y) * ystep);
    y = 0;
  }
  const int destWidth = dest.GetWidth();
  const int destHeight = dest.GetHeight();
  if (int64_t{x} + dw > destWidth) dw = destWidth - x;
  if (int64_t{y} + dh > destHeight) dh = destHeight - y;
  if (dw <= 0 || dh <= 0) return;

  // Source columns as running sums in single precision, the same for every row, kept from the last
  // scaled copy of this image when it had the same step and drawn width.
  StretchColumns& tables = m_stretchColumns;
  if (!tables.Prepare(sx, xstep, dw, GetWidth())) return;
  const int* columns = tables.Columns();
  const int first = tables.First();
  const int last = tables.Last();
  const int srcHeight = GetHeight();

  const int destRow = dest.RowBytes();
  uint8_t* d = dest.PixelAddress(x, y);
  if (!d) return;
  const uint8_t k = static_cast<uint8_t>(key);
  const SourceRows rows(*this);

  if (key != -1 && spans) {
    // Calls run(j, srcY, begin, end) for the drawn columns [begin, end) of drawn row j that show
    // opaque bytes of source row srcY, one call for each span.
    auto forEachRun = [&](auto&& run) {
      float rowSum = 0.0f;
      for (int j = 0; j < dh; ++j, rowSum += ystep) {
        const int srcY = sy + static_cast<int>(rowSum);
        if (srcY < 0 || srcY >= srcHeight) continue;
        for (const Span& span : spans->From(srcY, tables.SourceBegin())) {
          if (span.begin >= tables.SourceEnd()) break;
          run(j, srcY, tables.FirstShowing(span.begin), tables.FirstShowing(span.end));
        }
      }
    };
    auto draw = [&](int j, int srcY, int begin, int end) {
      const uint8_t* s = rows(srcY);
      if (s) GatherRun(d - static_cast<ptrdiff_t>(j) * destRow, s, columns, begin, end);
    };
    // The runs and their bytes are kept for a copy made a second time in a row with nothing they
    // depend on changed, and copied from then on while it stays so.
    StretchRuns& runs = m_stretchRuns;
    const StretchRuns::Key runKey{
        sx, sy, dw, dh, GetWidth(), srcHeight, xstep, ystep, spans->Generation()};
    if (!runs.Holds(runKey) && runs.Repeats(runKey)) {
      bool kept = true;
      forEachRun([&](int j, int srcY, int begin, int end) {
        if (!kept || begin >= end) return;
        const uint8_t* s = rows(srcY);
        uint8_t* bytes = s ? runs.Add({j, begin, end}) : nullptr;
        if (bytes) GatherRun(bytes - begin, s, columns, begin, end);
        kept = bytes != nullptr;
      });
      if (kept) runs.Finish();
    }
    if (runs.Holds(runKey)) {
      const uint8_t* bytes = runs.Bytes();
      for (const StretchRuns::Run& run : runs.Runs()) {
        const auto n = static_cast<size_t>(run.end - run.begin);
        CopyRun(d - static_cast<ptrdiff_t>(run.row) * destRow + run.begin, bytes, n);
        bytes += n;
      }
    } else {
      forEachRun(draw);
    }
    dest.PixelsChanged();
    return;
  }

  float rowSum = 0.0f;
  for (int j = 0; j < dh; ++j, rowSum += ystep, d -= destRow) {
    const int srcY = sy + static_cast<int>(rowSum);
    if (srcY < 0 || srcY >= srcHeight) continue;
    const uint8_t* s = rows(srcY);
    if (!s) continue;
    if (key == -1) {
      for (int i = first; i < last; ++i)
        d[i] = s[columns[i]];
    } else {
      for (int i = first; i < last; ++i) {
        uint8_t v = s[columns[i]];
        if (v != k) d[i] = v;
      }
    }
  }
  dest.PixelsChanged();
}

}  // namespace zarvel
