#include "stage/collision/collision.h"

#include <algorithm>

#include "stage/collision/source_runs.h"
#include "stage/sprites/stage.h"

namespace zarvel {

namespace {

float ScaleFactor(const CSprite& s) {
  return static_cast<float>(s.scale) * 0.01f;
}

// Half-open rectangle: left <= x < right, top <= y < bottom.
struct Box {
  int left, top, right, bottom;
};

Box ScaledBox(const CSprite& s) {
  const float f = ScaleFactor(s);
  return {s.x, s.y, s.x + static_cast<int>(static_cast<float>(s.frameWidth) * f),
          s.y + static_cast<int>(static_cast<float>(s.frameHeight) * f)};
}

// The pixel value at image position (x, y), or -1 where the image has no pixel.
int PixelAt(const CSprite& s, int x, int y) {
  const uint8_t* p = s.PixelAddress(x, y);
  return p ? *p : -1;
}

bool Opaque(const CSprite& s, int x, int y) {
  const int v = PixelAt(s, x, y);
  return v >= 0 && v != s.transparentIndex;
}

bool AccurateUnscaled(const CSprite& a, const CSprite& b, const Box& overlap) {
  if (!a.FrameValid(a.frame) || !b.FrameValid(b.frame)) return false;
  int ax, ay, bx, by;
  a.FrameOrigin(a.frame, ax, ay);
  b.FrameOrigin(b.frame, bx, by);
  for (int py = overlap.top; py < overlap.bottom; ++py) {
    const uint8_t* pa = a.PixelAddress(ax + overlap.left - a.x, ay + py - a.y);
    const uint8_t* pb = b.PixelAddress(bx + overlap.left - b.x, by + py - b.y);
    if (!pa || !pb) continue;
    const int n = overlap.right - overlap.left;
    for (int i = 0; i < n; ++i)
      if (pa[i] != a.transparentIndex && pb[i] != b.transparentIndex) return true;
  }
  return false;
}

// The pixels of one row of an image, as PixelAt reads them, with the row's place found once: a
// scaled test reads a pixel or two of every run, row after row.
class RowReader {
 public:
  RowReader(const CDIB& image, int y) {
    const int width = image.GetWidth();
    if (width <= 0 || !image.PixelAddress(0, y)) return;
    m_row = image.PixelAddress(0, y);
    const int bpp = image.BitsPerPixel();
    m_step = bpp == 24 ? 3 : bpp == 32 ? 4 : 1;
    // Every pixel of the row is there unless the image's bytes end inside it; then the ones
    // before the end are, found by halving.
    if (image.PixelAddress(width - 1, y)) {
      m_readable = width;
      return;
    }
    int low = 1, high = width - 1;  // pixel low - 1 is there, pixel high is not
    while (low < high) {
      const int mid = low + (high - low) / 2;
      if (image.PixelAddress(mid, y))
        low = mid + 1;
      else
        high = mid;
    }
    m_readable = low;
  }
  // The pixel value at x, or -1 where the image has no pixel.
  int At(int x) const { return x >= 0 && x < m_readable ? m_row[int64_t{x} * m_step] : -1; }

 private:
  const uint8_t* m_row = nullptr;
  int m_step = 1;
  int m_readable = 0;
};

// Both positions come from the second sprite's image; the first sprite's image is not read.
// Stage pixels that show the same pair of source pixels give the same answer, so only the first
// of each run is read. The runs are visited in stage order, row by row, so the first stage pixel
// whose pair lies outside the image or is opaque in both decides, as it would pixel by pixel.
bool AccurateScaled(const CSprite& a, const CSprite& b, const Box& overlap) {
  const float sa = ScaleFactor(a), sb = ScaleFactor(b);
  int fax, fay, fbx, fby;
  a.FrameOrigin(a.frame, fax, fay);
  b.FrameOrigin(b.frame, fbx, fby);
  auto offset = [](int edge, int pos, float s) {
    return edge > pos ? static_cast<int>(static_cast<float>(edge - pos) / s) : 0;
  };
  const int oax = offset(overlap.left, a.x, sa), oay = offset(overlap.top, a.y, sa);
  const int obx = offset(overlap.left, b.x, sb), oby = offset(overlap.top, b.y, sb);
  const int iw = overlap.right - overlap.left, ih = overlap.bottom - overlap.top;
  SourceRuns rows(sa, sb);
  do {
    const RowReader rowA(b, fay + oay + rows.SourceA());
    const RowReader rowB(b, fby + oby + rows.SourceB());
    SourceRuns columns(sa, sb);
    do {
      const int v1 = rowA.At(fax + oax + columns.SourceA());
      const int v2 = rowB.At(fbx + obx + columns.SourceB());
      if (v1 < 0 || v2 < 0) return false;
      if (v1 != a.transparentIndex && v2 != b.transparentIndex) return true;
    } while (columns.Next(iw));
  } while (rows.Next(ih));
  return false;
}

}  // namespace

int16_t HitTest(const Stage& stage, int16_t x, int16_t y) {
  const auto& sprites = stage.Sprites();
  for (size_t k = 0; k < sprites.size(); ++k) {
    const CSprite& s = *sprites[k];
    const Box box = ScaledBox(s);
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) continue;
    if (!s.FrameValid(s.frame)) continue;
    const float f = ScaleFactor(s);
    int fx, fy;
    s.FrameOrigin(s.frame, fx, fy);
    if (Opaque(s, fx + static_cast<int>(static_cast<float>(x - s.x) / f),
               fy + static_cast<int>(static_cast<float>(y - s.y) / f)))
      return static_cast<int16_t>(k + 1);
  }
  return 0;
}

bool CollisionCheck(const Stage& stage, int16_t index1, int16_t index2, bool accurate) {
  const CSprite* a = stage.Sprite(index1);
  const CSprite* b = stage.Sprite(index2);
  if (!a || !b) return false;
  const bool unscaled = a->scale == 100 && b->scale == 100;
  const Box ra =
      unscaled ? Box{a->x, a->y, a->x + a->frameWidth, a->y + a->frameHeight} : ScaledBox(*a);
  const Box rb =
      unscaled ? Box{b->x, b->y, b->x + b->frameWidth, b->y + b->frameHeight} : ScaledBox(*b);
  const Box overlap{std::max(ra.left, rb.left), std::max(ra.top, rb.top),
                    std::min(ra.right, rb.right), std::min(ra.bottom, rb.bottom)};
  const bool intersect = overlap.left < overlap.right && overlap.top < overlap.bottom;
  if (!accurate || !intersect) return intersect;
  return unscaled ? AccurateUnscaled(*a, *b, overlap) : AccurateScaled(*a, *b, overlap);
}

}  // namespace zarvel
