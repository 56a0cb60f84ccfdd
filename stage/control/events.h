// The control's events, raised synchronously into the host; a host may call back into the control
// from inside any of them.
#pragma once

#include <cstdint>

namespace zarvel {

// Mouse buttons and shift keys as the events report them.
enum MouseButton : int16_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftKey : int16_t { kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

class ZarvelEvents {
 public:
  virtual ~ZarvelEvents() = default;
  virtual void Timer() {}
  virtual void Click() {}
  virtual void DblClick() {}
  // The handler may change keyCode.
  virtual void KeyDown(int16_t& keyCode, int16_t shift) {
    (void)keyCode;
    (void)shift;
  }
  virtual void KeyUp(int16_t& keyCode, int16_t shift) {
    (void)keyCode;
    (void)shift;
  }
  // x and y are pixels of the stage.
  virtual void MouseDown(int16_t button, int16_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseMove(int16_t button, int16_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseUp(int16_t button, int16_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
};

}  // namespace zarvel
