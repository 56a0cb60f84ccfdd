// The sound library: in-memory wave sounds played once or looping, stopped and continued, with a
// volume, a balance and a playback rate per sound. Handles are numbers; 0 is no sound, and every
// call on it, like every failure, is silent.
#pragma once

#include <cstdint>
#include <span>

namespace kelvane {

class SoundLibrary {
 public:
  virtual ~SoundLibrary() = default;
  // Makes the library ready; the window handle is not needed here.
  virtual void dsInit(intptr_t window) = 0;
  virtual void dsSetGlobalFocus(int32_t focus) = 0;
  // A sound from a RIFF/WAVE image in memory; `voices` is how many may sound at once. 0 when
  // the data is no playable wave or the library is not ready.
  virtual int32_t dsCreateRes(std::span<const uint8_t> data, int32_t voices) = 0;
  // Plays from the start and repeats until stopped.
  virtual void dsPlayLooping(int32_t sound) = 0;
  // Plays once from the start, unless the sound is still playing: then nothing changes.
  virtual void dsPlayNR(int32_t sound) = 0;
  // Silences the sound, keeping its place for dsCont.
  virtual void dsStop(int32_t sound) = 0;
  // Goes on from where dsStop left the sound, looping if it looped.
  virtual void dsCont(int32_t sound) = 0;
  // Attenuation in hundredths of a decibel: 0 full, -1000 ten decibels down.
  virtual void dsSetVolume(int32_t sound, int32_t level) = 0;
  // Balance -1000 (left) .. 1000 (right): hundredths of a decibel taken off the other side.
  virtual void dsSetPan(int32_t sound, int32_t pan) = 0;
  // Playback rate in samples per second; the recorded rate plays at the original pitch.
  virtual void dsSetFrequency(int32_t sound, int32_t hz) = 0;
  virtual void dsFree(int32_t sound) = 0;
  virtual void dsQuit() = 0;
};

// The gains of the left and right side for a volume and a balance, as linear factors.
struct SideGains {
  float left = 1, right = 1;
};
SideGains GainsFor(int32_t volume, int32_t pan);

}  // namespace kelvane
