/*
 * Reads and writes the player's settings through an INI file kept by QSettings. Each getter reads
 * a key's text, checks it against the values the game takes, and reports anything else on the
 * error stream before returning none, so the caller keeps its default. Each save writes and syncs
 * at once. Panel settings go through the KeptSettings table: PutBackPanel is called once at
 * start-up and once when a run is under way, and SavePanel after each player action.
 */
#include "game/windows/settings_file.h"

#include <QStandardPaths>
#include <QStringList>

#include "game/settings/kept_settings.h"
#include "game/windows/game_window.h"

namespace kelvane {

namespace {

// In INI format the part before the slash becomes the section, so these three keys sit together
// under [window].
const char* const kLanguageKey = "window/language";
const char* const kFullScreenKey = "window/fullScreen";
const char* const kScaleKey = "window/scale";

}  // namespace

std::filesystem::path SettingsFile::DefaultPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::filesystem::path(folder.toStdString()) / "kelvane" / "kelvane.conf";
}

SettingsFile::SettingsFile(const std::filesystem::path& file, std::ostream& err)
    : m_path(file),
      m_err(err),
      m_settings(std::make_unique<QSettings>(QString::fromStdString(file.string()),
                                             QSettings::IniFormat)) {
  // The failure is only reported: the object is kept, and every later read falls back to defaults
  // where it finds nothing.
  if (m_settings->status() != QSettings::NoError)
    m_err << "kelvane: the settings file " << m_path.string()
          << " cannot be read; the game starts with its default settings\n";
}

// An invalid variant means the key is absent, which is different from a present but empty value.
std::optional<std::string> SettingsFile::Text(const char* key) {
  const QVariant value = m_settings->value(key);
  if (!value.isValid()) return std::nullopt;
  // A hand-written value with a comma reads as a list.
  if (value.typeId() == QMetaType::QStringList)
    return value.toStringList().join(", ").toStdString();
  return value.toString().toStdString();
}

void SettingsFile::Refuse(const char* key, const std::string& text) {
  m_err << "kelvane: the setting " << key << " in " << m_path.string() << " is not one the game "
        << "takes (\"" << text << "\"); it stays at its default\n";
}

void SettingsFile::Save(const char* key, const std::string& text) {
  m_settings->setValue(key, QString::fromStdString(text));
  m_settings->sync();
  // Only an access error is reported, once, and the value stays in memory for the rest of the run.
  if (m_settings->status() == QSettings::AccessError && !m_saidUnsaved) {
    m_saidUnsaved = true;  // once: the game goes on, and every change would say it again
    m_err << "kelvane: cannot save the settings in " << m_path.string() << '\n';
  }
}

// The whenUnderWay flag picks which part of KeptSettings this call handles, so the two calls
// between them cover each kept setting once.
void SettingsFile::PutBackPanel(GameWindow& window, bool whenUnderWay) {
  FormModel& form = window.Form();
  for (const KeptSetting& setting : KeptSettings()) {
    if (setting.whenUnderWay != whenUnderWay) continue;
    const std::optional<std::string> text = Text(setting.key);
    if (!text) continue;
    const std::optional<int> value = ReadSetting(setting, *text, form);
    if (!value) {
      Refuse(setting.key, *text);
      continue;
    }
    PutBack(setting, *value, form,
            [&](const std::string& control, int to) { window.Set(control, to); });
  }
}

void SettingsFile::SavePanel(GameWindow& window, const std::string& control) {
  const KeptSetting* setting = SettingOf(control);
  if (!setting) return;
  const std::string text = WriteSetting(*setting, ValueOf(*setting, window.Form()));
  // An absent key never equals the text, so it is written; an unchanged value is not written
  // again.
  if (Text(setting->key) != text) Save(setting->key, text);
}

std::optional<std::string> SettingsFile::Language() {
  const std::optional<std::string> text = Text(kLanguageKey);
  if (!text) return std::nullopt;
  // Only these two codes are taken; "fr" or "EN" is refused.
  if (*text == "ja" || *text == "en") return text;
  Refuse(kLanguageKey, *text);
  return std::nullopt;
}

std::optional<bool> SettingsFile::FullScreen() {
  const std::optional<std::string> text = Text(kFullScreenKey);
  if (!text) return std::nullopt;
  // Exactly "true" or "false"; "1" or "True" is refused.
  if (*text == "true" || *text == "false") return *text == "true";
  Refuse(kFullScreenKey, *text);
  return std::nullopt;
}

std::optional<int> SettingsFile::ScalePercent() {
  const std::optional<std::string> text = Text(kScaleKey);
  if (!text) return std::nullopt;
  bool ok = false;
  const int percent = QString::fromStdString(*text).toInt(&ok);
  // For example, 125 is taken, but 110 (110 % 25 is 10), 350 and "150%" (toInt fails) are refused.
  if (ok && percent >= 100 && percent <= 300 && percent % 25 == 0) return percent;
  Refuse(kScaleKey, *text);
  return std::nullopt;
}

void SettingsFile::SaveLanguage(const std::string& language) {
  Save(kLanguageKey, language);
}

void SettingsFile::SaveFullScreen(bool on) {
  Save(kFullScreenKey, on ? "true" : "false");
}

void SettingsFile::SaveScalePercent(int percent) {
  Save(kScaleKey, std::to_string(percent));
}

}  // namespace kelvane
