// The game's sounds as the game reads them: every file written by the generator goes through our
// own wave reader and is checked for its format, its length, its levels and, for the tunes, the
// seam where the loop joins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/sounds/sounds.h"
#include "stage/media/wave_file.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;
using kelvane::assets::SoundInfo;
using kelvane::assets::SoundTable;
using kelvane::assets::WriteSounds;

namespace {

struct Expected {
  int id;
  const char* name;
  double seconds;
  bool loops;
};

// The resources the game loads, with the lengths their roles call for.
constexpr Expected kSounds[] = {
    {101, "tune_hope", 31.98, true},  {102, "tune_sunset", 9.50, true},
    {103, "tune_stars", 14.25, true}, {104, "apple", 0.67, false},
    {105, "help", 0.88, false},       {106, "goal_in", 2.16, false},
    {107, "fanfare", 3.34, false},    {108, "grab", 0.52, false},
    {109, "fall", 0.59, false},       {110, "death", 0.49, false},
    {111, "land", 0.23, false},       {112, "ufo", 2.64, false},
    {113, "heli", 0.80, false},       {114, "bonus", 0.65, false},
};

using ScratchDir = testing_support::TempDir;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

fs::path FileOf(const fs::path& dir, int id) {
  return dir / (std::to_string(id) + ".wav");
}

// The sounds are written once for all the checks that read them.
class WrittenSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new ScratchDir;
    std::string error;
    s_written = WriteSounds(s_dir->Root().string(), &error);
    s_error = error;
  }
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(s_written) << s_error; }

  // The samples of sound `id` as our reader sees them; fails the test if it cannot read them.
  static std::vector<int> Samples(int id) {
    const std::vector<uint8_t> bytes = ReadBytes(FileOf(s_dir->Root(), id));
    zarvel::WaveData wave;
    EXPECT_TRUE(zarvel::ParseWave(bytes.data(), bytes.size(), wave));
    return std::vector<int>(wave.samples.begin(), wave.samples.end());
  }

  static ScratchDir* s_dir;
  static bool s_written;
  static std::string s_error;
};

ScratchDir* WrittenSounds::s_dir = nullptr;
bool WrittenSounds::s_written = false;
std::string WrittenSounds::s_error;

TEST_F(WrittenSounds, EachIsAMono8BitWaveAt11025HzOfItsLength) {
  for (const Expected& sound : kSounds) {
    SCOPED_TRACE(sound.name);
    const std::vector<uint8_t> bytes = ReadBytes(FileOf(s_dir->Root(), sound.id));
    zarvel::WaveData wave;
    ASSERT_TRUE(zarvel::ParseWave(bytes.data(), bytes.size(), wave));
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.bitsPerSample, 8);
    EXPECT_EQ(wave.sampleRate, 11025);
    const double seconds = static_cast<double>(wave.samples.size()) / 11025;
    EXPECT_NEAR(seconds, sound.seconds, sound.seconds * 0.10);
    // The plain layout: a 16-byte format chunk, then the data chunk right after the header.
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "fmt ");
    EXPECT_EQ(bytes[16], 16);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(bytes.size(), 44 + wave.samples.size() + (wave.samples.size() & 1));
  }
}

TEST_F(WrittenSounds, EachIsAudibleUnclippedCentredAndStartsAndEndsInSilence) {
  for (const Expected& sound : kSounds) {
    SCOPED_TRACE(sound.name);
    const std::vector<int> s = Samples(sound.id);
    ASSERT_GT(s.size(), 100u);
    const auto [low, high] = std::minmax_element(s.begin(), s.end());
    EXPECT_GE(*low, 128 - 100) << "below the headroom";
    EXPECT_LE(*high, 128 + 100) << "above the headroom";
    EXPECT_GE(std::max(128 - *low, *high - 128), 40) << "too quiet to hear over the game";
    double sum = 0, power = 0;
    for (int v : s) {
      sum += v - 128;
      power += (v - 128.0) * (v - 128.0);
    }
    EXPECT_NEAR(sum / s.size(), 0.0, 1.0) << "DC offset";
    EXPECT_GT(std::sqrt(power / s.size()), 3.0) << "mostly silent";
    for (size_t i : {size_t{0}, size_t{1}, s.size() - 2, s.size() - 1})
      EXPECT_NEAR(s[i], 128, 2) << "sample " << i << ": a click at the edge";
  }
}

TEST_F(WrittenSounds, TunesJoinTheirBeginningWithoutAJump) {
  for (const Expected& sound : kSounds) {
    if (!sound.loops) continue;
    SCOPED_TRACE(sound.name);
    const std::vector<int> s = Samples(sound.id);
    const size_t n = s.size();
    ASSERT_GT(n, 100u);
    // What a step from one sample to the next usually is in this tune.
    std::vector<int> steps;
    for (size_t i = 1; i < n; ++i)
      steps.push_back(std::abs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    const int usual = std::max(2, steps[steps.size() / 2]);
    // The last samples run on into the first ones like any other stretch of the tune.
    std::vector<int> seam(s.end() - 4, s.end());
    seam.insert(seam.end(), s.begin(), s.begin() + 4);
    for (size_t i = 1; i < seam.size(); ++i)
      EXPECT_LE(std::abs(seam[i] - seam[i - 1]), usual)
          << "step " << i << " of the 8 samples around the loop point";
    // The slope going into the loop point continues out of it.
    const int into = s[n - 1] - s[n - 2];
    const int outOf = s[1] - s[0];
    EXPECT_LE(std::abs(into - outOf), usual) << "the loop point bends sharply";
  }
}

TEST(Sounds, TheSameBytesOnEveryRun) {
  ScratchDir first, second;
  std::string error;
  ASSERT_TRUE(WriteSounds(first.Root().string(), &error)) << error;
  ASSERT_TRUE(WriteSounds(second.Root().string(), &error)) << error;
  for (const Expected& sound : kSounds) {
    SCOPED_TRACE(sound.name);
    const std::vector<uint8_t> a = ReadBytes(FileOf(first.Root(), sound.id));
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == ReadBytes(FileOf(second.Root(), sound.id)));
  }
}

TEST(Sounds, TheTableListsTheFourteenResourcesInOrder) {
  const std::vector<SoundInfo>& table = SoundTable();
  ASSERT_EQ(table.size(), std::size(kSounds));
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(kSounds[i].name);
    EXPECT_EQ(table[i].id, kSounds[i].id);
    EXPECT_STREQ(table[i].name, kSounds[i].name);
    EXPECT_NEAR(table[i].seconds, kSounds[i].seconds, kSounds[i].seconds * 0.03);
    EXPECT_EQ(table[i].loops, kSounds[i].loops);
  }
}

TEST(Sounds, AFolderThatCannotBeMadeIsReported) {
  ScratchDir dir;
  const fs::path blocker = dir.Root() / "a-file";
  std::ofstream(blocker) << "not a folder";
  std::string error;
  EXPECT_FALSE(WriteSounds((blocker / "sounds").string(), &error));
  EXPECT_NE(error.find("a-file"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(blocker / "sounds" / "101.wav"));
}

}  // namespace
