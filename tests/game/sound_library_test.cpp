// The sound library layer: the balance and volume law, the OpenAL one on a silent output, and the
// recording one that headless runs use.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "game/sound/openal_sound_library.h"
#include "game/sound/recording_sound_library.h"
#include "stage/media/audio_output.h"
#include "tests/support/fixtures.h"

using namespace kelvane;

namespace {

// No sound card is needed: OpenAL Soft plays into a silent output. Set before any test opens it.
const bool kSilentOutput = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// Writes a tone of `ms` milliseconds as a WAV file through the fixture and reads it back whole
// while `dir` is still in scope, so callers get the bytes rather than a path.
std::vector<uint8_t> WaveBytes(int ms) {
  testing_support::TempDir dir;
  EXPECT_TRUE(testing_support::WriteWave(dir.Path("tone.wav"), ms));
  std::ifstream in(dir.Path("tone.wav"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A real sleep: the OpenAL tests watch sounds playing in real time, so their positions only move
// across wall-clock waits.
void Wait(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TEST(SoundLibrary, VolumeAndBalanceTakeDecibelsOffEachSide) {
  struct Case {
    int32_t volume, pan;
    float left, right;
  };
  // Volume and pan are in hundredths of a decibel, and pan takes its amount off the opposite side.
  // For example, {-500, 500} gives left -500-500 = -1000 → 10^(-10/20) ≈ 0.3162 and right -500 →
  // 0.5623. A pan of 10000 is -100 dB, or 0.00001. A volume of +200 still gives 1, so the gain
  // never rises above full.
  const Case cases[] = {
      {0, 0, 1, 1},           {-1000, 0, 0.3162f, 0.3162f},  {0, 1000, 0.3162f, 1},
      {0, -1000, 1, 0.3162f}, {-500, 500, 0.3162f, 0.5623f}, {0, 10000, 0.00001f, 1},
      {200, 0, 1, 1}};
  for (const Case& c : cases) {
    const SideGains g = GainsFor(c.volume, c.pan);
    EXPECT_NEAR(g.left, c.left, 1e-3) << c.volume << " " << c.pan;
    EXPECT_NEAR(g.right, c.right, 1e-3) << c.volume << " " << c.pan;
  }
}

class OpenAl : public ::testing::Test {
 protected:
  // Quitting first and then initialising gives each test a fresh library. The 1.5 s sound is long
  // enough to outlast every wait below.
  void SetUp() override {
    library.dsQuit();
    library.dsInit(0);
    sound = library.dsCreateRes(WaveBytes(1500), 1);
    // This checks that the environment was set before the library was opened; the sound handle is
    // checked after it, because a failed output gives handle 0.
    ASSERT_TRUE(kSilentOutput);
    ASSERT_NE(sound, 0) << "no audio output (ALSOFT_DRIVERS=null gives a silent one)";
  }
  OpenAlSoundLibrary library;
  int32_t sound = 0;
};

// dsStop keeps the play position, which holds still while stopped, and dsCont goes on from it.
// dsPlayLooping always rewinds to the start.
TEST_F(OpenAl, StopKeepsThePlaceAndContGoesOn) {
  library.dsPlayLooping(sound);
  EXPECT_TRUE(library.Playing(sound));
  Wait(250);
  library.dsStop(sound);
  EXPECT_FALSE(library.Playing(sound));
  const double stopped = library.Position(sound);
  EXPECT_GT(stopped, 0.0);
  Wait(100);
  EXPECT_DOUBLE_EQ(library.Position(sound), stopped);
  library.dsCont(sound);
  EXPECT_TRUE(library.Playing(sound));
  EXPECT_GE(library.Position(sound), stopped);
  library.dsPlayLooping(sound);  // starting again begins at the start
  EXPECT_LT(library.Position(sound), stopped);
}

TEST_F(OpenAl, PlayingOnceDoesNotRestartASoundStillPlaying) {
  // dsPlayNR on a sound that is still sounding leaves its position alone; it does not restart it.
  library.dsPlayNR(sound);
  Wait(250);
  const double before = library.Position(sound);
  library.dsPlayNR(sound);
  EXPECT_GE(library.Position(sound), before);
  EXPECT_TRUE(library.Playing(sound));
}

// The shared output pauses only when nothing sounds. The first stop leaves the 100 ms sound
// playing. After 300 ms that sound has ended, so the second stop of the same sound pauses the
// output. Freeing the only sounding sound pauses it too, and any play resumes it.
TEST_F(OpenAl, TheOutputRestsWhileNothingSounds) {
  zarvel::AudioOutput& output = zarvel::AudioOutput::Shared();
  const int32_t shortSound = library.dsCreateRes(WaveBytes(100), 1);
  ASSERT_NE(shortSound, 0);
  library.dsPlayLooping(sound);
  library.dsPlayNR(shortSound);
  EXPECT_FALSE(output.Paused());
  library.dsStop(sound);
  EXPECT_FALSE(output.Paused()) << "the short sound still plays";
  Wait(300);
  library.dsStop(sound);  // the short sound has ended: nothing sounds
  EXPECT_TRUE(output.Paused());
  const double stopped = library.Position(sound);
  library.dsCont(sound);
  EXPECT_FALSE(output.Paused());
  Wait(200);
  EXPECT_GT(library.Position(sound), stopped) << "the output plays again";
  library.dsFree(sound);
  EXPECT_TRUE(output.Paused());
  library.dsPlayNR(shortSound);
  EXPECT_FALSE(output.Paused());
  EXPECT_TRUE(library.Playing(shortSound));
}

TEST_F(OpenAl, SettingsAndBadCallsAreSilent) {
  library.dsSetVolume(sound, -500);
  library.dsSetPan(sound, -1000);
  const SideGains g = library.Gains(sound);
  EXPECT_NEAR(g.left, GainsFor(-500, -1000).left, 1e-4);
  EXPECT_NEAR(g.right, GainsFor(-500, -1000).right, 1e-4);
  library.dsSetFrequency(sound, 22050);
  // Handles 0, -1 and an unknown 999 must all pass through every call without effect.
  for (int32_t bad : {0, -1, 999}) {
    library.dsPlayNR(bad);
    library.dsPlayLooping(bad);
    library.dsStop(bad);
    library.dsCont(bad);
    library.dsSetVolume(bad, -100);
    library.dsFree(bad);
  }
  // A bare four-byte RIFF header is not a usable wave, so the library returns handle 0.
  EXPECT_EQ(library.dsCreateRes(std::vector<uint8_t>{'R', 'I', 'F', 'F'}, 2), 0);
  library.dsFree(sound);
  EXPECT_FALSE(library.Playing(sound));
}

TEST(RecordingSoundLibrary, KeepsStatesAndLogsEveryCall) {
  RecordingSoundLibrary library;
  // Before dsInit the recorder makes no sound and returns 0. After it, handles count from 1 in
  // order of making, which the log tail shows: the effect is 2 and the tune is 1.
  EXPECT_EQ(library.dsCreateRes(WaveBytes(100), 1), 0) << "before dsInit";
  library.dsInit(0);
  const int32_t tune = library.dsCreateRes(WaveBytes(100), 1);
  const int32_t effect = library.dsCreateRes(WaveBytes(100), 2);
  ASSERT_NE(tune, 0);
  library.dsPlayLooping(tune);
  library.dsStop(tune);
  library.dsCont(tune);
  EXPECT_EQ(library.Find(tune)->state, RecordingSoundLibrary::State::Looping);
  library.dsPlayNR(effect);
  library.dsPlayNR(effect);  // still playing: not started again
  EXPECT_EQ(library.Find(effect)->plays, 1);
  // Finish marks the effect as ended, so the next dsPlayNR counts as a fresh play.
  library.Finish(effect);
  library.dsPlayNR(effect);
  EXPECT_EQ(library.Find(effect)->plays, 2);
  library.dsSetVolume(tune, -500);
  library.dsFree(effect);
  EXPECT_EQ(library.Find(effect), nullptr);
  const std::vector<std::string> tail(library.Calls().end() - 3, library.Calls().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"dsPlayNR 2", "dsSetVolume 1 -500", "dsFree 2"}));
}

// A sound asked for every tick of a long run (the helicopter's) keeps the log's size fixed: the
// log holds the latest calls, and each call's count goes on.
TEST(RecordingSoundLibrary, ALongRunKeepsTheLogBounded) {
  RecordingSoundLibrary library;
  library.dsInit(0);
  const std::vector<uint8_t> wave = WaveBytes(100);
  const int32_t heli = library.dsCreateRes(wave, 2);
  constexpr int kTicks = 200000;
  for (int tick = 0; tick < kTicks; ++tick)
    library.dsPlayNR(heli);
  library.dsStop(heli);
  // The log is capped at 5000 entries and keeps the latest ones, while Count and CallCount keep
  // counting. The total is kTicks plus three: dsInit, dsCreateRes and dsStop.
  EXPECT_LE(library.Calls().size(), 5000u);
  EXPECT_EQ(library.Calls().back(), "dsStop 1");
  EXPECT_EQ(library.Count("dsPlayNR 1"), static_cast<uint64_t>(kTicks));
  EXPECT_EQ(library.Count("dsCreateRes " + std::to_string(wave.size()) + " 2 1"), 1u);
  EXPECT_EQ(library.CallCount(), kTicks + 3u);
}

}  // namespace
