/*
 * Builds the game on its platform, stage and form, then registers the control handlers; it also
 * resolves picture and record paths under the data folder, plays sounds only while sound is on,
 * and sets a child's animation strip.
 */
#include "game/core/game.h"

#include "game/records/record_folder.h"

namespace kelvane {

Game::Game(Platform& platform_, zarvel::DispatchTarget& stage_, FormModel& form_,
           std::filesystem::path dataDir)
    : platform(platform_), stage(stage_), form(form_), m_dataDir(std::move(dataDir)) {
  // Registered at construction, so every User action finds its control's handlers from the start.
  RegisterActions();
}

std::string Game::PicturePath(const std::string& name) const {
  return (m_dataDir / "pic" / name).string();
}

std::filesystem::path Game::RecordPath(const char* file, std::string* folderProblem) const {
  // A set recordFolder takes precedence, and folderProblem is then left untouched.
  if (!recordFolder.empty()) return recordFolder / file;
  return records::RecordFolder(m_dataDir, folderProblem) / file;
}

void Game::PlaySound(Long sound) {
  // Option1 is the sound-on option.
  if (form.Option1.value != 0) platform.Sound().dsPlayNR(sound);
}

void Game::SetStrip(Entity& e, Integer first) {
  e.frameFirst = first;
  e.frameLast = ToInteger(first + kStripFrames - 1);
  e.frame = e.frameFirst;
}

void Game::SetStripRandomFrame(Entity& e, Integer first) {
  SetStrip(e, first);
  e.frame = ToInteger(first + (kStripFrames - 1) * platform.Random());
}

}  // namespace kelvane
