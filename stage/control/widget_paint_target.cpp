#include "stage/control/widget_paint_target.h"

#include <QPaintEngine>
#include <algorithm>

#include "stage/image/dib.h"

namespace zarvel {

namespace {

bool Is32BitRgb(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

// The image the painter's pixels land in, when it takes 32-bit RGB words one per widget pixel
// and the painter only shifts by whole pixels; else nullptr.
QImage* DirectImage(QPainter& painter, QPoint& offset) {
  QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  if (!Is32BitRgb(image->format()) || image->devicePixelRatio() != 1.0) return nullptr;
  if (painter.device() && painter.device()->devicePixelRatio() != 1.0) return nullptr;
  // The transform places the widget in the device: in a window's backing store it is the
  // widget's position in the window.
  const QTransform& t = painter.deviceTransform();
  if (t.type() > QTransform::TxTranslate) return nullptr;
  const int dx = qRound(t.dx());
  const int dy = qRound(t.dy());
  if (dx != t.dx() || dy != t.dy()) return nullptr;
  offset = QPoint(dx, dy);
  return image;
}

// The part of the image, its top-left pixel at (srcX, srcY), that lies inside it; the place it is
// drawn at moves with it. False when nothing is left.
bool ClipToImage(const CDIB& image, int& srcX, int& srcY, int& w, int& h, int& dstX, int& dstY) {
  if (srcX < 0) w += srcX, dstX -= srcX, srcX = 0;
  if (srcY < 0) h += srcY, dstY -= srcY, srcY = 0;
  w = std::min(w, image.GetWidth() - srcX);
  h = std::min(h, image.GetHeight() - srcY);
  return w > 0 && h > 0;
}

}  // namespace

WidgetPaintTarget::WidgetPaintTarget(QPainter& painter, const QRegion& region, QSize widgetSize,
                                     ColorLookup& colors, QImage& scratch)
    : m_painter(painter), m_colors(colors), m_scratch(scratch) {
  QImage* image = DirectImage(painter, m_offset);
  if (!image) return;
  // Never outside the image, whatever the region says.
  const QRect bounds = QRect(QPoint(0, 0), widgetSize) & image->rect().translated(-m_offset);
  for (const QRect& part : region) {
    const QRect inside = part & bounds;
    if (!inside.isEmpty()) m_parts.push_back(inside);
  }
  // bits() gives the image's own rows, detached from any copy, so what is written here is what
  // the window shows.
  m_bits = image->bits();
  m_bytesPerLine = image->bytesPerLine();
  if (!m_bits) m_parts.clear();
}

void WidgetPaintTarget::DrawImage(const CDIB& image, int srcX, int srcY, int w, int h, int dstX,
                                  int dstY) {
  if (!ClipToImage(image, srcX, srcY, w, h, dstX, dstY)) return;
  const uint32_t* colors = m_colors.For(image.ColorTable());
  if (!WritesDirectly()) {
    if (m_scratch.width() < w || m_scratch.height() < h)
      m_scratch = QImage(std::max(w, m_scratch.width()), std::max(h, m_scratch.height()),
                         QImage::Format_RGB32);
    if (m_scratch.isNull()) return;
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = image.PixelAddress(srcX, srcY + y);
      if (!src) continue;
      auto* dst = reinterpret_cast<uint32_t*>(m_scratch.scanLine(y));
      for (int x = 0; x < w; ++x)
        dst[x] = colors[src[x]];
    }
    m_painter.drawImage(QPoint(dstX, dstY), m_scratch, QRect(0, 0, w, h));
    return;
  }
  const QRect drawn(dstX, dstY, w, h);
  for (const QRect& part : m_parts) {
    const QRect r = part & drawn;
    if (r.isEmpty()) continue;
    const int fromX = srcX + r.left() - dstX;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const uint8_t* src = image.PixelAddress(fromX, srcY + y - dstY);
      if (!src) continue;
      uint32_t* dst = Row(y) + r.left();
      for (int x = 0; x < r.width(); ++x)
        dst[x] = colors[src[x]];
    }
  }
}

void WidgetPaintTarget::FillRect(const Rect& rect, uint8_t red, uint8_t green, uint8_t blue) {
  const QRect filled(rect.x, rect.y, rect.width, rect.height);
  if (!WritesDirectly()) {
    m_painter.fillRect(filled, QColor(red, green, blue));
    return;
  }
  const uint32_t word = qRgb(red, green, blue);
  for (const QRect& part : m_parts) {
    const QRect r = part & filled;
    for (int y = r.top(); y <= r.bottom(); ++y)
      std::fill_n(Row(y) + r.left(), r.width(), word);
  }
}

}  // namespace zarvel
