#include "stage/control/zarvel_ctrl.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "stage/control/dialogs.h"
#include "stage/control/widget_paint_target.h"

namespace zarvel {

namespace {

int16_t ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kLeftButton;
    case Qt::RightButton:
      return kRightButton;
    case Qt::MiddleButton:
      return kMiddleButton;
    default:
      return 0;
  }
}

int16_t ButtonsOf(Qt::MouseButtons buttons) {
  return static_cast<int16_t>(((buttons & Qt::LeftButton) ? kLeftButton : 0) |
                              ((buttons & Qt::RightButton) ? kRightButton : 0) |
                              ((buttons & Qt::MiddleButton) ? kMiddleButton : 0));
}

// "Description (*.A;*.B)|*.A;*.B|..." as a Qt filter: "Description (*.A *.B);;...".
QString QtFilter(std::string_view filter) {
  QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size()))
                          .split('|', Qt::SkipEmptyParts);
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString label = parts[i];
    label = label.left(label.indexOf('(')).trimmed();
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    filters << QString("%1 (%2)").arg(label, patterns == "*.*" ? "*" : patterns);
  }
  return filters.join(";;");
}

// The first byte at which the n bytes of a and b differ, or n when they are the same; and the
// last, or -1. Compared a word at a time: a changed row of a scrolling stage is often the same
// for most of its width, on both sides of what changed.
int FirstDifference(const uint8_t* a, const uint8_t* b, int n) {
  int at = 0;
  for (; at + 8 <= n; at += 8) {
    uint64_t wa, wb;
    std::memcpy(&wa, a + at, 8);
    std::memcpy(&wb, b + at, 8);
    if (wa != wb) break;
  }
  while (at < n && a[at] == b[at])
    ++at;
  return at;
}

int LastDifference(const uint8_t* a, const uint8_t* b, int n) {
  int end = n;  // the bytes from end on are the same
  for (; end >= 8; end -= 8) {
    uint64_t wa, wb;
    std::memcpy(&wa, a + end - 8, 8);
    std::memcpy(&wb, b + end - 8, 8);
    if (wa != wb) break;
  }
  while (end > 0 && a[end - 1] == b[end - 1])
    --end;
  return end - 1;
}

}  // namespace

int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  return static_cast<int16_t>(((modifiers & Qt::ShiftModifier) ? kShiftKey : 0) |
                              ((modifiers & Qt::ControlModifier) ? kCtrlKey : 0) |
                              ((modifiers & Qt::AltModifier) ? kAltKey : 0));
}

int16_t VirtualKeyOf(int key, bool keypad) {
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<int16_t>(0x60 + key - Qt::Key_0);
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
    return static_cast<int16_t>(key);  // the same codes as the characters
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<int16_t>(0x70 + key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return 0x08;
    case Qt::Key_Tab:
      return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 0x0D;
    case Qt::Key_Shift:
      return 0x10;
    case Qt::Key_Control:
      return 0x11;
    case Qt::Key_Alt:
      return 0x12;
    case Qt::Key_Pause:
      return 0x13;
    case Qt::Key_CapsLock:
      return 0x14;
    case Qt::Key_Escape:
      return 0x1B;
    case Qt::Key_Space:
      return 0x20;
    case Qt::Key_PageUp:
      return 0x21;
    case Qt::Key_PageDown:
      return 0x22;
    case Qt::Key_End:
      return 0x23;
    case Qt::Key_Home:
      return 0x24;
    case Qt::Key_Left:
      return 0x25;
    case Qt::Key_Up:
      return 0x26;
    case Qt::Key_Right:
      return 0x27;
    case Qt::Key_Down:
      return 0x28;
    case Qt::Key_Insert:
      return 0x2D;
    case Qt::Key_Delete:
      return 0x2E;
    case Qt::Key_Asterisk:
      return keypad ? 0x6A : 0;
    case Qt::Key_Plus:
      return keypad ? 0x6B : 0xBB;
    case Qt::Key_Minus:
      return keypad ? 0x6D : 0xBD;
    case Qt::Key_Period:
      return keypad ? 0x6E : 0xBE;
    case Qt::Key_Slash:
      return keypad ? 0x6F : 0xBF;
    case Qt::Key_NumLock:
      return 0x90;
    case Qt::Key_Comma:
      return 0xBC;
    default:
      return 0;
  }
}

