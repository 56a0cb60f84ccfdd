/*
 * Drives two sound paths. MIDI music is sent to the MediaCommands layer as command text under the
 * alias "music". Sounds go through one OpenAL source and buffer owned here, made on first use.
 * PlaySoundFile loads and parses a wave file and falls back to a synthesized chime, recording
 * which of the two it played. Each sound marks this object as sounding to the shared AudioOutput,
 * and only the destructor reports it silent.
 */
#include "stage/media/media.h"

#include <AL/al.h>

#include <cmath>
#include <vector>

#include "stage/image/image_file.h"
#include "stage/media/audio_output.h"
#include "stage/media/wave_file.h"

namespace zarvel {

Media::Media() = default;

Media::~Media() {
  // Silence is reported only when a source exists, which means PlaySamples got far enough to
  // report it sounding.
  if (m_source) {
    alSourceStop(m_source);
    alDeleteSources(1, &m_source);
    AudioOutput::Shared().Sounding(this, false);
  }
  if (m_buffer) alDeleteBuffers(1, &m_buffer);
}

void Media::PlayMusicFile(const std::string& name) {
  if (name.size() < 4 || name.compare(name.size() - 4, 4, ".mid") != 0) return;
  // If "music" is already open, the open fails as a duplicate alias and is ignored, and "play
  // music" resumes the music already open.
  m_commands.Send("open " + MediaCommands::Quote(name) + " alias music");
  m_commands.Send("play music");
}

void Media::CloseAll() {
  m_commands.Send("close all");
}

void Media::PlaySoundFile(const std::string& name) {
  if (PlayWave(name)) {
    m_lastSound = name;
  } else {
    PlayDefaultSound();
    m_lastSound = "default";
  }
}

bool Media::PlayWave(const std::string& path) {
  std::vector<uint8_t> bytes;
  WaveData wave;
  // Files over 64 MiB (size_t{64} << 20 = 67,108,864 bytes) are refused. An empty path fails
  // before any read.
  if (path.empty() || !ReadWholeFile(path, bytes, size_t{64} << 20) ||
      !ParseWave(bytes.data(), bytes.size(), wave))
    return false;
  // ParseWave allows only 1 or 2 channels of 8 or 16 bits, so these four formats cover every wave
  // that gets here.
  const int format = wave.channels == 1
                         ? (wave.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                         : (wave.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
  PlaySamples(wave.samples.data(), static_cast<int>(wave.samples.size()), format, wave.sampleRate);
  return true;
}

// A short two-note chime, the sound of a file that cannot be played.
void Media::PlayDefaultSound() {
  constexpr int kRate = 22050;
  // 22050 * 3 / 10 = 6615 samples, which is 0.3 s.
  std::vector<int16_t> samples(kRate * 3 / 10);
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double pitch = t < 0.12 ? 880.0 : 660.0;
    // The envelope restarts at 0.12 s, so each note starts loud. At t = 0.1 it is exp(-0.8) ≈
    // 0.45, and at t = 0.12 it is back to 1.
    const double envelope = std::exp(-8.0 * (t < 0.12 ? t : t - 0.12));
    // The peak of 9000 stays well inside the int16 range.
    samples[i] = static_cast<int16_t>(9000.0 * envelope * std::sin(2 * M_PI * pitch * t));
  }
  // OpenAL takes a size in bytes: 6615 * 2 = 13230.
  PlaySamples(samples.data(), static_cast<int>(samples.size() * sizeof(int16_t)), AL_FORMAT_MONO16,
              kRate);
}

void Media::PlaySamples(const void* data, int bytes, int format, int rate) {
  // Without an audio device nothing plays, and no source or buffer is made.
  if (!AudioOutput::Shared().Ready()) return;
  if (!m_source) {
    alGenSources(1, &m_source);
    alGenBuffers(1, &m_buffer);
  }
  // The sound still playing is cut off: its buffer can only be refilled once detached.
  alSourceStop(m_source);
  alSourcei(m_source, AL_BUFFER, 0);
  alBufferData(m_buffer, format, data, bytes, rate);
  alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_buffer));
  // A sound played once is not followed to its end: this source counts as sounding from now on.
  AudioOutput::Shared().Sounding(this, true);
  alSourcePlay(m_source);
}

}  // namespace zarvel
