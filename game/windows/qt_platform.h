// The platform of the real game: the system's millisecond clock, the keyboard as the window's
// application sees it, Qt message boxes over the game window, and sound through OpenAL Soft.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/key_state.h"
#include "game/core/platform.h"
#include "game/sound/openal_sound_library.h"
#include "game/windows/key_follower.h"

class QWidget;

namespace kelvane {
class HelpWindow;
}

namespace kelvane {

class QtPlatform : public Platform {
 public:
  // Follows every key event of the application from now on. Message boxes open over `window`.
  explicit QtPlatform(QWidget* window = nullptr);
  ~QtPlatform() override;

  uint32_t GetTickCount() override;
  bool GetAsyncKeyState(int virtualKey) override { return m_keys.Query(virtualKey); }
  MessageAnswer MessageBox(const std::string& text, const std::string& title,
                           MessageButtons buttons) override;
  SoundLibrary& Sound() override { return m_sound; }
  // Said on standard error, and kept until the window takes it to show it.
  void ReportProblem(const std::string& text) override;
  // The problems reported since the last call, in order.
  std::vector<std::string> TakeProblems() { return std::exchange(m_problems, {}); }
  void ShowHelp() override;
  void CloseWindow() override;

  void SetWindow(QWidget* window) { m_window = window; }
  // Runs before a message box or the help window opens: the window shows what the game changed
  // in the handler or tick that opens it, since it mirrors only after them.
  void SetBeforeModal(std::function<void()> hook) { m_beforeModal = std::move(hook); }

 private:
  QWidget* m_window;
  KeyState m_keys;
  KeyFollower m_follower;  // after the state it follows the keys into
  OpenAlSoundLibrary m_sound;
  std::vector<std::string> m_problems;
  std::unique_ptr<HelpWindow> m_help;  // made on first use, over the window
  std::function<void()> m_beforeModal;
};

}  // namespace kelvane
