// Pictures of the pic/ folder, handed to the stage by their paths. Each picture is checked at
// start-up and the player hears once, on standard error and in the window, of each one that is
// missing, cannot be read, is cut short or is not of the size the game expects, with the reason.
// A picture that cannot be read is not handed to the stage, which would only fail on it again
// and say so in a message box of its own. Such a picture costs only that picture: its sprite
// index stays 0, which the typed stage calls never pass on. Without a background the stage makes
// no sprites at all, so then none is asked for and only the background is named.
#include "game/core/game.h"
#include "game/core/picture_check.h"

namespace kelvane {

void Game::CheckPictures() {
  // A folder without the game's pictures is one problem, not one for each picture.
  const std::string folderProblem = PictureFolderProblem(m_dataDir / "pic");
  if (!folderProblem.empty()) platform.ReportProblem(folderProblem);
  for (const ExpectedPicture& expected : ExpectedPictures()) {
    if (!folderProblem.empty()) {
      m_unusablePictures.insert(expected.file);
      m_reportedPictures.insert(expected.file);
      continue;
    }
    const PictureCheck check =
        CheckPicture(PicturePath(expected.file), expected.width, expected.height);
    if (check.problem.empty()) continue;
    if (!check.usable) m_unusablePictures.insert(expected.file);
    m_reportedPictures.insert(expected.file);
    platform.ReportProblem(
        "the picture " + PicturePath(expected.file) + " " + check.problem +
        (check.usable ? "; the game uses it as it is" : "; the game goes on without it"));
  }
}

Integer Game::SpriteFromPicture(const char* picture, int frameWidth, int frameHeight) {
  if (m_backgroundMissing || m_unusablePictures.contains(picture)) return 0;
  const Integer sprite = stage.CreateSprite(PicturePath(picture), frameWidth, frameHeight);
  if (sprite == 0) ReportPicture(picture);
  return sprite;
}

bool Game::LoadBackground(const char* picture) {
  const bool loaded = !m_unusablePictures.contains(picture) &&
                      stage.LoadScrollingBackground(PicturePath(picture), true, layout::kStageWidth,
                                                    layout::kStageHeight);
  if (!loaded) ReportPicture(picture);
  m_backgroundMissing = m_backgroundMissing || !loaded;
  return loaded;
}

void Game::ReportPicture(const char* picture) {
  if (!m_reportedPictures.insert(picture).second) return;
  platform.ReportProblem("the stage cannot use the picture " + PicturePath(picture) +
                         "; the game goes on without it");
}

}  // namespace kelvane
