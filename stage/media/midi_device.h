// A MIDI file played by FluidSynth with a General MIDI soundfont; the synthesizer's samples are
// streamed into the process's audio output by a background thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zarvel {

class MidiDevice {
 public:
  MidiDevice();
  ~MidiDevice();
  MidiDevice(const MidiDevice&) = delete;
  MidiDevice& operator=(const MidiDevice&) = delete;

  // Loads the file. False when it is no MIDI file or no soundfont can be found.
  bool Open(const std::string& path);
  // Starts or continues playing from where the file stands.
  void Play();
  void Stop();
  bool Playing() const { return m_playing; }
  // Seconds of music rendered so far.
  double RenderedSeconds() const;

  // The General MIDI soundfont used, or empty when none is installed.
  static std::string SoundfontPath();

 private:
  void Render();

  struct Synth;
  std::unique_ptr<Synth> m_synth;
  std::thread m_thread;
  std::atomic<bool> m_playing{false};
  std::atomic<bool> m_quit{false};
  std::atomic<long> m_frames{0};
  std::atomic<int> m_rate{0};  // the rate the music is rendered at, samples a second; 0 unopened
  mutable std::mutex m_lock;
};

}  // namespace zarvel
