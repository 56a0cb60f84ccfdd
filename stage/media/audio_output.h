// The process's audio output: one OpenAL Soft device and context, opened on first use. Without a
// sound device the output is not ready and everything that would sound stays silent. (OpenAL Soft
// opens a silent output on any machine when ALSOFT_DRIVERS=null is set.)
#pragma once

namespace zarvel {

class AudioOutput {
 public:
  static AudioOutput& Shared();
  // Opens the device on the first call, mixing at frequency samples a second (0: the device's
  // own rate); later calls get the device as it was opened, whatever they ask. True when sound
  // can be played.
  bool Ready(int frequency = 0);
  ~AudioOutput();

 private:
  AudioOutput() = default;
  bool m_tried = false;
  void* m_device = nullptr;   // ALCdevice*
  void* m_context = nullptr;  // ALCcontext*
};

}  // namespace zarvel
