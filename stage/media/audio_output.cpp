#include "stage/media/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <mutex>

namespace zarvel {

namespace {
std::mutex g_openLock;
}

AudioOutput& AudioOutput::Shared() {
  static AudioOutput output;
  return output;
}

bool AudioOutput::Ready(int frequency) {
  std::lock_guard<std::mutex> lock(g_openLock);
  if (!m_tried) {
    m_tried = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    const ALCint attributes[] = {ALC_FREQUENCY, frequency, 0};
    ALCcontext* context =
        device ? alcCreateContext(device, frequency > 0 ? attributes : nullptr) : nullptr;
    if (context && alcMakeContextCurrent(context)) {
      m_device = device;
      m_context = context;
    } else {
      if (context) alcDestroyContext(context);
      if (device) alcCloseDevice(device);
    }
  }
  return m_context != nullptr;
}

AudioOutput::~AudioOutput() {
  if (!m_context) return;
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(m_context));
  alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

}  // namespace zarvel
