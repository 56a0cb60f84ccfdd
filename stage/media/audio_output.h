// The process's audio output: one OpenAL Soft device and context, opened on first use. Without a
// sound device the output is not ready and everything that would sound stays silent. (OpenAL Soft
// opens a silent output on any machine when ALSOFT_DRIVERS=null is set.)
//
// OpenAL Soft mixes, and runs its output limiter, for every output sample even while every source
// is silent. The output's users therefore say when they may be sounding: once one has said it is
// silent, the device is paused while none may be sounding, and it plays again when one says it
// may. A user says so before it starts a source, and may say it is silent once all of its sources
// are stopped or paused.
#pragma once

#include <vector>

namespace zarvel {

class AudioOutput {
 public:
  static AudioOutput& Shared();
  // Opens the device on the first call, mixing at frequency samples a second (0: the device's
  // own rate); later calls get the device as it was opened, whatever they ask. True when sound
  // can be played.
  bool Ready(int frequency = 0);
  // The rate the open device mixes at, samples a second; 0 while it is not open.
  int Frequency() const { return m_frequency; }
  // Whether user (any address that names it) may be sounding from now on.
  void Sounding(const void* user, bool sounding);
  // True while the device is paused because nothing may be sounding.
  bool Paused() const;
  ~AudioOutput();

 private:
  AudioOutput() = default;
  void PauseOrResume();

  bool m_tried = false;
  void* m_device = nullptr;   // ALCdevice*
  void* m_context = nullptr;  // ALCcontext*
  // The device's pause and resume functions (ALC_SOFT_pause_device), or null without them.
  void* m_pause = nullptr;
  void* m_resume = nullptr;
  int m_frequency = 0;
  std::vector<const void*> m_sounding;
  bool m_told = false;  // a user has said it is silent
  bool m_paused = false;
};

}  // namespace zarvel
