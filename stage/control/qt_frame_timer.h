// The frame timer of a control, on a QTimer of the thread that owns the control.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "stage/sprites/stage_site.h"

namespace zarvel {

class QtFrameTimer : public QObject, public FrameTimer {
 public:
  explicit QtFrameTimer(std::function<void()> tick, QObject* parent = nullptr);
  uint32_t StartTimer(int intervalMs) override;
  void StopTimer(uint32_t id) override;
  // The running timer's interval in ms, 0 when none runs.
  int Interval() const { return m_timer.isActive() ? m_timer.interval() : 0; }

 private:
  QTimer m_timer;
  uint32_t m_id = 0;
  uint32_t m_lastId = 0;
};

}  // namespace zarvel
