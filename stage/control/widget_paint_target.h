// Paints stage images into a widget from its paintEvent, inside the event's region only.
//
// When the painter's device is a 32-bit RGB QImage at one device pixel per widget pixel (the
// window's backing store on the raster platforms, or the image of grab()), the 8-bit pixels are
// converted through the colour table straight into that image's rows at the widget's place in it.
// Any other device (another pixel format, a high-DPI scale, a pixmap) gets the same picture
// through the painter: each rectangle converted into a scratch image, then drawn.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <vector>

#include "stage/control/color_lookup.h"
#include "stage/image/paint_target.h"

namespace zarvel {

class WidgetPaintTarget : public PaintTarget {
 public:
  // The painter is active on the widget; region is the paint event's region, widgetSize the
  // widget's size. colors and scratch outlive the target and keep their contents between paints.
  WidgetPaintTarget(QPainter& painter, const QRegion& region, QSize widgetSize, ColorLookup& colors,
                    QImage& scratch);

  void DrawImage(const CDIB& image, int srcX, int srcY, int w, int h, int dstX, int dstY) override;
  void FillRect(const Rect& rect, uint8_t red, uint8_t green, uint8_t blue) override;

  // True when pixels go straight into the device's image rather than through the painter.
  bool WritesDirectly() const { return m_bits != nullptr; }

 private:
  // The first pixel of widget row y in the device image.
  uint32_t* Row(int y) const {
    return reinterpret_cast<uint32_t*>(m_bits +
                                       static_cast<qsizetype>(y + m_offset.y()) * m_bytesPerLine) +
           m_offset.x();
  }

  QPainter& m_painter;
  ColorLookup& m_colors;
  QImage& m_scratch;
  // Direct writing: the device image's rows, the widget's top-left pixel in it, and the parts of
  // the paint region inside both the widget and the image, in widget coordinates.
  uchar* m_bits = nullptr;
  qsizetype m_bytesPerLine = 0;
  QPoint m_offset;
  std::vector<QRect> m_parts;
};

}  // namespace zarvel
