// zarvel-host: a test host for the stage control.
//
//   zarvel-host                  shows the control in a window
//   zarvel-host --run FILE       shows the window and runs the calls in FILE against it
//   zarvel-host --batch FILE     runs the calls in FILE (- for standard input), no window; a
//                                FILE that is no regular file is refused with exit status 2
//   zarvel-host --register       records the library for hosts of this user
//   zarvel-host --unregister
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "stage/control/control_core.h"
#include "stage/control/registration.h"
#include "stage/host/batch.h"
#include "stage/host/host_window.h"
#include "stage/host/qt_batch_host.h"

namespace {

int Usage() {
  std::cerr << "usage: zarvel-host [--run FILE | --batch FILE | --register | --unregister]\n"
               "       FILE may be - for standard input\n";
  return 2;
}

// Counts Timer events for the batch host.
class BatchEvents : public zarvel::ZarvelEvents {
 public:
  explicit BatchEvents(zarvel::QtBatchHost& host) : m_host(host) {}
  void Timer() override { m_host.TimerEvent(); }

 private:
  zarvel::QtBatchHost& m_host;
};

int RunBatch(int argc, char** argv, const char* file) {
  // A file that cannot be read at all stops here, before any call; a bad line inside one prints
  // ERR and the batch goes on.
  std::unique_ptr<zarvel::LineReader> lines;
  if (std::strcmp(file, "-") == 0) {
    lines = std::make_unique<zarvel::LineReader>(std::cin);
  } else {
    lines = std::make_unique<zarvel::LineReader>();
    std::string reason;
    if (!lines->Open(file, reason)) {
      std::cerr << "zarvel-host: cannot read " << file << ": " << reason << '\n';
      return 2;
    }
  }
  QCoreApplication app(argc, argv);
  zarvel::PrintingSite site(std::cout);
  zarvel::ControlCore* core = nullptr;
  zarvel::QtFrameTimer timer([&core] { core->TimerTick(); });
  zarvel::ControlCore control(&site, &timer);
  core = &control;
  zarvel::QtBatchHost host([&timer] { return timer.Interval(); });
  BatchEvents events(host);
  control.SetEvents(&events);
  zarvel::BatchRunner runner(std::cout, control, &host);
  runner.Run(*lines);
  control.WindowDestroyed();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--batch") == 0) return RunBatch(argc, argv, argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "--register") == 0) {
    const uint32_t result = zarvel::DllRegisterServer();
    std::printf("0x%08X\n", result);
    return result == 0 ? 0 : 1;
  }
  if (argc == 2 && std::strcmp(argv[1], "--unregister") == 0) {
    const uint32_t result = zarvel::DllUnregisterServer();
    std::printf("0x%08X\n", result);
    return result == 0 ? 0 : 1;
  }
  const bool run = argc == 3 && std::strcmp(argv[1], "--run") == 0;
  if (argc != 1 && !run) return Usage();
  QApplication app(argc, argv);
  zarvel::HostWindow window;
  window.show();
  if (run) {
    const QString file = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(0, &window, [&window, file] { window.RunBatchFile(file); });
  }
  return app.exec();
}
