/*
 * Runs the game without a window by building a headless platform, a stage site, the stage control
 * core and the game in order, then wiring the core to raise its events on the game. Each user
 * action goes first to the optional replay recorder and then to the game, so a recording holds the
 * action before its effects. Tick and Step advance the platform clock by one frame before the game
 * runs. FrameMs turns frames a second into the milliseconds of that frame.
 */
#include "game/headless/headless_game.h"

#include "game/replay/replay_recorder.h"

#include <unistd.h>
#include <chrono>
#include <iostream>
#include <set>

namespace kelvane {

// The stage's own messages ("Failed to open file"...) join the game's message boxes, and are
// said on standard error, since there is no one to click OK: each text once, since a missing
// background makes the stage say the same for every sprite.
class HeadlessGame::Site : public zarvel::StageSite {
 public:
  explicit Site(HeadlessPlatform& platform) : m_platform(platform) {}
  void ShowMessage(std::string_view text) override {
    // insert's second is true only the first time a text is seen, so standard error gets each text
    // once while NoteShown below records every occurrence.
    if (m_said.insert(std::string(text)).second)
      std::cerr << "kelvane: the stage says \"" << text << "\"\n";
    m_platform.NoteShown({"Zarvel", std::string(text), MessageAnswer::Ok});
  }

 private:
  HeadlessPlatform& m_platform;
  std::set<std::string> m_said;
};

// Members are built in declaration order, so m_platform exists before the site takes a reference
// to it, and the site exists before the core takes its pointer.
HeadlessGame::HeadlessGame(const std::filesystem::path& dataDir, std::optional<uint64_t> seed,
                           ReplayRecorder* recorder)
    : m_recorder(recorder),
      m_site(std::make_unique<Site>(m_platform)),
      m_control(std::make_unique<zarvel::ControlCore>(m_site.get(), nullptr)) {
  if (seed)
    m_platform.FixSeed(*seed);
  else
    m_platform.SeedRandom(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  // With a recorder the game reaches the platform through the recorder's watch, so what it draws
  // and reads is recorded; the seed is already set at this point.
  kelvane::Platform& platform = m_recorder ? m_recorder->Watch(m_platform) : m_platform;
  m_game = std::make_unique<Game>(platform, *m_control, m_form, dataDir);
  // Events are set only once the game exists, since the core raises them on it.
  m_control->SetEvents(m_game.get());
}

HeadlessGame::~HeadlessGame() {
  // m_game is destroyed before m_control, so the core's events are cleared first and the core
  // never keeps a pointer to a destroyed game.
  m_control->SetEvents(nullptr);
}

void HeadlessGame::Start() {
  m_game->Form_Load();
}

uint32_t FrameMs(int fps) {
  // Integer division, clamped to at least 1 ms, with fps below 1 taken as 1: 30 fps gives 33 ms,
  // 2000 fps gives 1 ms, 0 fps gives 1000 ms.
  return static_cast<uint32_t>(std::max(1, 1000 / std::max(1, fps)));
}

void HeadlessGame::Tick() {
  // The game's speed is used when positive; otherwise the stage's own fps sets the frame length.
  m_platform.Advance(FrameMs(m_game->speed > 0 ? m_game->speed : m_control->GetStage().GetFps()));
  m_control->TimerTick();
  if (m_recorder) m_recorder->TickDone();
}

bool HeadlessGame::Click(const std::string& control) {
  if (m_recorder) m_recorder->Click(control);
  return m_game->UserClick(control);
}

bool HeadlessGame::DblClick(const std::string& control) {
  if (m_recorder) m_recorder->DblClick(control);
  return m_game->UserDblClick(control);
}

bool HeadlessGame::Focus(const std::string& control) {
  if (m_recorder) m_recorder->Focus(control);
  return m_game->UserFocus(control);
}

bool HeadlessGame::Set(const std::string& control, int value) {
  if (m_recorder) m_recorder->Set(control, value);
  return m_game->UserSet(control, value);
}

bool HeadlessGame::Type(const std::string& control, const std::string& text) {
  if (m_recorder) m_recorder->Type(control, text);
  return m_game->UserType(control, text);
}

bool HeadlessGame::Select(const std::string& control, int start, int length) {
  if (m_recorder) m_recorder->Select(control, start, length);
  return m_game->UserSelect(control, start, length);
}

void HeadlessGame::Key(int virtualKey, bool down) {
  if (m_recorder) m_recorder->Key(virtualKey, down);
  // The key state is set on the platform before the game's handler runs, so the handler already
  // reads the key as down or up.
  m_platform.SetKey(virtualKey, down);
  m_game->UserKey(virtualKey, down);
}

// A frame step runs at the pace of the speed slider, as the game would run resumed.
bool HeadlessGame::Step() {
  if (m_recorder) m_recorder->Step();
  m_platform.Advance(FrameMs(m_form.Slider1.value));
  return m_game->StepFrame();
}

void HeadlessGame::Mouse(MouseAction action, int16_t button, int16_t x, int16_t y) {
  if (m_recorder) m_recorder->Mouse(action, button, x, y);
  SendMouse(m_control->Events(), action, button, x, y);
}

std::vector<ShownMessage> HeadlessGame::Messages() const {
  return MessagesOf(m_platform);
}

bool HeadlessGame::SaveStage(const std::string& file) {
  const zarvel::Stage& stage = m_control->GetStage();
  const zarvel::CDIB* buffer = stage.StageBuffer();
  // False when the stage has no buffer yet, without trying to write a file.
  return buffer && buffer->Save(file, m_site.get());
}

}  // namespace kelvane
