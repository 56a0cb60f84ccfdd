/*
 * Forwards each question to the inner platform and tells the listener about it: clock readings and
 * poll results once they come back, a message box's opening before the call and its answer after,
 * and the help window around the call.
 */
#include "game/replay/recording_platform.h"

namespace kelvane {

uint32_t RecordingPlatform::GetTickCount() {
  const uint32_t ms = m_inner->GetTickCount();
  m_listener.ClockRead(ms);
  return ms;
}

bool RecordingPlatform::GetAsyncKeyState(int virtualKey) {
  const bool down = m_inner->GetAsyncKeyState(virtualKey);
  m_listener.KeyPolled(virtualKey, down);
  return down;
}

MessageAnswer RecordingPlatform::MessageBox(const std::string& text, const std::string& title,
                                            MessageButtons buttons) {
  m_listener.BoxOpened();
  const MessageAnswer answer = m_inner->MessageBox(text, title, buttons);
  m_listener.MessageAnswered(answer);
  return answer;
}

void RecordingPlatform::ShowHelp() {
  m_listener.HelpShown(true);
  m_inner->ShowHelp();
  m_listener.HelpShown(false);
}

}  // namespace kelvane
