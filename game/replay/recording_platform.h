// A platform that passes every question the game asks to another one and tells a listener what
// came back: each clock reading, each key poll's result, and each message box and help window,
// when it opens and when it closes (with the box's answer). Random
// numbers come from its own source, which the recorded seed starts, so that a replay draws the
// same from the same readings.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/platform.h"

namespace kelvane {

class PlatformListener {
 public:
  virtual ~PlatformListener() = default;
  virtual void ClockRead(uint32_t ms) = 0;
  virtual void KeyPolled(int virtualKey, bool down) = 0;
  virtual void BoxOpened() = 0;
  virtual void MessageAnswered(MessageAnswer answer) = 0;
  virtual void HelpShown(bool open) = 0;
};

class RecordingPlatform : public Platform {
 public:
  explicit RecordingPlatform(PlatformListener& listener) : m_listener(listener) {}
  // The platform asked; until it is set, nothing can be asked.
  void SetInner(Platform& inner) { m_inner = &inner; }
  bool HasInner() const { return m_inner != nullptr; }

  uint32_t GetTickCount() override;
  bool GetAsyncKeyState(int virtualKey) override;
  MessageAnswer MessageBox(const std::string& text, const std::string& title,
                           MessageButtons buttons) override;
  SoundLibrary& Sound() override { return m_inner->Sound(); }
  void ReportProblem(const std::string& text) override { m_inner->ReportProblem(text); }
  void ShowHelp() override;
  void CloseWindow() override { m_inner->CloseWindow(); }

 private:
  PlatformListener& m_listener;
  Platform* m_inner = nullptr;
};

}  // namespace kelvane
