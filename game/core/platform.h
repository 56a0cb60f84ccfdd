// What the game asks of the machine it runs on: the millisecond tick count, the keyboard's state,
// message boxes, random numbers and the sound library. The window supplies the real ones; a
// headless run supplies a frame clock, scripted keys and answers, a seeded random source and a
// sound library that records its calls.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/random_source.h"
#include "game/sound/sound_library.h"

namespace kelvane {

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

class Platform {
 public:
  virtual ~Platform() = default;
  // Milliseconds since some fixed moment, wrapping at 2^32.
  virtual uint32_t GetTickCount() = 0;
  // Whether the key (a virtual-key code) is down now, or was pressed since the last query.
  virtual bool GetAsyncKeyState(int virtualKey) = 0;
  // A modal message box; returns the button chosen.
  virtual MessageAnswer MessageBox(const std::string& text, const std::string& title,
                                   MessageButtons buttons) = 0;
  virtual SoundLibrary& Sound() = 0;
  // Something wrong with the install that the player should know of, such as a picture that
  // cannot be read, naming the file and the reason: said on standard error, and in a window
  // the problems found together are shown in one message box, a line each.
  virtual void ReportProblem(const std::string& text) = 0;
  // The help window, modal: returns when the player has dismissed it.
  virtual void ShowHelp() = 0;
  // Closes the game window once the running handler has returned: its unload handler runs and
  // the program ends.
  virtual void CloseWindow() = 0;

  // The seed the random source starts from unless told otherwise.
  static constexpr uint64_t kStartSeed = 0x4b656c76;

  // Uniform in [0, 1).
  double Random() { return m_random.Next(); }
  // Reseeds the random source from the clock. The clock is mixed into the generator's state
  // rather than replacing it, so that reseeding twice within one millisecond does not repeat the
  // numbers. With a fixed seed the reseed is skipped, so that a run is repeatable.
  void Randomize() {
    if (!m_fixedSeed) m_random.Mix(GetTickCount());
  }
  // Starts the random source from a seed; Randomize still reseeds it.
  void SeedRandom(uint64_t seed) { m_random.Seed(seed); }
  // Starts the random source from a seed that Randomize leaves alone.
  void FixSeed(uint64_t seed) {
    m_fixedSeed = true;
    m_random.Seed(seed);
  }

 private:
  RandomSource m_random{kStartSeed};
  bool m_fixedSeed = false;
};

}  // namespace kelvane
