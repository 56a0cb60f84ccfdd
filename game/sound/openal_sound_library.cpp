#include "game/sound/openal_sound_library.h"

#include <AL/al.h>
#include <AL/alext.h>

#include "stage/media/audio_output.h"
#include "stage/media/wave_file.h"

namespace kelvane {

OpenAlSoundLibrary::~OpenAlSoundLibrary() {
  dsQuit();
}

namespace {

// The game's sounds are recorded at 11025 Hz and a tune is played at up to 30 kHz, which puts
// its highest tones below 16 kHz: a 32 kHz mix holds all of them, and the mixer and OpenAL Soft's
// output limiter, which run for every output sample while the output plays, do some three
// quarters of the work of a 44.1 kHz one.
constexpr int kMixRate = 32000;

}  // namespace

void OpenAlSoundLibrary::dsInit(intptr_t) {
  m_ready = zarvel::AudioOutput::Shared().Ready(kMixRate);
}

int32_t OpenAlSoundLibrary::dsCreateRes(std::span<const uint8_t> data, int32_t voices) {
  zarvel::WaveData wave;
  if (!m_ready || !zarvel::ParseWave(data.data(), data.size(), wave)) return 0;
  // Two stereo copies: the samples in the left channel with silence in the right, and the other
  // way round. Stereo sources are not placed in space, so each copy reaches only its side.
  const int bytes = wave.bitsPerSample / 8;
  const size_t frames = wave.samples.size() / (bytes * wave.channels);
  const uint8_t silence8 = 128;
  std::vector<uint8_t> sides[2];
  for (int side = 0; side < 2; ++side) {
    sides[side].assign(frames * 2 * bytes, 0);
    for (size_t i = 0; i < frames; ++i)
      for (int b = 0; b < bytes; ++b) {
        // The first channel of the file (a stereo file gives each side its own channel).
        const int channel = wave.channels == 2 ? side : 0;
        const uint8_t v = wave.samples[(i * wave.channels + channel) * bytes + b];
        sides[side][(i * 2 + side) * bytes + b] = v;
        if (bytes == 1) sides[side][(i * 2 + 1 - side) * bytes + b] = silence8;
      }
  }
  Sound s;
  s.rate = wave.sampleRate;
  s.voices = voices < 1 ? 1 : voices;
  alGetError();
  alGenBuffers(2, s.buffers);
  alGenSources(2, s.sources);
  const ALenum format = bytes == 1 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
  for (int side = 0; side < 2; ++side) {
    alBufferData(s.buffers[side], format, sides[side].data(),
                 static_cast<ALsizei>(sides[side].size()), wave.sampleRate);
    alSourcei(s.sources[side], AL_BUFFER, static_cast<ALint>(s.buffers[side]));
    alSourcei(s.sources[side], AL_SOURCE_RELATIVE, AL_TRUE);
  }
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(2, s.sources);
    alDeleteBuffers(2, s.buffers);
    return 0;
  }
  const int32_t handle = m_next++;
  m_sounds[handle] = s;
  ApplyGains(m_sounds[handle]);
  return handle;
}

OpenAlSoundLibrary::Sound* OpenAlSoundLibrary::Find(int32_t sound) {
  auto it = m_sounds.find(sound);
  return it == m_sounds.end() ? nullptr : &it->second;
}

const OpenAlSoundLibrary::Sound* OpenAlSoundLibrary::Find(int32_t sound) const {
  auto it = m_sounds.find(sound);
  return it == m_sounds.end() ? nullptr : &it->second;
}

void OpenAlSoundLibrary::ApplyGains(Sound& s) {
  const SideGains g = GainsFor(s.volume, s.pan);
  alSourcef(s.sources[0], AL_GAIN, g.left);
  alSourcef(s.sources[1], AL_GAIN, g.right);
}

