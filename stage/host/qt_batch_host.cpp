#include "stage/host/qt_batch_host.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace zarvel {

int QtBatchHost::RunEvents(int ticks) {
  const int start = m_timerEvents;
  if (ticks == 0) return 0;
  // Long enough for the ticks at the running interval (a while at 20 ms when none runs), with
  // room for a loaded machine.
  const int interval = std::max(m_interval(), 20);
  const int limit = ticks * interval * 3 + 500;
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (m_timerEvents - start >= ticks || clock.elapsed() > limit) loop.quit();
  });
  poll.start(1);
  loop.exec();
  return m_timerEvents - start;
}

}  // namespace zarvel
