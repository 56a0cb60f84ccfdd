// The control without its window: the stage, music and sound playback, the event sink and the
// frame timer's tick. The Qt widget shell wraps one; a program without a window (the game's
// headless mode, the test host's batch mode) uses one directly.
#pragma once

#include <memory>
#include <string>

#include "stage/control/dispatch.h"
#include "stage/control/events.h"
#include "stage/sprites/stage.h"

namespace zarvel {

class Media;

class ControlCore : public DispatchTarget {
 public:
  // Neither is owned; see Stage. Music and sound go to the default audio output.
  ControlCore(StageSite* site, FrameTimer* timer);
  ~ControlCore() override;
  ControlCore(const ControlCore&) = delete;
  ControlCore& operator=(const ControlCore&) = delete;

  // A call through the dispatch interface.
  using DispatchTarget::Invoke;
  DispStatus Invoke(int32_t dispid, Access access, Arguments args, Variant* result = nullptr,
                    int* argError = nullptr) override {
    return zarvel::Invoke(*this, dispid, access, args, result, argError);
  }

  Stage& GetStage() { return m_stage; }
  const Stage& GetStage() const { return m_stage; }
  Media& GetMedia() { return *m_media; }

  // Where events go; none by default.
  void SetEvents(ZarvelEvents* sink) { m_events = sink; }
  ZarvelEvents& Events() { return m_events ? *m_events : m_noEvents; }

  // One tick of the frame timer: raises Timer. Nothing is composed or painted.
  void TimerTick() { Events().Timer(); }

  void PlayMusicFile(const std::string& name);
  void PlaySoundFile(const std::string& name);
  void AboutBox() { m_stage.Site().ShowAboutBox(); }

  // The control's window is gone: no background counts as loaded, the frame timer stops and all
  // music is closed. Images and sprites stay.
  void WindowDestroyed();

 private:
  Stage m_stage;
  std::unique_ptr<Media> m_media;
  ZarvelEvents* m_events = nullptr;
  ZarvelEvents m_noEvents;
};

}  // namespace zarvel