CZarvelCtrl::CZarvelCtrl(QWidget* parent)
    : QWidget(parent), m_timer([this] { m_core.TimerTick(); }), m_core(this, &m_timer) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

CZarvelCtrl::~CZarvelCtrl() {
  m_core.WindowDestroyed();
}

void CZarvelCtrl::DestroyWindow() {
  m_core.WindowDestroyed();
  hide();
}

void CZarvelCtrl::SetScale(double scale) {
  const QSize stage = StageSize();
  m_scale = std::clamp(scale, 1.0, 3.0);
  m_frame = QImage();
  m_shown.clear();  // everything is painted anew
  setFixedSize(qRound(stage.width() * m_scale), qRound(stage.height() * m_scale));
  update();
}

QSize CZarvelCtrl::StageSize() const {
  return QSize(qRound(width() / m_scale), qRound(height() / m_scale));
}

QRegion CZarvelCtrl::ToWidget(const QRegion& stage) const {
  if (m_scale == 1) return stage;
  QRegion widget;
  for (const QRect& r : stage)
    widget += QRect(QPoint(static_cast<int>(std::floor(r.left() * m_scale)),
                           static_cast<int>(std::floor(r.top() * m_scale))),
                    QPoint(static_cast<int>(std::ceil((r.right() + 1) * m_scale)) - 1,
                           static_cast<int>(std::ceil((r.bottom() + 1) * m_scale)) - 1));
  return widget;
}

QRegion CZarvelCtrl::ToStageWhole(const QRegion& widget) const {
  if (m_scale == 1) return widget;
  QRegion stage;
  for (const QRect& r : widget) {
    const QRect inside(QPoint(static_cast<int>(std::ceil(r.left() / m_scale)),
                              static_cast<int>(std::ceil(r.top() / m_scale))),
                       QPoint(static_cast<int>(std::floor((r.right() + 1) / m_scale)) - 1,
                              static_cast<int>(std::floor((r.bottom() + 1) / m_scale)) - 1));
    if (inside.isValid()) stage += inside;
  }
  return stage;
}

QRect CZarvelCtrl::ToStageTouched(const QRect& widget) const {
  if (m_scale == 1) return widget;
  return QRect(QPoint(static_cast<int>(std::floor(widget.left() / m_scale)),
                      static_cast<int>(std::floor(widget.top() / m_scale))),
               QPoint(static_cast<int>(std::floor(widget.right() / m_scale)),
                      static_cast<int>(std::floor(widget.bottom() / m_scale))));
}

// The stage pixel under the middle of the widget pixel the pointer is on.
QPoint CZarvelCtrl::StagePoint(QPointF widget) const {
  if (m_scale == 1) return widget.toPoint();
  return QPoint(static_cast<int>(std::floor((std::floor(widget.x()) + 0.5) / m_scale)),
                static_cast<int>(std::floor((std::floor(widget.y()) + 0.5) / m_scale)));
}

void CZarvelCtrl::paintEvent(QPaintEvent* event) {
  // What the stage changed without asking for a repaint (an erased or pasted sprite) and this
  // paint does not reach is left for the next one: the stage forgets it once it has painted.
  const QRegion painted = ToStageWhole(event->region());
  const QRegion missed = StageChanges() - painted;
  {
    QPainter painter(this);
    if (m_scale == 1) {
      WidgetPaintTarget target(painter, event->region(), size(), m_colors, m_scratch);
      const QRect r = event->rect();
      GetStage().Paint(target, {0, 0, width(), height()}, {r.x(), r.y(), r.width(), r.height()});
    } else {
      PaintScaled(painter, event->region());
    }
  }
  KeepShown(painted);
  if (!missed.isEmpty()) update(ToWidget(missed));
}

