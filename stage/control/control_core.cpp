/*
 * Forwards music and sound playback to the Media it owns, and on window destruction tells the
 * stage before closing all media.
 */
#include "stage/control/control_core.h"

#include "stage/media/media.h"

namespace zarvel {

ControlCore::ControlCore(StageSite* site, FrameTimer* timer)
    : m_stage(site, timer), m_media(std::make_unique<Media>()) {}

ControlCore::~ControlCore() = default;

void ControlCore::PlayMusicFile(const std::string& name) {
  m_media->PlayMusicFile(name);
}

void ControlCore::PlaySoundFile(const std::string& name) {
  m_media->PlaySoundFile(name);
}

void ControlCore::WindowDestroyed() {
  m_stage.WindowDestroyed();
  m_media->CloseAll();
}

}  // namespace zarvel
