/*
 * Plays a MIDI file by loading it into a FluidSynth player and streaming the synthesizer's 16-bit
 * stereo output into a queue of OpenAL buffers, from a thread that Open starts. All FluidSynth and
 * OpenAL handles live in one Synth held by m_synth. Play, Stop and the render loop take m_lock
 * around them, while m_playing, m_quit, m_frames and m_rate are atomics read without it. Play
 * starts the player and marks the device sounding, and Stop clears m_playing and pauses the
 * source. The thread primes the queue, refills the buffers that have played, and restarts the
 * source whenever it is not playing. The destructor joins the thread before Synth is freed.
 */
#include "stage/media/midi_device.h"

#include <AL/al.h>
#include <fluidsynth.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "stage/media/audio_output.h"

namespace zarvel {

namespace {

// Without an audio output the music is rendered at this rate; with one, at the output's own,
// so that the output mixes it without resampling.
constexpr int kRate = 44100;
// At 44100 Hz a buffer holds 44100 * 46 / 1000 = 2028 frames, so four buffers queue about 184 ms
// ahead.
constexpr int kBufferMs = 46;
constexpr int kBuffers = 4;

}  // namespace

struct MidiDevice::Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  ALuint source = 0;
  ALuint buffers[kBuffers] = {};
  bool audio = false;

