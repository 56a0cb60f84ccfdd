/*
 * Maps each kept setting between the panel's controls and the text of a settings file. ValueOf
 * reads a setting off the panel and WriteSetting turns it into text. ReadSetting turns text back
 * into a value the panel takes, and PutBack sets it through the caller's action. A choice
 * setting's value is the index of its option in `choices`, counted from FirstChoice.
 */
#include "game/settings/kept_settings.h"

#include <charconv>

#include "game/state/mode_state.h"

namespace kelvane {

const std::vector<KeptSetting>& KeptSettings() {
  static const std::vector<KeptSetting> kSettings = {
      {"game/speed", "Slider1", {}},
      {"game/level", "Slider2", {}},
      {"options/ufo", "Check1", {}, true},
      {"options/quakes", "Check2", {}, true},
      {"options/dayPhases", "Check3", {}, true},
      {"sound/tune", "", {"Option3", "Option4", "Option5"}, false, true},
      {"sound/musicVolume", "HScroll3", {}},
      {"sound/effectsVolume", "HScroll4", {}},
      {"sound/pitch", "HScroll5", {}, false, true},
      {"sound/balance", "HScroll6", {}},
      {"sound/on", "", {"Option2", "Option1"}, true},
  };
  return kSettings;
}

namespace {

// The first value of a choice: tunes count from 1, sound off is 0.
int FirstChoice(const KeptSetting& setting) {
  return setting.onOff ? 0 : 1;
}

}  // namespace

bool RunUnderWay(int childCount, double survivors, int gameMode, FormModel& form) {
  // The child count must equal the level slider's value (Slider2, kept as game/level), some
  // children must survive, and the mode must be demo, play or back-to-demo.
  return childCount == form.Slider2.value && survivors > 0 &&
         (gameMode == kModeDemo || gameMode == kModePlay || gameMode == kModeBackToDemo);
}

const KeptSetting* SettingOf(const std::string& control) {
  for (const KeptSetting& setting : KeptSettings()) {
    if (control == setting.control) return &setting;
    for (const char* choice : setting.choices)
      if (control == choice) return &setting;
  }
  return nullptr;
}

int ValueOf(const KeptSetting& setting, FormModel& form) {
  // Find must give a control for every name in the table. A choice with no option set reads as its
  // first value.
  if (setting.choices.empty()) return form.Find(setting.control)->value;
  for (size_t i = 0; i < setting.choices.size(); ++i)
    if (form.Find(setting.choices[i])->value != 0)
      return FirstChoice(setting) + static_cast<int>(i);
  return FirstChoice(setting);
}

std::optional<int> ReadSetting(const KeptSetting& setting, const std::string& text,
                               FormModel& form) {
  int value = 0;
  if (setting.onOff && (text == "true" || text == "false")) {
    value = text == "true" ? 1 : 0;
  } else {
    // from_chars must take the whole text, so "12x", " 12" and "+12" are refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  }
  if (!setting.choices.empty()) {
    const int first = FirstChoice(setting);
    // Tunes take 1 to 3, and the sound takes 0 or 1.
    if (value < first || value >= first + static_cast<int>(setting.choices.size()))
      return std::nullopt;
    return value;
  }
  const Control& control = *form.Find(setting.control);
  if (control.kind == ControlKind::Check) {
    if (value != 0 && value != 1) return std::nullopt;
    return value;
  }
  // Sliders and scroll bars take their control's min to max, both inclusive.
  if (value < control.min || value > control.max) return std::nullopt;
  return value;
}

std::string WriteSetting(const KeptSetting& setting, int value) {
  if (setting.onOff) return value != 0 ? "true" : "false";
  return std::to_string(value);
}

void PutBack(const KeptSetting& setting, int value, FormModel& form,
             const std::function<void(const std::string& control, int value)>& set) {
  // An equal value takes no action. A choice sets its option to 1, so tune 2 sets Option4; the
  // value must be one that ReadSetting accepts.
  if (ValueOf(setting, form) == value) return;
  if (setting.choices.empty())
    set(setting.control, value);
  else
    set(setting.choices[static_cast<size_t>(value - FirstChoice(setting))], 1);
}

}  // namespace kelvane
