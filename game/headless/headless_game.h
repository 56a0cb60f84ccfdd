// The real game without a window: the stage control's core, the game with its window as data,
// and a headless platform whose clock advances one frame per tick. Headless runs, tests and
// benchmarks drive it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "game/core/headless_platform.h"
#include "game/headless/dump.h"
#include "game/headless/script.h"
#include "game/headless/script_run.h"
#include "stage/control/control_core.h"

namespace kelvane {

class ReplayRecorder;

class HeadlessGame : public ScriptTarget {
 public:
  // Without a seed the random source starts from the system clock. With a recorder the run is
  // recorded as a game in the window is: the platform watched, every action and tick written
  // (the recorder's seed is the one the game draws from).
  HeadlessGame(const std::filesystem::path& dataDir, std::optional<uint64_t> seed,
               ReplayRecorder* recorder = nullptr);
  ~HeadlessGame() override;
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // The window's load handler.
  void Start();
  // One frame: the clock advances by a frame at the game's speed (at least 1 ms), then the
  // stage raises Timer.
  void Tick();
  // One script action, read and checked before; false with a message naming its line when the
  // game refuses it now (a disabled control).
  bool Perform(const ScriptAction& action, std::string& error) {
    return kelvane::Perform(*this, action, error);
  }
  // What a script acts on.
  bool Click(const std::string& control) override;
  bool DblClick(const std::string& control) override;
  bool Focus(const std::string& control) override;
  bool Set(const std::string& control, int value) override;
  bool Type(const std::string& control, const std::string& text) override;
  void Key(int virtualKey, bool down) override;
  void Mouse(MouseAction action, int16_t button, int16_t x, int16_t y) override;
  void Answer(MessageAnswer answer) override { m_platform.QueueAnswer(answer); }
  bool Select(const std::string& control, int start, int length) override;
  bool Step() override;
  // Every message box shown so far, the game's and the stage's, in order.
  std::vector<ShownMessage> Messages() const;
  // Writes the stage buffer as a BMP file.
  bool SaveStage(const std::string& file);

  HeadlessPlatform& Platform() { return m_platform; }
  zarvel::ControlCore& Control() { return *m_control; }
  FormModel& Form() override { return m_form; }
  Game& GetGame() { return *m_game; }

 private:
  class Site;
  HeadlessPlatform m_platform;
  ReplayRecorder* m_recorder;
  FormModel m_form;
  std::unique_ptr<Site> m_site;
  std::unique_ptr<zarvel::ControlCore> m_control;
  std::unique_ptr<Game> m_game;
};

// The milliseconds of a frame at `fps` frames a second, as the frame clock moves them.
uint32_t FrameMs(int fps);

}  // namespace kelvane
