/*
 * Keeps one process-wide OpenAL device and context behind Shared, opened once by Ready, and pauses
 * or resumes that device as users report whether they may be sounding. Sounding keeps a list of
 * users, and PauseOrResume pauses the device through the ALC_SOFT_pause_device functions fetched
 * when it opened. The destructor releases things in the order OpenAL asks: it detaches the current
 * context, destroys it, then closes the device.
 */
#include "stage/media/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <mutex>

namespace zarvel {

namespace {
// A single lock guards opening, the sounding list and the paused flag, because users call in from
// different threads.
std::mutex g_openLock;
}

AudioOutput& AudioOutput::Shared() {
  static AudioOutput output;
  return output;
}

bool AudioOutput::Ready(int frequency) {
  std::lock_guard<std::mutex> lock(g_openLock);
  // m_tried is set before the attempt, so a failed open is never retried; later calls only report
  // m_context.
  if (!m_tried) {
    m_tried = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    // The list ends with 0 and is passed only when frequency > 0. A request of 0 leaves the device
    // at its own rate.
    const ALCint attributes[] = {ALC_FREQUENCY, frequency, 0};
    ALCcontext* context =
        device ? alcCreateContext(device, frequency > 0 ? attributes : nullptr) : nullptr;
    if (context && alcMakeContextCurrent(context)) {
      m_device = device;
      m_context = context;
      // The rate is read back because the device may not mix at the rate that was asked for.
      alcGetIntegerv(device, ALC_FREQUENCY, 1, &m_frequency);
      if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
        m_pause = alcGetProcAddress(device, "alcDevicePauseSOFT");
        m_resume = alcGetProcAddress(device, "alcDeviceResumeSOFT");
      }
    } else {
      // On failure both handles are released and m_device stays null, so PauseOrResume does
      // nothing from then on.
      if (context) alcDestroyContext(context);
      if (device) alcCloseDevice(device);
    }
  }
  return m_context != nullptr;
}

void AudioOutput::Sounding(const void* user, bool sounding) {
  std::lock_guard<std::mutex> lock(g_openLock);
  // A user is listed at most once, so a single silent report removes it, however often it said it
  // was sounding.
  const auto it = std::find(m_sounding.begin(), m_sounding.end(), user);
  if (sounding && it == m_sounding.end()) m_sounding.push_back(user);
  if (!sounding) {
    if (it != m_sounding.end()) m_sounding.erase(it);
    // m_told latches. Until some user first says it is silent, an empty list does not pause the
    // device.
    m_told = true;
  }
  PauseOrResume();
}

void AudioOutput::PauseOrResume() {
  if (!m_device || !m_pause || !m_resume) return;
  // Example: A and B are sounding. A goes silent, leaving {B}, so the device plays on. B goes
  // silent, the list is empty, so it pauses. A sounds again, so it resumes.
  const bool pause = m_told && m_sounding.empty();
  // This check stops the extension from being called twice in a row for the same state.
  if (pause == m_paused) return;
  reinterpret_cast<LPALCDEVICEPAUSESOFT>(pause ? m_pause
                                               : m_resume)(static_cast<ALCdevice*>(m_device));
  m_paused = pause;
}

bool AudioOutput::Paused() const {
  std::lock_guard<std::mutex> lock(g_openLock);
  return m_paused;
}

AudioOutput::~AudioOutput() {
  if (!m_context) return;
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(m_context));
  alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

}  // namespace zarvel
