// Music and sound files through the real libraries (FluidSynth, OpenAL Soft) on a silent output.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <thread>

#include "stage/image/image_file.h"
#include "stage/media/audio_output.h"
#include "stage/media/media.h"
#include "stage/media/midi_device.h"
#include "stage/media/wave_file.h"
#include "tests/support/fixtures.h"

using namespace testing_support;
using namespace zarvel;

namespace {

// No sound card is needed: OpenAL Soft plays into a silent output. Set before any test opens it.
const bool kSilentOutput = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// Sleeps the calling thread so that the synthesizer has time to render before the played time is
// read.
void Wait(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Each test gets a fresh temporary folder and Media. SetUp stops the test early if the silent
// output is not set, if no soundfont exists, or if a sample file cannot be written.
class MediaFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kSilentOutput);
    ASSERT_FALSE(MidiDevice::SoundfontPath().empty()) << "no General MIDI soundfont installed";
    ASSERT_TRUE(WriteMidi(dir.Path("first.mid"), 16));
    ASSERT_TRUE(WriteMidi(dir.Path("second.mid"), 16));
    ASSERT_TRUE(WriteWave(dir.Path("chime.wav"), 300));
  }
  TempDir dir;
  Media media;
};

TEST_F(MediaFiles, TheAudioOutputOpensWithoutASoundCard) {
  EXPECT_TRUE(AudioOutput::Shared().Ready());
}

TEST_F(MediaFiles, OnlyNamesEndingInLowerCaseMidArePlayed) {
  // upper.MID is written as valid MIDI, so only the upper-case extension can keep it from playing.
  // The wave file and the empty name must also leave "music" closed.
  ASSERT_TRUE(WriteMidi(dir.Path("upper.MID"), 4));
  for (const std::string& name : {dir.Path("upper.MID"), dir.Path("chime.wav"), std::string()}) {
    media.PlayMusicFile(name);
    EXPECT_FALSE(media.Commands().IsOpen("music")) << name;
  }
}

TEST_F(MediaFiles, OpenMusicPlaysOnUntilEverythingIsClosed) {
  media.PlayMusicFile(dir.Path("first.mid"));
  ASSERT_TRUE(media.Commands().IsOpen("music"));
  EXPECT_TRUE(media.Commands().IsPlaying("music"));
  Wait(300);
  // The played time is taken before the second call so that a restart would show up as a smaller
  // value.
  const double played = media.Commands().PlayedSeconds("music");
  EXPECT_GT(played, 0.0) << "the synthesizer renders the music";
  // A second file while the alias is open: the first plays on from where it stands.
  media.PlayMusicFile(dir.Path("second.mid"));
  EXPECT_EQ(media.Commands().OpenedFile("music"), dir.Path("first.mid"));
  EXPECT_TRUE(media.Commands().IsPlaying("music"));
  EXPECT_GE(media.Commands().PlayedSeconds("music"), played);
  // CloseAll frees the "music" alias, and only then does the next file replace the first.
  media.CloseAll();
  EXPECT_FALSE(media.Commands().IsOpen("music"));
  media.PlayMusicFile(dir.Path("second.mid"));
  EXPECT_EQ(media.Commands().OpenedFile("music"), dir.Path("second.mid"));
}

TEST_F(MediaFiles, ANameIsOneArgumentOfTheCommand) {
  // The space in the folder name checks that the whole path reaches the command as one quoted
  // argument.
  std::filesystem::create_directory(dir.Path("with blanks"));
  ASSERT_TRUE(WriteMidi(dir.Path("with blanks/tune.mid"), 4));
  media.PlayMusicFile(dir.Path("with blanks/tune.mid"));
  EXPECT_EQ(media.Commands().OpenedFile("music"), dir.Path("with blanks/tune.mid"));
  media.CloseAll();
  // Quotes in a name cannot end the argument and add words of their own.
  media.PlayMusicFile(dir.Path("first.mid\" alias other x.mid"));
  EXPECT_FALSE(media.Commands().IsOpen("other"));
  EXPECT_FALSE(media.Commands().IsOpen("music"));
}

