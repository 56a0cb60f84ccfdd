// zarvel-host with its window: the batch runs in a Qt event loop with a live frame timer, the
// window shows the control, and registration records the control's library.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <iostream>

#include "stage/control/control_core.h"
#include "stage/control/qt_frame_timer.h"
#include "stage/control/registration.h"
#include "stage/host/batch.h"
#include "stage/host/host_window.h"
#include "stage/host/modes.h"
#include "stage/host/qt_batch_host.h"

namespace zarvel {

namespace {

// Counts Timer events for the batch host.
class BatchEvents : public ZarvelEvents {
 public:
  explicit BatchEvents(QtBatchHost& host) : m_host(host) {}
  void Timer() override { m_host.TimerEvent(); }

 private:
  QtBatchHost& m_host;
};

}  // namespace

int RunBatchMode(int argc, char** argv, LineReader& in) {
  QCoreApplication app(argc, argv);
  PrintingSite site(std::cout);
  ControlCore* core = nullptr;
  QtFrameTimer timer([&core] { core->TimerTick(); });
  ControlCore control(&site, &timer);
  core = &control;
  QtBatchHost host([&timer] { return timer.Interval(); });
  BatchEvents events(host);
  control.SetEvents(&events);
  BatchRunner runner(std::cout, control, &host);
  runner.Run(in);
  control.WindowDestroyed();
  return 0;
}

int RunWindowMode(int argc, char** argv, const char* runFile) {
  QApplication app(argc, argv);
  HostWindow window;
  window.show();
  if (runFile) {
    const QString file = QString::fromLocal8Bit(runFile);
    QTimer::singleShot(0, &window, [&window, file] { window.RunBatchFile(file); });
  }
  return app.exec();
}

int RegisterMode(bool unregister) {
  const uint32_t result = unregister ? DllUnregisterServer() : DllRegisterServer();
  std::printf("0x%08X\n", result);
  return result == 0 ? 0 : 1;
}

}  // namespace zarvel
