// Pictures of the pic/ folder, handed to the stage by their paths. A picture the stage cannot use
// costs only that picture: its sprite index stays 0, which the typed stage calls never pass on,
// and the player hears of it once, not at every call. Without a background the stage makes no
// sprites at all, so then only the background is named.
#include "game/core/game.h"

namespace kelvane {

Integer Game::SpriteFromPicture(const char* picture, int frameWidth, int frameHeight) {
  const Integer sprite = stage.CreateSprite(PicturePath(picture), frameWidth, frameHeight);
  if (sprite == 0 && !m_backgroundMissing) ReportPicture(picture);
  return sprite;
}

bool Game::LoadBackground(const char* picture) {
  const bool loaded = stage.LoadScrollingBackground(PicturePath(picture), true, layout::kStageWidth,
                                                    layout::kStageHeight);
  if (!loaded) ReportPicture(picture);
  m_backgroundMissing = m_backgroundMissing || !loaded;
  return loaded;
}

void Game::ReportPicture(const char* picture) {
  if (!m_reportedPictures.insert(picture).second) return;
  platform.ReportProblem("cannot use the picture " + PicturePath(picture) +
                         "; the game goes on without it");
}

}  // namespace kelvane