// The stage pixels the region touches (and one more around, which smooth scaling blends in) are
// painted into the frame image at the stage's size, then drawn scaled into the region.
void CZarvelCtrl::PaintScaled(QPainter& painter, const QRegion& region) {
  const QSize stage = StageSize();
  if (m_frame.size() != stage) m_frame = QImage(stage, QImage::Format_RGB32);
  if (m_frame.isNull()) return;
  const bool whole = m_scale == std::floor(m_scale);
  QRegion needed;
  for (const QRect& r : region)
    needed +=
        ToStageTouched(r).adjusted(whole ? 0 : -1, whole ? 0 : -1, whole ? 0 : 1, whole ? 0 : 1);
  needed &= StageRect();
  if (needed.isEmpty()) return;
  {
    QPainter framePainter(&m_frame);
    WidgetPaintTarget target(framePainter, needed, stage, m_colors, m_scratch);
    const QRect r = needed.boundingRect();
    GetStage().Paint(target, {0, 0, stage.width(), stage.height()},
                     {r.x(), r.y(), r.width(), r.height()});
  }
  painter.setClipRegion(region);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, !whole);
  const QRect source = needed.boundingRect();
  painter.drawImage(QRectF(source.x() * m_scale, source.y() * m_scale, source.width() * m_scale,
                           source.height() * m_scale),
                    m_frame, source);
}

QRegion CZarvelCtrl::StageChanges() {
  const Stage& stage = GetStage();
  if (!stage.BackgroundLoaded() || !stage.StageBuffer()) return {};
  if (stage.FullRedrawPending()) return StageRect();
  if (stage.Scrolling()) return {};  // found by comparing, when the stage updates
  QRegion changes;
  for (const Rect& r : stage.DirtyRects())
    changes += QRect(r.x, r.y, r.width, r.height);
  return changes & StageRect();
}

void CZarvelCtrl::InvalidateControl() {
  const Stage& stage = GetStage();
  if (stage.BackgroundLoaded() && stage.Scrolling()) {
    // A scrolling stage rewrites its whole buffer with every frame, though most of it is often
    // what it was: what differs from what the widget shows is found by comparing the two.
    const QRegion changed = ChangedSinceShown();
    update(stage.FullRedrawPending() ? rect() : ToWidget(changed));
    return;
  }
  // Past kMaxRectsUpdatedApart rectangles the whole widget is updated: a region's union grows
  // with every rectangle added to it.
  if (!stage.BackgroundLoaded() || stage.DirtyRects().size() > kMaxRectsUpdatedApart)
    update();
  else
    update(ToWidget(StageChanges()));
}

// Compares the stage buffer with the copy of what the widget shows, in bands of kBandRows rows: a
// band's changed part runs from its first to its last differing column. Without a copy to compare
// with, or after a new colour table, all of the widget has changed. The copy itself is taken as
// the widget paints: the buffer may change between frames (a background loaded again leaves it
// without sprites until the next frame), and a paint then shows what a frame never held.
QRegion CZarvelCtrl::ChangedSinceShown() {
  const CDIB* buffer = GetStage().StageBuffer();
  if (!buffer || buffer->BitsPerPixel() != 8 || !ShownMatches(*buffer)) return StageRect();
  const int w = buffer->GetWidth();
  const int h = buffer->GetHeight();
  if (std::memcmp(m_shown.data(), buffer->ColorTable(), kShownTableBytes) != 0) return StageRect();
  QRegion changed;
  for (int top = 0; top < h; top += kBandRows) {
    const int rows = std::min(kBandRows, h - top);
    int left = w, right = -1;
    for (int y = top; y < top + rows; ++y) {
      const uint8_t* now = buffer->PixelAddress(0, y);
      const uint8_t* kept = ShownRow(y);
      if (!now || std::memcmp(kept, now, w) == 0) continue;
      left = std::min(left, FirstDifference(kept, now, w));
      right = std::max(right, LastDifference(kept, now, w));
    }
    if (right >= left) changed += QRect(left, top, right - left + 1, rows);
  }
  return changed & StageRect();
}

