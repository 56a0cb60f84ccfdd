// zarvel-host built without windows (KELVANE_WINDOW=OFF): no Qt, so no event loop and no frame
// timer. The batch runs against a control whose frame timer never starts: Timer answers 0 (none
// runs) and Events answers ERR. There is no control to show or register.
#include <iostream>

#include "stage/control/control_core.h"
#include "stage/host/batch.h"
#include "stage/host/modes.h"

namespace zarvel {

namespace {

int NoWindow(const char* what) {
  std::cerr
      << "zarvel-host: this build has no window (built with KELVANE_WINDOW=OFF), so it cannot "
      << what << "; only --batch works\n";
  return 2;
}

}  // namespace

int RunBatchMode(int, char**, LineReader& in) {
  PrintingSite site(std::cout);
  ControlCore control(&site, nullptr);
  BatchRunner runner(std::cout, control);
  runner.Run(in);
  control.WindowDestroyed();
  return 0;
}

int RunWindowMode(int, char**, const char*) {
  return NoWindow("show the control");
}

int RegisterMode(bool unregister) {
  return NoWindow(unregister ? "unregister the control" : "register the control");
}

}  // namespace zarvel
