// The settings a player's choices on the panel are kept as between runs: each a key and a whole
// number read from the panel's controls, and put back through the same actions a player's mouse
// takes, so that the game's rules take them as if set by hand. The window's own settings (the
// language, full screen, its scale) are kept beside them by the window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/form/form_model.h"

namespace kelvane {

struct KeptSetting {
  const char* key;  // in the settings file: "group/name"
  // The control that holds it; an option group holds a choice, counted from 1 (or on = 1, off =
  // 0 for the sound), in `choices`, one option per value.
  const char* control;
  std::vector<const char*> choices;
  bool onOff = false;  // written as true or false
  // Put back once a run is under way: the reset that starts a run (the first after start-up, and
  // one a level put back asks for) chooses the first tune, at its recorded pitch.
  bool whenUnderWay = false;
};

// Every setting kept, in the order they are put back: a tune chosen puts the pitch back to its
// recorded rate, so the tune comes before the pitch; and sound off last, since a tune chosen
// with sound off is only kept in the options.
const std::vector<KeptSetting>& KeptSettings();

// Whether a run is under way: the children of the level are on the field, and no reset waits.
bool RunUnderWay(int childCount, double survivors, int gameMode, FormModel& form);

// The setting a player's action on `control` changes; nullptr for none.
const KeptSetting* SettingOf(const std::string& control);

// The setting's value as the panel shows it.
int ValueOf(const KeptSetting& setting, FormModel& form);

// Reads a setting's value as the file has it ("12", "true"...); none when it is not one the
// panel takes.
std::optional<int> ReadSetting(const KeptSetting& setting, const std::string& text,
                               FormModel& form);
// The value as the file keeps it.
std::string WriteSetting(const KeptSetting& setting, int value);

// Puts a value back on the panel through `set` (a control and the value a player's action sets
// it to), only where it differs from what the panel shows.
void PutBack(const KeptSetting& setting, int value, FormModel& form,
             const std::function<void(const std::string& control, int value)>& set);

}  // namespace kelvane
