// The sounds compiled into the game: fourteen wave files under type CUSTOM, numbers 101..114.
#include <gtest/gtest.h>

#include "game/sound/resources.h"
#include "stage/media/wave_file.h"

namespace {

TEST(GameResources, FourteenWavesUnderCustom) {
  // Ids 101 through 114 inclusive; each failure message carries the id so the failing resource is
  // named.
  for (int id = 101; id <= 114; ++id) {
    const auto bytes = kelvane::FindResource("CUSTOM", id);
    ASSERT_FALSE(bytes.empty()) << id;
    zarvel::WaveData wave;
    // ParseWave must succeed before the rate, depth and channel fields are checked.
    ASSERT_TRUE(zarvel::ParseWave(bytes.data(), bytes.size(), wave)) << id;
    EXPECT_EQ(wave.sampleRate, 11025) << id;
    EXPECT_EQ(wave.bitsPerSample, 8) << id;
    EXPECT_EQ(wave.channels, 1) << id;
  }
  EXPECT_FALSE(kelvane::FindResource("custom", 101).empty()) << "types compare without case";
  // One past the last number, and a different type name, both find nothing.
  EXPECT_TRUE(kelvane::FindResource("CUSTOM", 115).empty());
  EXPECT_TRUE(kelvane::FindResource("WAVE", 101).empty());
}

}  // namespace
