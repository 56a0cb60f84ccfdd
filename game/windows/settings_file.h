// The player's settings between runs: the panel's settings and the window's own (language, full
// screen, scale), kept with QSettings in the per-user config folder
// ($XDG_CONFIG_HOME/kelvane/kelvane.conf). Each is saved as the player changes it and put back at
// the next start. What the file holds that the game cannot take is said on standard error, a
// line naming the key, and the default stays: a damaged or hand-edited file never stops the game.
#pragma once

#include <QSettings>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace kelvane {

class GameWindow;

class SettingsFile {
 public:
  // The file in the per-user config folder.
  static std::filesystem::path DefaultPath();

  SettingsFile(const std::filesystem::path& file, std::ostream& err);

  // The panel's settings, through the window's own actions, where the file has them: those put
  // back at once, or those put back when a run is under way.
  void PutBackPanel(GameWindow& window, bool whenUnderWay);
  // Saves the panel setting a player's action on `control` changed, if any.
  void SavePanel(GameWindow& window, const std::string& control);

  // The window's own: what the file has ("ja" or "en"; a scale in percent, 100 to 300 in steps
  // of 25); none when it has nothing the window takes.
  std::optional<std::string> Language();
  std::optional<bool> FullScreen();
  std::optional<int> ScalePercent();
  void SaveLanguage(const std::string& language);
  void SaveFullScreen(bool on);
  void SaveScalePercent(int percent);

  const std::filesystem::path& Path() const { return m_path; }

 private:
  // The file's text for a key; none when it has none.
  std::optional<std::string> Text(const char* key);
  // Says that the file's value for `key` is not one the game takes.
  void Refuse(const char* key, const std::string& text);
  void Save(const char* key, const std::string& text);

  std::filesystem::path m_path;
  std::ostream& m_err;
  std::unique_ptr<QSettings> m_settings;
  bool m_saidUnsaved = false;
};

}  // namespace kelvane
