// The sound panel: sound on and off, the tunes continued or started again, the bars of volume,
// pitch and balance with their labels, and effects heard only while sound is on.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/shipped_game.h"

using kelvane::Long;
using kelvane::RecordingSoundLibrary;
using State = RecordingSoundLibrary::State;

namespace {

class SoundControls : public kelvane_test::ShippedGame {
 protected:
  void SetUp() override { run.Start(); }

  const RecordingSoundLibrary& Sound() { return run.Platform().Recorder(); }
  const RecordingSoundLibrary::Sound& Of(Long sound) { return *Sound().Find(sound); }
  std::vector<Long> Tunes() { return {game.sndTuneHope, game.sndTuneSunset, game.sndTuneStars}; }
  std::vector<Long> Effects() {
    return {game.sndApple, game.sndHelp, game.sndGoalIn, game.sndFanfare,
            game.sndGrab,  game.sndFall, game.sndDeath,  game.sndLand,
            game.sndUfo,   game.sndHeli, game.sndBonus};
  }
  int Calls(const std::string& call) { return static_cast<int>(Sound().Count(call)); }
};

TEST_F(SoundControls, AnotherTuneStartsFromItsBeginningAndTheFirstStartsAgainAfterIt) {
  const Long hope = game.sndTuneHope, sunset = game.sndTuneSunset;
  ASSERT_EQ(Of(hope).plays, 1) << "start-up starts tune 1";
  ASSERT_TRUE(run.Click("Option4"));
  EXPECT_EQ(Of(hope).state, State::Paused);
  EXPECT_EQ(Of(sunset).state, State::Looping);
  EXPECT_EQ(Of(sunset).plays, 1);
  EXPECT_EQ(game.tuneHopeStarted, 0);
  EXPECT_EQ(game.tuneSunsetStarted, 1);
  ASSERT_TRUE(run.Click("Option3"));
  EXPECT_EQ(Of(hope).state, State::Looping);
  EXPECT_EQ(Of(hope).plays, 2) << "tune 1 starts again from its beginning";
  EXPECT_EQ(Of(sunset).state, State::Paused);
  EXPECT_EQ(game.tuneHopeStarted, 1);
  EXPECT_EQ(game.tuneSunsetStarted, 0);
  EXPECT_EQ(game.tuneStarsStarted, 0);
}

TEST_F(SoundControls, ChoosingThePlayingTuneContinuesIt) {
  ASSERT_TRUE(run.Click("Option3"));
  EXPECT_EQ(Of(game.sndTuneHope).state, State::Looping);
  EXPECT_EQ(Of(game.sndTuneHope).plays, 1) << "not started again";
  EXPECT_EQ(Calls("dsCont " + std::to_string(game.sndTuneHope)), 1);
}

// Sound off silences everything; choices made meanwhile are kept, and sound on plays the
// selected tune by the tunes' rule: the tune last started continues, another starts afresh.
TEST_F(SoundControls, SoundOnPlaysTheTuneChosenWhileItWasOff) {
  struct Case {
    std::vector<const char*> whileOff;
    int tune;   // 0..2, the tune heard once sound is on again
    int plays;  // how often that tune has been started from its beginning
  };
  const Case cases[] = {
      {{}, 0, 1},
      {{"Option5"}, 2, 1},
      {{"Option4", "Option3"}, 0, 1},
  };
  for (const Case& c : cases) {
    kelvane::HeadlessGame fresh{KELVANE_BUILD_DATA, 3};
    fresh.Start();
    kelvane::Game& g = fresh.GetGame();
    const RecordingSoundLibrary& sound = fresh.Platform().Recorder();
    const Long tunes[3] = {g.sndTuneHope, g.sndTuneSunset, g.sndTuneStars};
    SCOPED_TRACE("tune " + std::to_string(c.tune + 1));
    ASSERT_TRUE(fresh.Click("Option2"));
    for (Long* handle : g.SoundHandles())
      EXPECT_NE(sound.Find(*handle)->state, State::Looping);
    EXPECT_EQ(sound.Find(g.sndTuneHope)->state, State::Paused);
    for (const char* option : c.whileOff) {
      ASSERT_TRUE(fresh.Click(option));
      for (Long tune : tunes)
        EXPECT_NE(sound.Find(tune)->state, State::Looping) << "nothing plays with sound off";
    }
    ASSERT_TRUE(fresh.Click("Option1"));
    for (int t = 0; t < 3; ++t)
      EXPECT_EQ(sound.Find(tunes[t])->state == State::Looping, t == c.tune) << "tune " << t + 1;
    EXPECT_EQ(sound.Find(tunes[c.tune])->plays, c.plays);
  }
}

// The helicopter away from home asks for its sound every tick; it is heard only with sound on.
TEST_F(SoundControls, EffectsAreHeardOnlyWhileSoundIsOn) {
  const std::string heli = "dsPlayNR " + std::to_string(game.sndHeli);
  game.helis[1].y = 200;
  ASSERT_TRUE(run.Click("Option2"));
  run.Tick();
  EXPECT_EQ(Calls(heli), 0);
  EXPECT_EQ(Of(game.sndHeli).state, State::Stopped);
  ASSERT_TRUE(run.Click("Option1"));
  run.Tick();
  EXPECT_EQ(Calls(heli), 1);
}

// Each bar sets its own sounds and writes its value into its label; the two volume bars keep to
// their own sounds.
TEST_F(SoundControls, TheBarsSetTheirSoundsAndTheLabelsFollow) {
  EXPECT_EQ(form.lblVolume.caption.get(), "-5dB") << "the start values are shown";
  EXPECT_EQ(form.lb4Volume.caption.get(), "-5dB");
  struct Case {
    const char* bar;
    int value;
    kelvane::Control& label;
    const char* text;
  };
  const Case cases[] = {{"HScroll3", -8, form.lblVolume, "-8dB"},
                        {"HScroll4", -2, form.lb4Volume, "-2dB"},
                        {"HScroll4", 0, form.lb4Volume, "0dB"},
                        {"HScroll5", 20, form.lblFrequency, "20kHz"},
                        {"HScroll6", -300, form.lb4dsSetPan, "-300"}};
  std::vector<RecordingSoundLibrary::Sound> effectsBefore;
  for (Long effect : Effects())
    effectsBefore.push_back(Of(effect));
  for (const Case& c : cases) {
    ASSERT_TRUE(run.Set(c.bar, c.value)) << c.bar;
    EXPECT_EQ(c.label.caption.get(), c.text) << c.bar;
  }
  for (Long tune : Tunes()) {
    EXPECT_EQ(Of(tune).volume, -800);
    EXPECT_EQ(Of(tune).frequency, 20025);
    EXPECT_EQ(Of(tune).pan, -300);
  }
  for (size_t i = 0; i < Effects().size(); ++i) {
    const RecordingSoundLibrary::Sound& effect = Of(Effects()[i]);
    EXPECT_EQ(effect.volume, 0);
    EXPECT_EQ(effect.frequency, effectsBefore[i].frequency) << "the pitch is the tunes' alone";
    EXPECT_EQ(effect.pan, effectsBefore[i].pan) << "the balance is the tunes' alone";
  }
}

// A tune chosen goes back to the recorded pitch and keeps the volume and the balance; the press
// leaves the keyboard focus with the start button.
TEST_F(SoundControls, ChoosingATuneResetsThePitchAndKeepsVolumeAndBalance) {
  ASSERT_TRUE(run.Set("HScroll3", -8));
  ASSERT_TRUE(run.Set("HScroll5", 20));
  ASSERT_TRUE(run.Set("HScroll6", 500));
  ASSERT_TRUE(run.Click("Option5"));
  EXPECT_EQ(form.HScroll5.value.get(), 11);
  EXPECT_EQ(form.lblFrequency.caption.get(), "11kHz");
  const auto& stars = Of(game.sndTuneStars);
  EXPECT_EQ(stars.state, State::Looping);
  EXPECT_EQ(stars.frequency, 11025);
  EXPECT_EQ(stars.volume, -800);
  EXPECT_EQ(stars.pan, 500);
  EXPECT_EQ(form.lblVolume.caption.get(), "-8dB");
  EXPECT_EQ(form.lb4dsSetPan.caption.get(), "500");
  EXPECT_EQ(form.focus, "Command3");
}

}  // namespace
