// The sound library of a game without sound: it keeps the sounds' states, how often each call was
// made and a log of the latest calls, so that a headless run and its tests can see what would
// have been heard. What it keeps stays bounded however long the game runs: the helicopter's
// sound alone is asked for every tick it flies.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "game/sound/sound_library.h"

namespace kelvane {

class RecordingSoundLibrary : public SoundLibrary {
 public:
  void dsInit(intptr_t) override {
    Log("dsInit");
    m_ready = true;
  }
  void dsSetGlobalFocus(int32_t focus) override { Log("dsSetGlobalFocus", focus); }
  int32_t dsCreateRes(std::span<const uint8_t> data, int32_t voices) override;
  void dsPlayLooping(int32_t sound) override;
  void dsPlayNR(int32_t sound) override;
  void dsStop(int32_t sound) override;
  void dsCont(int32_t sound) override;
  void dsSetVolume(int32_t sound, int32_t level) override;
  void dsSetPan(int32_t sound, int32_t pan) override;
  void dsSetFrequency(int32_t sound, int32_t hz) override;
  void dsFree(int32_t sound) override;
  void dsQuit() override;

  enum class State { Stopped, Once, Looping, Paused };
  struct Sound {
    State state = State::Stopped;
    bool looping = false;
    int32_t volume = 0, pan = 0, frequency = 0;
    int plays = 0;  // how often it was started from the beginning
  };
  // The sound's state, or nullptr for an unknown handle.
  const Sound* Find(int32_t sound) const;
  // Marks a sound played once as finished, as time passing would.
  void Finish(int32_t sound);
  // The latest calls in order, at most kKeptCalls of them, as "dsPlayNR 4" or
  // "dsSetVolume 1 -500".
  static constexpr size_t kKeptCalls = 4096;
  const std::deque<std::string>& Calls() const { return m_calls; }
  // How often a call was made since the library was made, as Calls writes it.
  uint64_t Count(const std::string& call) const;
  // How many calls were made since the library was made.
  uint64_t CallCount() const { return m_callCount; }

 private:
  void Log(const std::string& name, int64_t a = INT64_MIN, int64_t b = INT64_MIN);
  Sound* Get(int32_t sound);

  bool m_ready = false;
  int32_t m_next = 1;
  std::map<int32_t, Sound> m_sounds;
  std::deque<std::string> m_calls;
  // One count per distinct call: as many as there are sounds and settings, not ticks.
  std::map<std::string, uint64_t, std::less<>> m_counts;
  uint64_t m_callCount = 0;
};

}  // namespace kelvane
