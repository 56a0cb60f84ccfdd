/*
 * Drives a precise QTimer whose timeouts call the given tick; each start hands out a new id, and
 * only the latest id stops it.
 */
#include "stage/control/qt_frame_timer.h"

namespace zarvel {

QtFrameTimer::QtFrameTimer(std::function<void()> tick, QObject* parent) : QObject(parent) {
  m_timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&m_timer, &QTimer::timeout, this, [tick] { tick(); });
}

uint32_t QtFrameTimer::StartTimer(int intervalMs) {
  m_timer.start(intervalMs);
  m_id = ++m_lastId;
  return m_id;
}

void QtFrameTimer::StopTimer(uint32_t id) {
  if (id != m_id) return;
  m_timer.stop();
  m_id = 0;
}

}  // namespace zarvel
