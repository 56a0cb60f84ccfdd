// The sound controls of the settings panel: sound on and off, the choice of tune, and the bars of
// the tunes' volume, the effects' volume, the tunes' pitch and their balance. Volume, pitch and
// balance are the tunes' alone, except the effects' volume bar.
#include <string>

#include "game/core/game.h"

namespace kelvane {

namespace {

// The pitch bar's value at which the tunes play at their recorded rate of 11025 Hz.
constexpr int kRecordedKHz = 11;

}  // namespace

// Sound on: the selected tune plays again, continued or started by its option's rule.
void Game::Option1_Click() {
  if (form.Option3.value != 0)
    Option3_Click();
  else if (form.Option4.value != 0)
    Option4_Click();
  else if (form.Option5.value != 0)
    Option5_Click();
}

// Sound off: every tune and effect falls silent.
void Game::Option2_Click() {
  for (Long* handle : SoundHandles())
    platform.Sound().dsStop(*handle);
}

void Game::Option3_Click() {
  ChooseTune(0);
}

void Game::Option4_Click() {
  ChooseTune(1);
}

void Game::Option5_Click() {
  ChooseTune(2);
}

// A tune chosen, 0..2. With sound off the choice is only kept in the options. The tune last
// started keeps its place and is continued; any other starts from its beginning and becomes the
// one last started. It takes the current volume and balance, and the pitch goes back to the
// recorded rate.
void Game::ChooseTune(int tune) {
  if (form.Option1.value == 0) return;
  SoundLibrary& sound = platform.Sound();
  Long* const tunes[3] = {&sndTuneHope, &sndTuneSunset, &sndTuneStars};
  Integer* const started[3] = {&tuneHopeStarted, &tuneSunsetStarted, &tuneStarsStarted};
  for (int other = 0; other < 3; ++other)
    if (other != tune) sound.dsStop(*tunes[other]);
  if (*started[tune] == 1) {
    sound.dsCont(*tunes[tune]);
  } else {
    for (int i = 0; i < 3; ++i)
      *started[i] = i == tune ? 1 : 0;
    sound.dsPlayLooping(*tunes[tune]);
  }
  HScroll3_Change();
  HScroll6_Change();
  if (form.HScroll5.value != kRecordedKHz) {
    form.HScroll5.value = kRecordedKHz;
    HScroll5_Change();
  }
  form.lblFrequency.caption = std::to_string(kRecordedKHz) + "kHz";
}

// The tunes' volume, in decibels on the bar and hundredths of one in the library.
void Game::HScroll3_Change() {
  const int value = form.HScroll3.value;
  for (Long tune : {sndTuneHope, sndTuneSunset, sndTuneStars})
    platform.Sound().dsSetVolume(tune, value * 100);
  form.lblVolume.caption = std::to_string(value) + "dB";
}

// The effects' volume: every sound but the three tunes.
void Game::HScroll4_Change() {
  const int value = form.HScroll4.value;
  for (Long effect : {sndApple, sndHelp, sndGoalIn, sndFanfare, sndGrab, sndFall, sndDeath, sndLand,
                      sndUfo, sndHeli, sndBonus})
    platform.Sound().dsSetVolume(effect, value * 100);
  form.lb4Volume.caption = std::to_string(value) + "dB";
}

// The tunes' pitch in kHz; 25 Hz more puts the bar's 11 on the recorded rate.
void Game::HScroll5_Change() {
  const int value = form.HScroll5.value;
  for (Long tune : {sndTuneHope, sndTuneSunset, sndTuneStars})
    platform.Sound().dsSetFrequency(tune, value * 1000 + 25);
  form.lblFrequency.caption = std::to_string(value) + "kHz";
}

// The tunes' balance, -1000 (left) .. 1000 (right).
void Game::HScroll6_Change() {
  const int value = form.HScroll6.value;
  for (Long tune : {sndTuneHope, sndTuneSunset, sndTuneStars})
    platform.Sound().dsSetPan(tune, value);
  form.lb4dsSetPan.caption = std::to_string(value);
}

}  // namespace kelvane
