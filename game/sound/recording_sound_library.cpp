/*
 * Every ds call is logged, then applied to a map of per-handle sound states. Handles start at 1,
 * and 0 means a create that failed. A sound goes from Stopped to Once or Looping when played, to
 * Paused when stopped and back when continued, and Finish ends a sound played once.
 */
#include "game/sound/recording_sound_library.h"

#include <utility>

#include "stage/media/wave_file.h"

namespace kelvane {

// INT64_MIN marks an absent argument, so "dsQuit" gets no numbers and "dsSetVolume 1 -500" gets
// two. The deque drops its oldest line once it holds more than kKeptCalls, while m_counts and
// m_callCount keep every call.
void RecordingSoundLibrary::Log(const std::string& name, int64_t a, int64_t b) {
  std::string line = name;
  if (a != INT64_MIN) line += " " + std::to_string(a);
  if (b != INT64_MIN) line += " " + std::to_string(b);
  ++m_counts[line];
  ++m_callCount;
  m_calls.push_back(std::move(line));
  if (m_calls.size() > kKeptCalls) m_calls.pop_front();
}

uint64_t RecordingSoundLibrary::Count(const std::string& call) const {
  const auto it = m_counts.find(call);
  return it == m_counts.end() ? 0 : it->second;
}

RecordingSoundLibrary::Sound* RecordingSoundLibrary::Get(int32_t sound) {
  auto it = m_sounds.find(sound);
  return it == m_sounds.end() ? nullptr : &it->second;
}

const RecordingSoundLibrary::Sound* RecordingSoundLibrary::Find(int32_t sound) const {
  auto it = m_sounds.find(sound);
  return it == m_sounds.end() ? nullptr : &it->second;
}

int32_t RecordingSoundLibrary::dsCreateRes(std::span<const uint8_t> data, int32_t voices) {
  zarvel::WaveData wave;
  int32_t handle = 0;
  if (m_ready && zarvel::ParseWave(data.data(), data.size(), wave)) {
    handle = m_next++;
    m_sounds[handle].frequency = wave.sampleRate;
  }
  // Logged after the parse so the line carries the new handle and the data's size. Before dsInit,
  // or with data that does not parse, 0 is logged and returned and nothing is stored.
  Log("dsCreateRes " + std::to_string(data.size()), voices, handle);
  return handle;
}

void RecordingSoundLibrary::dsPlayLooping(int32_t sound) {
  Log("dsPlayLooping", sound);
  // Unlike dsPlayNR, this restarts even a playing or paused sound, counting another play.
  if (Sound* s = Get(sound)) {
    s->state = State::Looping;
    s->looping = true;
    ++s->plays;
  }
}

void RecordingSoundLibrary::dsPlayNR(int32_t sound) {
  Log("dsPlayNR", sound);
  Sound* s = Get(sound);
  // A sound already playing, once or looping, is left as it is and not counted again; a paused one
  // starts afresh.
  if (!s || s->state == State::Once || s->state == State::Looping) return;
  s->state = State::Once;
  s->looping = false;
  ++s->plays;
}

void RecordingSoundLibrary::dsStop(int32_t sound) {
  Log("dsStop", sound);
  if (Sound* s = Get(sound); s && (s->state == State::Once || s->state == State::Looping))
    s->state = State::Paused;
}

void RecordingSoundLibrary::dsCont(int32_t sound) {
  Log("dsCont", sound);
  // looping records which kind of play to resume.
  if (Sound* s = Get(sound); s && s->state == State::Paused)
    s->state = s->looping ? State::Looping : State::Once;
}

void RecordingSoundLibrary::dsSetVolume(int32_t sound, int32_t level) {
  Log("dsSetVolume", sound, level);
  if (Sound* s = Get(sound)) s->volume = level;
}

void RecordingSoundLibrary::dsSetPan(int32_t sound, int32_t pan) {
  Log("dsSetPan", sound, pan);
  if (Sound* s = Get(sound)) s->pan = pan;
}

void RecordingSoundLibrary::dsSetFrequency(int32_t sound, int32_t hz) {
  Log("dsSetFrequency", sound, hz);
  if (Sound* s = Get(sound); s && hz > 0) s->frequency = hz;
}

void RecordingSoundLibrary::dsFree(int32_t sound) {
  Log("dsFree", sound);
  m_sounds.erase(sound);
}

void RecordingSoundLibrary::dsQuit() {
  Log("dsQuit");
  m_sounds.clear();
  m_ready = false;
}

void RecordingSoundLibrary::Finish(int32_t sound) {
  if (Sound* s = Get(sound); s && s->state == State::Once) s->state = State::Stopped;
}

}  // namespace kelvane
