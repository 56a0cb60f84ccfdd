// The platform of a run without a window: a clock that moves only when told, keys set by a
// script, message boxes answered from a queue (No, or OK, when the queue is empty, said on
// standard error) and recorded, and a sound library that records its calls. Playing back a
// recorded game, the clock and the key poll give what they gave in it instead.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/key_state.h"
#include "game/core/platform.h"
#include "game/core/recorded_input.h"
#include "game/sound/recording_sound_library.h"

namespace kelvane {

class HeadlessPlatform : public Platform {
 public:
  uint32_t GetTickCount() override;
  bool GetAsyncKeyState(int virtualKey) override;
  MessageAnswer MessageBox(const std::string& text, const std::string& title,
                           MessageButtons buttons) override;
  SoundLibrary& Sound() override { return m_sound; }
  // Said on standard error, and kept.
  void ReportProblem(const std::string& text) override;
  const std::vector<std::string>& ProblemsReported() const { return m_problems; }
  // Nobody reads it: it is counted and dismissed at once.
  void ShowHelp() override;
  int HelpShown() const { return m_helpShown; }
  // There is no window: the run ends after the action that closed it.
  void CloseWindow() override { m_windowClosed = true; }
  bool WindowClosed() const { return m_windowClosed; }

  // Moves the clock on, unless a recorded game's clock is played back.
  void Advance(uint32_t ms) {
    if (!m_playBack) m_now += ms;
  }
  void SetKey(int virtualKey, bool down) {
    if (down)
      m_keys.Press(virtualKey);
    else
      m_keys.Release(virtualKey);
  }
  // The key state the poll reads, for a window that follows the real keyboard into it.
  KeyState& Keys() { return m_keys; }
  void QueueAnswer(MessageAnswer answer) { m_answers.push_back(answer); }
  // From now on the clock reads `clock`, a reading at a time (the last one for ever once they
  // have all been read, as if time stood still), a poll finds a key down only as `polls` say,
  // and each message box or help window takes the next of `modals`: its answer, and its ticks,
  // run by `tickUnderModal` before it closes. A recorded game's, in the order the game had them.
  void PlayBack(std::vector<ClockRun> clock, std::vector<KeyPoll> polls,
                std::vector<RecordedModal> modals);
  void SetTickUnderModal(std::function<void()> tick) { m_tickUnderModal = std::move(tick); }

  struct Shown {
    std::string title, text;
    MessageAnswer answer;
  };
  const std::vector<Shown>& MessagesShown() const { return m_shown; }
  // A message shown by someone else (the stage), kept in the same order.
  void NoteShown(Shown shown) { m_shown.push_back(std::move(shown)); }
  RecordingSoundLibrary& Recorder() { return m_sound; }

 private:
  std::optional<RecordedModal> NextModal();

  uint32_t m_now = 0;
  KeyState m_keys;
  bool m_playBack = false;
  std::deque<ClockRun> m_clock;
  std::deque<KeyPoll> m_polls;
  std::deque<RecordedModal> m_modals;
  std::function<void()> m_tickUnderModal;
  std::deque<MessageAnswer> m_answers;
  std::vector<Shown> m_shown;
  std::vector<std::string> m_problems;
  int m_helpShown = 0;
  bool m_windowClosed = false;
  RecordingSoundLibrary m_sound;
};

}  // namespace kelvane
