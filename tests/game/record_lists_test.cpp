// The game reads its record files at start-up and at every reset: the names of the children in
// play and the whole top-10 table.
#include <gtest/gtest.h>

#include <fstream>

#include "game/records/record_folder.h"
#include "tests/game/shipped_game.h"
#include "tests/game/tiny_world.h"

using namespace kelvane;

namespace {

using ShippedRecords = kelvane_test::ShippedGame;

TEST_F(ShippedRecords, StartUpReadsTheNamesInPlayAndTheTable) {
  run.Start();
  EXPECT_EQ(game.RecordPath(records::kNameFile),
            std::filesystem::path(KELVANE_BUILD_DATA) / "oth" / "names.mbr");
  EXPECT_EQ(game.childNames[1], "たろう");
  EXPECT_EQ(game.childNames[3], "けんた");
  EXPECT_EQ(game.childNames[4], "") << "three children in play read three names";
  EXPECT_EQ(game.topScores[1], 48600);
  EXPECT_EQ(game.topNames[1], "ゆうき");
  EXPECT_EQ(game.topScores[10], 6500);
  EXPECT_EQ(game.topNames[10], "ともこ");
  EXPECT_TRUE(game.failures.Recent().empty());
}

class OddRecords : public kelvane_test::TinyWorldGame {};

// A short or broken file fills what it holds; the rest of the records keep their values, and
// nothing fails.
TEST_F(OddRecords, AShortFileFillsWhatItHolds) {
  std::filesystem::create_directories(dir.Root() / "oth");
  std::ofstream(dir.Root() / "oth" / records::kScoreFile, std::ios::binary)
      << "1,900,\"a\"\r\n2,800,\"b\r\n";
  std::ofstream(dir.Root() / "oth" / records::kNameFile, std::ios::binary) << "1,\"Hana\"\r\n";
  Build({});
  EXPECT_EQ(G().childNames[1], "Hana");
  EXPECT_EQ(G().topScores[1], 900);
  EXPECT_EQ(G().topNames[1], "a");
  EXPECT_EQ(G().topScores[2], 0);
  EXPECT_EQ(G().topNames[2], "");
  EXPECT_TRUE(G().failures.Recent().empty());
}

}  // namespace
