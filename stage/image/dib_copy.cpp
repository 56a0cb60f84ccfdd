// The two copy operations that compose the stage: a plain copy and a scaled copy, both with an
// optional transparent byte value. Both clip against the destination and against the source, so
// no call reads or writes outside either image.
#include <algorithm>
#include <cstring>
#include <vector>

#include "stage/image/dib.h"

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

}  // namespace

void CDIB::CopyTo(CDIB& dest, int x, int y, int w, int h, int sx, int sy, int key) const {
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
  } else {
    const uint8_t k = static_cast<uint8_t>(key);
    for (int row = 0; row < h; ++row, d -= destRow, s -= srcRow)
      CopyKeyed(d, s, bytes, k);
  }
}

void CDIB::StretchCopyTo(CDIB& dest, int x, int y, int dw, int dh, int sx, int sy, int sw, int sh,
                         int key) const {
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

  // Source columns as running sums in single precision, the same for every row. The columns grow
  // with i, so those inside the source image form one range [first, last).
  const int srcWidth = GetWidth();
  const int srcHeight = GetHeight();
  std::vector<int> columns(dw);
  float sum = 0.0f;
  for (int i = 0; i < dw; ++i, sum += xstep)
    columns[i] = sx + static_cast<int>(sum);
  int first = 0;
  while (first < dw && columns[first] < 0)
    ++first;
  int last = dw;
  while (last > first && columns[last - 1] >= srcWidth)
    --last;
  if (first >= last) return;

  const int destRow = dest.RowBytes();
  uint8_t* d = dest.PixelAddress(x, y);
  if (!d) return;
  const uint8_t k = static_cast<uint8_t>(key);
  float rowSum = 0.0f;
  for (int j = 0; j < dh; ++j, rowSum += ystep, d -= destRow) {
    const int srcY = sy + static_cast<int>(rowSum);
    if (srcY < 0 || srcY >= srcHeight) continue;
    const uint8_t* s = PixelAddress(0, srcY);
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
}

}  // namespace zarvel
