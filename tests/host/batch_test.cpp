// The test host's batch mode: one output line per call, messages first, errors that do not stop.
#include <gtest/gtest.h>

#include <sstream>

#include "stage/host/batch.h"
#include "tests/support/fixtures.h"

using namespace testing_support;

namespace {

std::string RunBatch(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  zarvel::BatchRunner runner(out);
  runner.Run(in);
  return out.str();
}

TEST(Batch, OneLinePerCallWithMessagesFirst) {
  TempDir dir;
  ASSERT_TRUE(WriteGif(dir.Path("bg.gif"), SolidPicture(80, 60, 3)));
  std::filesystem::create_directory(dir.Path("with blanks"));
  ASSERT_TRUE(WriteGif(dir.Path("with blanks/sheet.gif"), SolidPicture(60, 30, 5)));
  const std::string script =
      "# a comment, then a blank line\n"
      "\n"
      "CreateSprite \"" +
      dir.Path("with blanks/sheet.gif") +
      "\" 30 30\n"
      "LoadScrollingBackground " +
      dir.Path("bg.gif") +
      " false 0 0\r\n"
      "CreateSprite \"" +
      dir.Path("with blanks/sheet.gif") +
      "\" 30 30\n"
      "CloneSprite 1 10 10\n"
      "MoveSprite 1 5 5 1\n"
      "GetSpriteTotal\n"
      "UpdateStage\n"
      "DrawFullStage\n"
      "zorderSPRITE 1 2\n"
      "LoadBackground nothere.gif TRUE\n"
      "Get AutoSize\n"
      "Set Fps 80\n"
      "Get Fps\n"
      "Get Width\n";
  EXPECT_EQ(RunBatch(script),
            "MSG You must load a background first\n"
            "0\n"
            "TRUE\n"
            "1\n"
            "2\n"
            "TRUE\n"
            "2\n"
            "TRUE\n"
            "OK\n"
            "TRUE\n"
            "TRUE\n"
            "TRUE\n"
            "OK\n"
            "50\n"
            "80\n");
}

TEST(Batch, MistakesGiveAReasonAndTheBatchGoesOn) {
  const std::string out = RunBatch(
      "Frobnicate 1\n"
      "MoveSprite 1 2\n"
      "MoveSprite 1 2 3 40000\n"
      "MoveSprite one 2 3 4\n"
      "LoadBackground x.gif maybe\n"
      "CreateSprite \"unclosed 1 1\n"
      "Get Colour\n"
      "Set Fps\n"
      "SaveStage\n"
      "GetSpriteTotal\n");
  std::istringstream lines(out);
  std::string line;
  int errors = 0;
  std::vector<std::string> all;
  while (std::getline(lines, line)) {
    all.push_back(line);
    if (line.rfind("ERR ", 0) == 0) ++errors;
  }
  ASSERT_EQ(all.size(), 10u) << out;
  EXPECT_EQ(errors, 9) << out;
  EXPECT_EQ(all[0], "ERR unknown method Frobnicate");
  EXPECT_EQ(all[2], "ERR bad argument frame: 40000");
  EXPECT_EQ(all.back(), "0");
}

TEST(Batch, SaveStageWritesTheStageBuffer) {
  TempDir dir;
  Picture bg = PatternPicture(40, 20, 256, 8);
  ASSERT_TRUE(WriteGif(dir.Path("bg.gif"), bg));
  std::istringstream in("SaveStage " + dir.Path("early.bmp") + "\nLoadBackground " +
                        dir.Path("bg.gif") + " 0\nSaveStage " + dir.Path("stage.bmp") +
                        "\nSaveStage " + dir.Path("no/such/folder.bmp") + "\n");
  std::ostringstream out;
  zarvel::BatchRunner runner(out);
  runner.Run(in);
  EXPECT_EQ(out.str(), "FALSE\nTRUE\nTRUE\nMSG Failed to open file\nFALSE\n");
  zarvel::CDIB saved;
  ASSERT_EQ(saved.Load(dir.Path("stage.bmp")), 1);
  EXPECT_EQ(PictureOf(saved).pixels, PictureOf(*runner.GetStage().StageBuffer()).pixels);
  EXPECT_EQ(PictureOf(saved).pixels, bg.pixels);
}

TEST(Batch, SplittingKeepsQuotedBlanksAndDoubledQuotes) {
  std::vector<std::string> words;
  ASSERT_TRUE(zarvel::SplitBatchLine("  A \"b c\"  \"say \"\"hi\"\"\" \"\" d", words));
  EXPECT_EQ(words, (std::vector<std::string>{"A", "b c", "say \"hi\"", "", "d"}));
  EXPECT_FALSE(zarvel::SplitBatchLine("A \"open", words));
}

}  // namespace
