// What a batch needs from a live control with a Qt event loop: the frame timer's interval, and
// running the loop for a number of ticks while counting the Timer events that arrive.
#pragma once

#include <functional>

#include "stage/control/events.h"
#include "stage/control/qt_frame_timer.h"
#include "stage/host/batch.h"

namespace zarvel {

class QtBatchHost : public BatchRunner::Host {
 public:
  // interval: the running frame timer's interval in ms, 0 when none runs.
  explicit QtBatchHost(std::function<int()> interval) : m_interval(std::move(interval)) {}
  // Call on every Timer event of the control.
  void TimerEvent() { ++m_timerEvents; }

  int TimerInterval() override { return m_interval(); }
  int RunEvents(int ticks) override;

 private:
  std::function<int()> m_interval;
  int m_timerEvents = 0;
};

}  // namespace zarvel
