/*
 * Implements the game's platform calls with Qt and POSIX. The tick count comes from the monotonic
 * clock, and message boxes and the help window open as modal dialogs over the game window, each
 * after the before-modal hook runs. Closing the window is deferred to the event loop.
 */
#include "game/windows/qt_platform.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <ctime>
#include <iostream>

#include "game/windows/help_window.h"
#include "game/windows/language/translation.h"
#include "game/windows/qt_text.h"

namespace kelvane {

QtPlatform::QtPlatform(QWidget* window) : m_window(window), m_follower(m_keys) {}

QtPlatform::~QtPlatform() {
  // The help window is destroyed first, ahead of every other member.
  m_help.reset();
}

uint32_t QtPlatform::GetTickCount() {
  // Milliseconds since the machine started, wrapping at 2^32 like the system's tick count.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // e.g. 5 s and 250,000,000 ns give 5250; the 64-bit sum is cut to 32 bits, so the count wraps
  // about every 49.7 days.
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                               static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

MessageAnswer QtPlatform::MessageBox(const std::string& text, const std::string& title,
                                     MessageButtons buttons) {
  if (m_beforeModal) m_beforeModal();
  const QString shownTitle = ShownText(title), shownText = MessageText(ShownText(text));
  if (buttons == MessageButtons::Ok) {
    QMessageBox::information(m_window, shownTitle, shownText);
    return MessageAnswer::Ok;
  }
  const auto answer = QMessageBox::question(m_window, shownTitle, shownText,
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void QtPlatform::ShowHelp() {
  if (m_beforeModal) m_beforeModal();
  // Made once with the window as its parent and reused, so later calls only show it again.
  if (!m_help) m_help = std::make_unique<HelpWindow>(m_window);
  m_help->ShowModal();
}

void QtPlatform::CloseWindow() {
  // The close is queued for the event loop, so the handler that asks for it returns first. Qt
  // drops the queued call if the window is destroyed before it runs.
  if (m_window) QTimer::singleShot(0, m_window, [window = m_window] { window->close(); });
}

void QtPlatform::ReportProblem(const std::string& text) {
  std::cerr << "kelvane: " << text << '\n';
  m_problems.push_back(text);
}

}  // namespace kelvane