  // The buffers are detached before they are deleted, and the player goes before the synth, which
  // goes before the settings it was built from.
  ~Synth() {
    if (audio) {
      alSourceStop(source);
      alSourcei(source, AL_BUFFER, 0);
      alDeleteSources(1, &source);
      alDeleteBuffers(kBuffers, buffers);
    }
    if (player) {
      fluid_player_stop(player);
      delete_fluid_player(player);
    }
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

// The first path that exists wins; an empty result means no soundfont is installed.
std::string MidiDevice::SoundfontPath() {
  // The small General MIDI set first: it loads in a moment.
  for (const char* path :
       {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
    if (std::filesystem::exists(path)) return path;
  return {};
}

MidiDevice::MidiDevice() = default;

MidiDevice::~MidiDevice() {
  // The loop checks m_quit after each 10 ms sleep, so the join waits at most about one pass.
  m_quit = true;
  if (m_thread.joinable()) m_thread.join();
  AudioOutput::Shared().Sounding(this, false);
}

bool MidiDevice::Open(const std::string& path) {
  const std::string soundfont = SoundfontPath();
  // Both checks run before anything is built.
  if (soundfont.empty() || !fluid_is_midifile(path.c_str())) return false;
  // Synth is built in a local, so any early return frees what was made so far. ~Synth skips null
  // handles and, with audio false, skips OpenAL.
  auto s = std::make_unique<Synth>();
  const bool output = AudioOutput::Shared().Ready();
  const int outputRate = output ? AudioOutput::Shared().Frequency() : 0;
  const int rate = outputRate > 0 ? outputRate : kRate;
  s->settings = new_fluid_settings();
  if (!s->settings) return false;
  fluid_settings_setnum(s->settings, "synth.sample-rate", rate);
  fluid_settings_setint(s->settings, "synth.reverb.active", 1);
  s->synth = new_fluid_synth(s->settings);
  if (!s->synth || fluid_synth_sfload(s->synth, soundfont.c_str(), 1) == FLUID_FAILED) return false;
  s->player = new_fluid_player(s->synth);
  if (!s->player || fluid_player_add(s->player, path.c_str()) != FLUID_OK) return false;
  if (output) {
    // Pending errors are cleared first, so the check below covers only these two calls. If either
    // fails, audio stays false and the thread paces itself by the clock.
    alGetError();
    alGenSources(1, &s->source);
    alGenBuffers(kBuffers, s->buffers);
    s->audio = alGetError() == AL_NO_ERROR;
  }
  // m_rate and m_synth are set before the thread starts, because Render reads the rate once at its
  // start.
  std::lock_guard<std::mutex> lock(m_lock);
  m_rate = rate;
  m_synth = std::move(s);
  m_thread = std::thread([this] { Render(); });
  return true;
}

void MidiDevice::Play() {
  std::lock_guard<std::mutex> lock(m_lock);
  // If the device is unopened or already playing, this returns without a second sounding report.
  if (!m_synth || m_playing) return;
  AudioOutput::Shared().Sounding(this, true);
  // The player is started only when it is not already playing, for example on the first Play.
  if (fluid_player_get_status(m_synth->player) != FLUID_PLAYER_PLAYING)
    fluid_player_play(m_synth->player);
  m_playing = true;
}

void MidiDevice::Stop() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_playing = false;
  // Pausing keeps the queued buffers. The render loop resumes the source with alSourcePlay once
  // m_playing is set again.
  if (m_synth && m_synth->audio) alSourcePause(m_synth->source);
  AudioOutput::Shared().Sounding(this, false);
}

double MidiDevice::RenderedSeconds() const {
  // Example: 88200 frames at 44100 Hz is 2.0 s. This counts rendered frames, which includes those
  // still queued.
  return m_rate > 0 ? static_cast<double>(m_frames) / m_rate : 0.0;
}

// Keeps the audio source fed while the file plays. Without an audio output the samples are
// rendered at the same pace and dropped, so the music still advances in time.
void MidiDevice::Render() {
  const int rate = m_rate;
  const int bufferFrames = rate * kBufferMs / 1000;
  // The frames are interleaved stereo, two int16 values each.
  std::vector<int16_t> samples(static_cast<std::size_t>(bufferFrames) * 2);
  bool primed = false;
  auto renderInto = [&](ALuint buffer, Synth& s) {
    // Left goes to offset 0 and right to offset 1, both with a stride of 2, which interleaves them
    // as LRLR.
    fluid_synth_write_s16(s.synth, bufferFrames, samples.data(), 0, 2, samples.data(), 1, 2);
    // Frames are counted even when there is no audio, so RenderedSeconds still advances.
    m_frames += bufferFrames;
    if (s.audio)
      alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(),
                   static_cast<ALsizei>(samples.size() * sizeof(int16_t)), rate);
  };
  auto last = std::chrono::steady_clock::now();
  while (!m_quit) {
    // The sleep happens before the lock is taken, so Play and Stop can get the lock between
    // passes.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_synth || !m_playing) {
      // While idle, last follows the clock, so resuming does not render a burst for the time spent
      // paused.
      last = std::chrono::steady_clock::now();
      continue;
    }
    Synth& s = *m_synth;
    if (fluid_player_get_status(s.player) == FLUID_PLAYER_DONE) {
      // Nothing more is queued, and the buffers already queued play out.
      m_playing = false;
      continue;
    }
    if (!s.audio) {
      // Pace by the clock: render what the elapsed time asks for.
      const auto now = std::chrono::steady_clock::now();
      // Example: after 50 ms, due is 2205 frames, so one buffer of 2028 is rendered and last moves
      // on 45986 µs. The rest carries over to the next pass.
      const double due = std::chrono::duration<double>(now - last).count() * rate;
      for (double done = 0; done + bufferFrames <= due; done += bufferFrames) {
        renderInto(0, s);
        // last moves on by what was rendered, not to now, so unrendered time is kept.
        last += std::chrono::microseconds(bufferFrames * 1000000LL / rate);
      }
      continue;
    }
    if (!primed) {
      // All four buffers are filled before the first queue call, so playback starts with the full
      // lead.
      for (ALuint buffer : s.buffers)
        renderInto(buffer, s);
      alSourceQueueBuffers(s.source, kBuffers, s.buffers);
      primed = true;
    } else {
      ALint processed = 0;
      alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
      // Each finished buffer is unqueued, refilled and queued again, so kBuffers stay in flight.
      while (processed-- > 0) {
        ALuint buffer;
        alSourceUnqueueBuffers(s.source, 1, &buffer);
        renderInto(buffer, s);
        alSourceQueueBuffers(s.source, 1, &buffer);
      }
    }
    ALint state = 0;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    // This covers the first start after priming, a source that ran dry, and a source that Stop
    // paused.
    if (state != AL_PLAYING) alSourcePlay(s.source);
  }
}

}  // namespace zarvel
