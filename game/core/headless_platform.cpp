#include "game/core/headless_platform.h"

#include <iostream>

namespace kelvane {

MessageAnswer HeadlessPlatform::MessageBox(const std::string& text, const std::string& title,
                                           MessageButtons buttons) {
  MessageAnswer answer = buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
  if (!m_answers.empty()) {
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
