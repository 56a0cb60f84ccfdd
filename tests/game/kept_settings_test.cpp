// The panel's settings as the settings file keeps them: what a value in the file may be, and
// putting one back through the actions a player's mouse takes, in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "game/headless/headless_game.h"
#include "game/settings/kept_settings.h"
#include "tests/game/shipped_game.h"

using namespace kelvane;

namespace {

// Scans KeptSettings() for the entry with this key; an unknown key throws, so a misspelled key in
// a test fails loudly instead of yielding no setting.
const KeptSetting& Setting(const std::string& key) {
  for (const KeptSetting& setting : KeptSettings())
    if (key == setting.key) return setting;
  throw std::runtime_error("no setting " + key);
}

// Each case pairs a key and its text in the file with the value ReadSetting must give, an empty
// optional meaning rejected: game/speed takes 45 and 50 but not 51, 0, "4 5" or "", and a flag
// takes "false", "true" or "1" but not "2".
TEST(KeptSettings, TakeOnlyWhatThePanelCanShow) {
  FormModel form;
  const struct {
    const char* key;
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"game/speed", "45", 45},
      {"game/speed", "50", 50},
      {"game/speed", "51", {}},
      {"game/speed", "0", {}},
      {"game/speed", "fast", {}},
      {"game/speed", "4 5", {}},
      {"game/speed", "", {}},
      {"game/level", "10", 10},
      {"options/ufo", "false", 0},
      {"options/ufo", "true", 1},
      {"options/ufo", "1", 1},
      {"options/ufo", "2", {}},
      {"sound/tune", "3", 3},
      {"sound/tune", "0", {}},
      {"sound/tune", "4", {}},
      {"sound/on", "false", 0},
      {"sound/balance", "-1000", -1000},
      {"sound/balance", "1001", {}},
      {"sound/musicVolume", "-10", -10},
      {"sound/musicVolume", "1", {}},
  };
  // The form is passed to ReadSetting unchanged for every case, so one FormModel serves all of
  // them.
  for (const auto& c : cases)
    EXPECT_EQ(ReadSetting(Setting(c.key), c.text, form), c.value) << c.key << "=" << c.text;
  // Flags are written back as words and numbers as plain digits.
  EXPECT_EQ(WriteSetting(Setting("options/quakes"), 0), "false");
  EXPECT_EQ(WriteSetting(Setting("sound/tune"), 2), "2");
}

TEST(KeptSettings, EachPlayersControlBelongsToOneSetting) {
  // Compared by address: SettingOf must return the very entry KeptSettings() holds, and a control
  // with no setting, such as Command3, gives nullptr.
  EXPECT_EQ(SettingOf("Option4"), &Setting("sound/tune"));
  EXPECT_EQ(SettingOf("Option2"), &Setting("sound/on"));
  EXPECT_EQ(SettingOf("Slider1"), &Setting("game/speed"));
  EXPECT_EQ(SettingOf("Command3"), nullptr);
}

// Put back through the game's own actions, each setting reads back as it was kept, and only
// the settings that differ from the panel act.
class KeptSettingsInGame : public kelvane_test::ShippedGame {};

TEST_F(KeptSettingsInGame, PutBackThroughTheGamesActionsTheyReadBackTheSame) {
  run.Start();
  const std::map<std::string, int> kept = {{"game/speed", 20},          {"game/level", 5},
                                           {"options/ufo", 0},          {"options/dayPhases", 1},
                                           {"sound/tune", 2},           {"sound/musicVolume", -7},
                                           {"sound/effectsVolume", -2}, {"sound/pitch", 20},
                                           {"sound/balance", 300},      {"sound/on", 0}};
  // Gathers each control that PutBack asks to change, so the test can check which ones acted.
  std::vector<std::string> acted;
  for (const KeptSetting& setting : KeptSettings()) {
    const auto it = kept.find(setting.key);
    if (it == kept.end()) continue;
    // PutBack calls back only for controls it wants changed, and each change goes through run.Set
    // as a player's action, which must succeed.
    PutBack(setting, it->second, run.Form(), [&](const std::string& control, int value) {
      acted.push_back(control);
      EXPECT_TRUE(run.Set(control, value)) << control;
    });
  }
  for (const KeptSetting& setting : KeptSettings()) {
    const auto it = kept.find(setting.key);
    if (it != kept.end()) {
      EXPECT_EQ(ValueOf(setting, run.Form()), it->second) << setting.key;
    }
  }
  // Check3 already shows its kept value, so PutBack must not touch it.
  EXPECT_EQ(std::count(acted.begin(), acted.end(), "Check3"), 0) << "already ticked";
  // The speed reached the game, not only the slider.
  EXPECT_EQ(run.GetGame().speed, 20) << "the game took the speed as set by hand";
}

}  // namespace