// After a paint of `painted` (stage pixels), the copy holds what the widget now shows of a
// scrolling stage. A paint of part of the widget through another colour table leaves the rest in
// the old colours: the copy is then dropped, and the next frame repaints everything.
void CZarvelCtrl::KeepShown(const QRegion& painted) {
  const Stage& stage = GetStage();
  const CDIB* buffer = stage.StageBuffer();
  if (!stage.BackgroundLoaded() || !stage.Scrolling() || !buffer || buffer->BitsPerPixel() != 8) {
    m_shown.clear();
    return;
  }
  const int w = buffer->GetWidth();
  const int h = buffer->GetHeight();
  // What widgets lying over the stage hide is never painted: a paint of all the rest shows
  // everything, and the hidden part is taken as it is now (it is painted when uncovered).
  const QRect whole = QRect(0, 0, w, h) & StageRect();
  const bool everything = (ToStageWhole(visibleRegion()) & whole).subtracted(painted).isEmpty();
  if (everything) {
    m_shown.resize(kShownTableBytes + static_cast<size_t>(w) * static_cast<size_t>(h));
    m_shownWidth = w;
    std::memcpy(m_shown.data(), buffer->ColorTable(), kShownTableBytes);
    for (int y = 0; y < h; ++y) {
      const uint8_t* now = buffer->PixelAddress(0, y);
      if (now) std::memcpy(ShownRow(y), now, static_cast<size_t>(w));
    }
    return;
  }
  if (!ShownMatches(*buffer) ||
      std::memcmp(m_shown.data(), buffer->ColorTable(), kShownTableBytes) != 0) {
    m_shown.clear();
    return;
  }
  const QRegion shown = painted & whole;
  for (const QRect& part : shown) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
      const uint8_t* now = buffer->PixelAddress(part.left(), y);
      if (now) std::memcpy(ShownRow(y) + part.left(), now, static_cast<size_t>(part.width()));
    }
  }
}

bool CZarvelCtrl::ShownMatches(const CDIB& buffer) const {
  return m_shownWidth == buffer.GetWidth() &&
         m_shown.size() == kShownTableBytes + static_cast<size_t>(buffer.GetWidth()) *
                                                  static_cast<size_t>(buffer.GetHeight());
}

uint8_t* CZarvelCtrl::ShownRow(int y) {
  return m_shown.data() + kShownTableBytes + static_cast<size_t>(y) * m_shownWidth;
}

void CZarvelCtrl::mousePressEvent(QMouseEvent* event) {
  const QPoint p = StagePoint(event->position());
  m_core.Events().MouseDown(ButtonOf(event->button()), ShiftStateOf(event->modifiers()), p.x(),
                            p.y());
}

void CZarvelCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = StagePoint(event->position());
  m_core.Events().MouseMove(ButtonsOf(event->buttons()), ShiftStateOf(event->modifiers()), p.x(),
                            p.y());
}

void CZarvelCtrl::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = StagePoint(event->position());
  m_core.Events().MouseUp(ButtonOf(event->button()), ShiftStateOf(event->modifiers()), p.x(),
                          p.y());
  if (event->button() == Qt::LeftButton && StageRect().contains(p)) m_core.Events().Click();
}

void CZarvelCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is a button going down as well.
  mousePressEvent(event);
  if (event->button() == Qt::LeftButton) m_core.Events().DblClick();
}

void CZarvelCtrl::keyPressEvent(QKeyEvent* event) {
  int16_t key = VirtualKeyOf(event->key(), event->modifiers() & Qt::KeypadModifier);
  if (key == 0) return QWidget::keyPressEvent(event);
  m_core.Events().KeyDown(key, ShiftStateOf(event->modifiers()));
}

void CZarvelCtrl::keyReleaseEvent(QKeyEvent* event) {
  int16_t key = VirtualKeyOf(event->key(), event->modifiers() & Qt::KeypadModifier);
  if (key == 0) return QWidget::keyReleaseEvent(event);
  m_core.Events().KeyUp(key, ShiftStateOf(event->modifiers()));
}

void CZarvelCtrl::ShowMessage(std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon, "Zarvel",
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, this);
  box.exec();
}

std::string CZarvelCtrl::ChooseOpenFile(std::string_view filter) {
  return QFileDialog::getOpenFileName(this, QString(), QString(), QtFilter(filter)).toStdString();
}

std::string CZarvelCtrl::ChooseSaveFile(std::string_view filter) {
  return QFileDialog::getSaveFileName(this, QString(), QString(), QtFilter(filter)).toStdString();
}

void CZarvelCtrl::ResizeControl(int width, int height) {
  // The stage has the size it is given, inside a layout too, at the widget's scale.
  setFixedSize(qRound(std::max(width, 0) * m_scale), qRound(std::max(height, 0) * m_scale));
}

void CZarvelCtrl::ShowAboutBox() {
  ShowZarvelAboutBox(this);
}

void CZarvelCtrl::ShowPropertyPage() {
  CZarvelPropPage page(*this, this);
  page.exec();
}

}  // namespace zarvel