void OpenAlSoundLibrary::dsPlayLooping(int32_t sound) {
  Sound* s = Find(sound);
  if (!s) return;
  for (ALuint source : s->sources)
    alSourcei(source, AL_LOOPING, AL_TRUE);
  alSourceRewindv(2, s->sources);
  zarvel::AudioOutput::Shared().Sounding(this, true);
  alSourcePlayv(2, s->sources);
}

void OpenAlSoundLibrary::dsPlayNR(int32_t sound) {
  Sound* s = Find(sound);
  if (!s || Playing(sound)) return;
  for (ALuint source : s->sources)
    alSourcei(source, AL_LOOPING, AL_FALSE);
  alSourceRewindv(2, s->sources);
  zarvel::AudioOutput::Shared().Sounding(this, true);
  alSourcePlayv(2, s->sources);
}

void OpenAlSoundLibrary::dsStop(int32_t sound) {
  // Pausing keeps the place; stopping would rewind.
  if (Sound* s = Find(sound); s && Playing(sound)) alSourcePausev(2, s->sources);
  TellWhetherSounding();
}

void OpenAlSoundLibrary::dsCont(int32_t sound) {
  Sound* s = Find(sound);
  if (!s) return;
  ALint state = 0;
  alGetSourcei(s->sources[0], AL_SOURCE_STATE, &state);
  if (state != AL_PAUSED) return;
  zarvel::AudioOutput::Shared().Sounding(this, true);
  alSourcePlayv(2, s->sources);
}

void OpenAlSoundLibrary::dsSetVolume(int32_t sound, int32_t level) {
  if (Sound* s = Find(sound)) {
    s->volume = level;
    ApplyGains(*s);
  }
}

void OpenAlSoundLibrary::dsSetPan(int32_t sound, int32_t pan) {
  if (Sound* s = Find(sound)) {
    s->pan = pan;
    ApplyGains(*s);
  }
}

void OpenAlSoundLibrary::dsSetFrequency(int32_t sound, int32_t hz) {
  Sound* s = Find(sound);
  if (!s || hz <= 0) return;
  const float pitch = static_cast<float>(hz) / static_cast<float>(s->rate);
  for (ALuint source : s->sources)
    alSourcef(source, AL_PITCH, pitch);
}

void OpenAlSoundLibrary::dsFree(int32_t sound) {
  Sound* s = Find(sound);
  if (!s) return;
  alSourceStopv(2, s->sources);
  alDeleteSources(2, s->sources);
  alDeleteBuffers(2, s->buffers);
  m_sounds.erase(sound);
  TellWhetherSounding();
}

void OpenAlSoundLibrary::dsQuit() {
  while (!m_sounds.empty())
    dsFree(m_sounds.begin()->first);
  m_ready = false;
}

// The output plays only while some sound may be sounding. A sound played once that has run to
// its end is found silent here, at the next stop or free.
void OpenAlSoundLibrary::TellWhetherSounding() {
  bool sounding = false;
  for (const auto& entry : m_sounds)
    sounding = sounding || Playing(entry.first);
  zarvel::AudioOutput::Shared().Sounding(this, sounding);
}

bool OpenAlSoundLibrary::Playing(int32_t sound) const {
  const Sound* s = Find(sound);
  if (!s) return false;
  ALint state = 0;
  alGetSourcei(s->sources[0], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

double OpenAlSoundLibrary::Position(int32_t sound) const {
  const Sound* s = Find(sound);
  if (!s) return 0;
  ALfloat seconds = 0;
  alGetSourcef(s->sources[0], AL_SEC_OFFSET, &seconds);
  return seconds;
}

SideGains OpenAlSoundLibrary::Gains(int32_t sound) const {
  const Sound* s = Find(sound);
  if (!s) return {0, 0};
  SideGains g;
  alGetSourcef(s->sources[0], AL_GAIN, &g.left);
  alGetSourcef(s->sources[1], AL_GAIN, &g.right);
  return g;
}

}  // namespace kelvane
