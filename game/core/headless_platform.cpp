#include "game/core/headless_platform.h"

#include <iostream>

namespace kelvane {

uint32_t HeadlessPlatform::GetTickCount() {
  if (!m_playBack || m_clock.empty()) return m_now;
  m_now = m_clock.front().ms;
  if (--m_clock.front().count == 0) m_clock.pop_front();
  return m_now;
}

bool HeadlessPlatform::GetAsyncKeyState(int virtualKey) {
  if (!m_playBack) return m_keys.Query(virtualKey);
  if (m_polls.empty()) return false;
  KeyPoll& next = m_polls.front();
  if (next.skip > 0) {
    --next.skip;
    return false;
  }
  // A recorded game polls the keys in the same order as long as it is played back exactly; a
  // poll of another key here finds it up, and the recorded one waits.
  if (next.key != virtualKey) return false;
  m_polls.pop_front();
  return true;
}

void HeadlessPlatform::PlayBack(std::vector<ClockRun> clock, std::vector<KeyPoll> polls,
                                std::vector<RecordedModal> modals) {
  m_playBack = true;
  m_clock.assign(clock.begin(), clock.end());
  m_polls.assign(polls.begin(), polls.end());
  m_modals.assign(modals.begin(), modals.end());
}

// The next recorded box or help window, its ticks run; none when the recording has no more.
std::optional<RecordedModal> HeadlessPlatform::NextModal() {
  if (!m_playBack || m_modals.empty()) return std::nullopt;
  const RecordedModal modal = m_modals.front();
  m_modals.pop_front();
  for (long i = 0; i < modal.ticks && m_tickUnderModal; ++i)
    m_tickUnderModal();
  return modal;
}

void HeadlessPlatform::ShowHelp() {
  ++m_helpShown;
  NextModal();
}

MessageAnswer HeadlessPlatform::MessageBox(const std::string& text, const std::string& title,
                                           MessageButtons buttons) {
  MessageAnswer answer = buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
  if (const std::optional<RecordedModal> modal = NextModal(); modal && modal->closed) {
    answer = modal->answer;
  } else if (modal) {
    std::cerr << "kelvane: the recorded game ends while \"" << text << "\" is asked; answering "
              << (answer == MessageAnswer::Ok ? "OK" : "No") << '\n';
  } else if (!m_answers.empty()) {
    answer = m_answers.front();
    m_answers.pop_front();
  } else {
    std::cerr << "kelvane: no answer given for \"" << text << "\"; answering "
              << (answer == MessageAnswer::Ok ? "OK" : "No") << '\n';
  }
  m_shown.push_back({title, text, answer});
  return answer;
}

void HeadlessPlatform::ReportProblem(const std::string& text) {
  std::cerr << "kelvane: " << text << '\n';
  m_problems.push_back(text);
}

}  // namespace kelvane
