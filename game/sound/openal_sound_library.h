// The sound library on OpenAL Soft, through the process's audio output. Each sound plays on a
// pair of sources, one feeding only the left and one only the right channel, so that the balance
// takes decibels off one side exactly; the pair starts, pauses and goes on together.
#pragma once

#include <map>
#include <vector>

#include "game/sound/sound_library.h"

namespace kelvane {

class OpenAlSoundLibrary : public SoundLibrary {
 public:
  ~OpenAlSoundLibrary() override;
  void dsInit(intptr_t window) override;
  void dsSetGlobalFocus(int32_t focus) override { (void)focus; }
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

  // For tests: whether the sound is playing, its place in seconds, and its side gains.
  bool Playing(int32_t sound) const;
  double Position(int32_t sound) const;
  SideGains Gains(int32_t sound) const;

 private:
  struct Sound {
    unsigned buffers[2] = {};  // left-only and right-only copies of the samples
    unsigned sources[2] = {};
    int rate = 0;
    int voices = 1;
    int32_t volume = 0;
    int32_t pan = 0;
  };
  Sound* Find(int32_t sound);
  const Sound* Find(int32_t sound) const;
  void ApplyGains(Sound& s);
  void TellWhetherSounding();

  bool m_ready = false;
  int32_t m_next = 1;
  std::map<int32_t, Sound> m_sounds;
};

}  // namespace kelvane