TEST_F(MediaFiles, CommandLayerRules) {
  MediaCommands& c = media.Commands();
  const std::string open = "open " + MediaCommands::Quote(dir.Path("first.mid")) + " alias a";
  EXPECT_EQ(c.Send(open), kMediaOk);
  // Opening the same alias again is refused even though the file is the same.
  EXPECT_EQ(c.Send(open), kMediaDuplicateAlias);
  EXPECT_EQ(c.Send("play a"), kMediaOk);
  // The command word is matched without regard to case.
  EXPECT_EQ(c.Send("PLAY a"), kMediaOk);
  EXPECT_EQ(c.Send("play b"), kMediaUnknownAlias);
  EXPECT_EQ(c.Send("stop a"), kMediaOk);
  EXPECT_FALSE(c.IsPlaying("a"));
  EXPECT_EQ(c.Send("open " + MediaCommands::Quote(dir.Path("missing.mid")) + " alias m"),
            kMediaCannotOpen);
  // An existing file that is not MIDI gives a different code from a missing file.
  EXPECT_EQ(c.Send("open " + MediaCommands::Quote(dir.Path("chime.wav")) + " alias w"),
            kMediaUnsupportedFile);
  // A quote that is never closed makes the whole command malformed.
  EXPECT_EQ(c.Send("open \"unclosed alias x"), kMediaBadSyntax);
  EXPECT_EQ(c.Send("rewind a"), kMediaUnknownCommand);
  EXPECT_EQ(c.Send("close a"), kMediaOk);
  EXPECT_FALSE(c.IsOpen("a"));
}

TEST_F(MediaFiles, SoundFilesPlayAndBadOnesGiveTheDefaultSound) {
  media.PlaySoundFile(dir.Path("chime.wav"));
  EXPECT_EQ(media.LastSound(), dir.Path("chime.wav"));
  media.PlaySoundFile(dir.Path("missing.wav"));
  // A missing file and a file that is not a wave both fall back to the default sound.
  EXPECT_EQ(media.LastSound(), "default");
  media.PlaySoundFile(dir.Path("first.mid"));
  EXPECT_EQ(media.LastSound(), "default");
  media.PlaySoundFile(dir.Path("chime.wav"));  // cuts off the default sound
  EXPECT_EQ(media.LastSound(), dir.Path("chime.wav"));
}

TEST(WaveFile, OnlyWellFormedPcmIsTaken) {
  TempDir dir;
  ASSERT_TRUE(WriteWave(dir.Path("good.wav"), 100));
  std::vector<uint8_t> good;
  ASSERT_TRUE(ReadWholeFile(dir.Path("good.wav"), good, size_t{1} << 20));
  WaveData wave;
  // WriteWave's output must parse as mono, 8-bit, 11025 Hz, with 1102 samples.
  ASSERT_TRUE(ParseWave(good.data(), good.size(), wave));
  EXPECT_EQ(wave.channels, 1);
  EXPECT_EQ(wave.bitsPerSample, 8);
  EXPECT_EQ(wave.sampleRate, 11025);
  EXPECT_EQ(wave.samples.size(), 1102u);
  struct Case {
    const char* name;
    size_t at;
    uint8_t value;
  };
  // The offsets follow the canonical 44-byte header: tags at 0 and 8, format code at 20 (1 is
  // PCM), channels at 22, bits at 34, and the little-endian data size at 40 to 43. Setting byte 43
  // to 0x7F makes that size far larger than the file.
  const Case cases[] = {{"not RIFF", 0, 'X'},  {"not WAVE", 8, 'X'},
                        {"compressed", 20, 2}, {"three channels", 22, 3},
                        {"12-bit", 34, 12},    {"data longer than the file", 43, 0x7F}};
  for (const Case& c : cases) {
    // Each case changes a fresh copy, so only one field is wrong at a time.
    std::vector<uint8_t> bad = good;
    bad[c.at] = c.value;
    EXPECT_FALSE(ParseWave(bad.data(), bad.size(), wave)) << c.name;
  }
  // Thirty bytes end inside the format chunk, which runs to byte 36.
  EXPECT_FALSE(ParseWave(good.data(), 30, wave)) << "cut in the format chunk";
}

}  // namespace
