// What the stage needs from the control that holds it: dialogs and messages, the control's size
// and repaint, the display's depth and palette, and a periodic frame timer. The widget shell
// implements these; a stage without a window uses the defaults.
#pragma once

#include <cstdint>

#include "stage/image/dialogs.h"

namespace zarvel {

class PaletteDevice;

class StageSite : public UserDialogs {
 public:
  // Sets the control's size in pixels.
  virtual void ResizeControl(int width, int height) {
    (void)width;
    (void)height;
  }
  // Marks the whole control for repainting; the window system then calls the stage's Paint.
  virtual void InvalidateControl() {}
  // Marks the control as modified for its container.
  virtual void SetModifiedFlag() {}
  // Bits per pixel of the display the control paints on.
  virtual int DisplayBits() { return 32; }
  // The screen's palette hardware on a palette-based display, else none.
  virtual PaletteDevice* Screen() { return nullptr; }
  // The control's modal About dialog; returns when it is closed.
  virtual void ShowAboutBox() {}
};

class FrameTimer {
 public:
  virtual ~FrameTimer() = default;
  // Starts a periodic timer; returns its handle, 0 when none could be started.
  virtual uint32_t StartTimer(int intervalMs) = 0;
  virtual void StopTimer(uint32_t id) = 0;
};

}  // namespace zarvel
