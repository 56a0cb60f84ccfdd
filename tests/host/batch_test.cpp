// The test host's batch mode: one output line per call, messages first, errors that do not stop.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "stage/host/batch.h"
#include "tests/support/fixtures.h"

using namespace testing_support;

namespace {

// A windowless control with a batch runner on it, printing into a string.
struct Batch {
  // The stream is declared first because members are built in declaration order: site and runner
  // both hold it, so messages from the site and answers from the runner land in one stream in the
  // order they happen.
  std::ostringstream out;
  zarvel::PrintingSite site{out};
  // The control is built after the site whose address it takes.
  zarvel::ControlCore control{&site, nullptr};
  // The runner is built last, on the finished stream and control.
  zarvel::BatchRunner runner{out, control};

  // The whole stream so far is returned, not just this script's part, so a second Run on the same
  // Batch returns both outputs.
  std::string Run(const std::string& script) {
    std::istringstream in(script);
    zarvel::LineReader lines(in);
    runner.Run(lines);
    return out.str();
  }
};

// A fresh Batch for each script, so no sprite, background or setting carries over from another
// test.
std::string RunBatch(const std::string& script) {
  return Batch().Run(script);
}

// The comment and blank lines give no output. CreateSprite before any background gives a MSG line
// and then 0, with the message first. The CRLF line still answers TRUE. The sprite and clone get 1
// and 2. zorderSPRITE matches ZOrderSprite regardless of case. Get Fps answers 50, not the 80 that
// was set. Get Width answers 80, the width of bg.gif.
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
            "FALSE\n"
            "TRUE\n"
            "OK\n"
            "50\n"
            "80\n");
}

// Each of the ten lines is a different mistake or call. Each mistake gives one ERR line, and the
// final GetSpriteTotal still runs.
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
  // The output is split into lines so that the test can count the answers and the ERR prefixes.
  std::istringstream lines(out);
  std::string line;
  int errors = 0;
  std::vector<std::string> all;
  while (std::getline(lines, line)) {
    all.push_back(line);
    // rfind at position 0 matches only a prefix.
    if (line.rfind("ERR ", 0) == 0) ++errors;
  }
  // Ten lines of output for ten lines of input: a failed line answers exactly once, never zero or
  // two times.
  ASSERT_EQ(all.size(), 10u) << out;
  EXPECT_EQ(errors, 9) << out;
  EXPECT_EQ(all[0], "ERR unknown method Frobnicate");
  // The fourth MoveSprite argument is reported by its parameter name with the value as given.
  EXPECT_EQ(all[2], "ERR bad argument frame: 40000");
  // The last call still answers normally after nine errors.
  EXPECT_EQ(all.back(), "0");
}

// A missing file, a non-GIF named .gif, and the same load through Dispatch 19 all answer FALSE.
// After bg.gif loads, a later failed load leaves Get Width at 80 and UpdateStage still succeeds.
TEST(Batch, ABackgroundThatCannotBeLoadedAnswersFalse) {
  TempDir dir;
  ASSERT_TRUE(WriteGif(dir.Path("bg.gif"), SolidPicture(80, 60, 3)));
  // The name ends in .gif, but the bytes are plain text.
  ASSERT_TRUE(WriteFile(dir.Path("text.gif"), {'n', 'o', 't', ' ', 'a', ' ', 'G', 'I', 'F'}));
  const std::string missing = dir.Path("missing.gif");
  // The stage keeps its size and the background it had.
  EXPECT_EQ(RunBatch("LoadBackground " + missing + " 0\nLoadBackground " + dir.Path("text.gif") +
                     " 0\nDispatch 19 " + missing + " 0\nLoadBackground " + dir.Path("bg.gif") +
                     " 0\nLoadBackground " + missing + " 1\nGet Width\nUpdateStage\n"),
            "FALSE\nFALSE\nFALSE\nTRUE\nFALSE\n80\nTRUE\n");
}

// SaveStage before any background answers FALSE without a message. Into a missing folder it prints
// the site's MSG before its FALSE.
TEST(Batch, SaveStageWritesTheStageBuffer) {
  TempDir dir;
  Picture bg = PatternPicture(40, 20, 256, 8);
  ASSERT_TRUE(WriteGif(dir.Path("bg.gif"), bg));
  Batch batch;
  EXPECT_EQ(batch.Run("SaveStage " + dir.Path("early.bmp") + "\nLoadBackground " +
                      dir.Path("bg.gif") + " 0\nSaveStage " + dir.Path("stage.bmp") +
                      "\nSaveStage " + dir.Path("no/such/folder.bmp") + "\n"),
            "FALSE\nTRUE\nTRUE\nMSG Failed to open file\nFALSE\n");
  // Only stage.bmp is read back. The early and failed saves are checked by their answers alone.
  zarvel::CDIB saved;
  ASSERT_EQ(saved.Load(dir.Path("stage.bmp")), 1);
  // The control stays reachable because the test keeps its own Batch instead of using RunBatch.
  EXPECT_EQ(PictureOf(saved).pixels, PictureOf(*batch.control.GetStage().StageBuffer()).pixels);
  // With no sprites the stage buffer holds just the background, so the saved pixels equal the
  // GIF's.
  EXPECT_EQ(PictureOf(saved).pixels, bg.pixels);
}

// Every case runs in two fresh Batches with the same setup, and the whole outputs are compared,
// setup answers included. A Dispatch call gives -1 where the by-name CollisionCheck gives TRUE,
// and both must answer alike.
TEST(Batch, CallsByIdentifierAnswerLikeCallsByName) {
  TempDir dir;
  ASSERT_TRUE(WriteGif(dir.Path("bg.gif"), SolidPicture(80, 60, 3)));
  ASSERT_TRUE(WriteGif(dir.Path("s.gif"), SolidPicture(20, 20, 5)));
  const std::string setup =
      "LoadBackground " + dir.Path("bg.gif") + " 0\nCreateSprite " + dir.Path("s.gif") + " 10 10\n";
  struct Case {
    const char* byName;
    const char* byId;
  };
  const Case cases[] = {
      {"GetSpriteTotal", "Dispatch 15"},
      {"MoveSprite 1 2 3 0", "Dispatch 8 1 2 3 0"},
      {"HitTest 5 5", "Dispatch 7 5 5"},
      {"CloneSprite 1 0 0", "Dispatch 10 1 0 0"},
      {"ZOrderSprite 1 2", "Dispatch 21 1 2"},
      {"DrawFullStage", "Dispatch 16"},
      {"Get Fps", "Dispatch 4"},
      {"Set Fps 80", "Dispatch 4 80"},
      {"CollisionCheck 1 2 TRUE", "Dispatch 11 1 2 -1"},
      {"MoveSprite 1 2", "Dispatch 8 1 2"},
      {"Frobnicate", "Dispatch 99"},
  };
  // Separate Batches keep one call's effects, such as a clone or a move, out of the other.
  for (const Case& c : cases) {
    const std::string byName = Batch().Run(setup + c.byName + "\n");
    std::string byId = Batch().Run(setup + c.byId + "\n");
    // The by-name Frobnicate output is not compared. Only the identifier error is required of
    // Dispatch 99.
    if (std::string(c.byName) == "Frobnicate") {
      EXPECT_NE(byId.find("ERR unknown dispatch identifier 99"), std::string::npos);
      continue;
    }
    EXPECT_EQ(byName, byId) << c.byName;
  }
}

// The lookup by identifier is a table: each member is found by its own number, which holds the
// arguments a call gives it, and any other number finds nothing.
TEST(Dispatch, EveryMemberIsFoundByItsIdentifierAndNoOtherNumberFindsOne) {
  // FindMember must return the table's own entry, compared by address, not just an equal copy.
  for (const zarvel::MemberInfo& m : zarvel::Members()) {
    EXPECT_EQ(zarvel::FindMember(m.dispid), &m) << m.name;
    // No member declares more parameters than kMaxParams.
    EXPECT_LE(m.params.size(), zarvel::kMaxParams) << m.name;
  }
  // Zero, numbers just outside the table, negatives and both int32 extremes must all find nothing.
  for (int32_t id : {0, -1, 22, 99, -551, -553, INT32_MIN, INT32_MAX})
    EXPECT_EQ(zarvel::FindMember(id), nullptr) << id;
}

TEST(Batch, NumbersBecomeParameterTypesAsAHostConvertsThem) {
  TempDir dir;
  ASSERT_TRUE(WriteGif(dir.Path("bg.gif"), SolidPicture(80, 60, 3)));
  // A sprite file named just 12, with no extension, is taken as a path for the string parameter
  // and read as a BMP.
  ASSERT_TRUE(WriteBmp(dir.Path("12"), SolidPicture(20, 20, 5)));
  Batch batch;
  const std::string out = batch.Run("LoadBackground " + dir.Path("bg.gif") + " 2.5\n" +
                                    "CreateSprite " + dir.Path("12") + " 10.4 9.6\n" +
                                    "MoveSprite 1 2.5 3.5 0\n"
                                    "MoveSprite 1 32767.5 0 0\n");
  EXPECT_EQ(out, "TRUE\n1\nTRUE\nERR bad argument x: 32767.5\n");
  // Sprite 1 is the one CreateSprite answered with 1.
  const zarvel::CSprite& s = *batch.control.GetStage().Sprite(1);
  EXPECT_EQ(s.frameWidth, 10);
  EXPECT_EQ(s.frameHeight, 10);
  EXPECT_EQ(s.x, 2);  // halves go to the even neighbour
  EXPECT_EQ(s.y, 4);
}

// A host without an event loop: no frame timer runs, and Timer events cannot be counted.
TEST(Batch, WithoutAnEventLoopNoTimerRunsAndEventsAreRefused) {
  // Events 3 and Events 0 both get this refusal. A non-number gets the usage message instead, so
  // the argument is checked before the event loop is.
  const std::string refused = "ERR Events needs an event loop, and this host has none\n";
  EXPECT_EQ(
      RunBatch("Set Fps 25\nGet Fps\nTimer\nEvents 3\nEvents 0\nEvents x\n"),
      "OK\n25\n0\n" + refused + refused + "ERR Events takes a number of ticks from 0 to 10000\n");
}

// Leading and repeated blanks are skipped. Quotes keep blanks, a doubled quote inside quotes
// becomes one quote, and an empty pair gives an empty word.
TEST(Batch, SplittingKeepsQuotedBlanksAndDoubledQuotes) {
  std::vector<std::string> words;
  ASSERT_TRUE(zarvel::SplitBatchLine("  A \"b c\"  \"say \"\"hi\"\"\" \"\" d", words));
  EXPECT_EQ(words, (std::vector<std::string>{"A", "b c", "say \"hi\"", "", "d"}));
  // The unclosed quote fails the split, and the words left behind are not checked.
  EXPECT_FALSE(zarvel::SplitBatchLine("A \"open", words));
  // # starts a comment only at the start of an unquoted word. The unclosed quote after it is
  // ignored.
  ASSERT_TRUE(zarvel::SplitBatchLine("A b#c \"#d\" # e \"f", words));
  EXPECT_EQ(words, (std::vector<std::string>{"A", "b#c", "#d"})) << "# starts a comment";
}

TEST(Batch, BadLinesOfAFileGiveErrAndTheBatchGoesOn) {
  TempDir dir;
  const std::string path = dir.Path("batch.txt");
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF"
                                        << "GetSpriteTotal   # how many\r\n"
                                        << "# a comment line\n"
                                        << "Get \xFF\n"
                                        << std::string(70000, 'x') << "\n"
                                        << "Set Fps 30 # the frame timer\r\n"
                                        << "Get \"Fps\" \"#quoted\"\n"
                                        << "Get Fps\n";
  // A reader opened on a path reports why it failed through reason.
  zarvel::LineReader lines;
  std::string reason;
  ASSERT_TRUE(lines.Open(path, reason)) << reason;
  Batch batch;
  batch.runner.Run(lines);
  EXPECT_EQ(batch.out.str(),
            "0\n"
            "ERR line 3: not UTF-8 text, at byte 5\n"
            "ERR line 4: longer than 65536 bytes\n"
            "OK\n"
            "ERR Get takes a name\n"
            "30\n");
}

// The host program itself refuses a file it cannot read as lines before any call.
TEST(Batch, TheHostRefusesWhatIsNotARegularFile) {
  // Each case runs the real host binary through the shell, with output, errors and input
  // redirected to files.
  TempDir dir;
  std::filesystem::create_directory(dir.Path("folder"));
  const std::pair<std::string, const char*> cases[] = {
      {dir.Path("folder"), "it is a directory, not a regular file"},
      {"/dev/null", "it is a device, not a regular file"},
  };
  for (const auto& [file, reason] : cases) {
    const std::string command = std::string(ZARVEL_HOST) + " --batch '" + file + "' >'" +
                                dir.Path("out") + "' 2>'" + dir.Path("err") + "' </dev/null";
    const int status = std::system(command.c_str());
    // The host must exit normally, not by a signal, and then with status 2.
    ASSERT_TRUE(WIFEXITED(status)) << file;
    EXPECT_EQ(WEXITSTATUS(status), 2) << file;
    std::ifstream out(dir.Path("out")), err(dir.Path("err"));
    std::string said;
    std::getline(err, said);
    EXPECT_EQ(said, "zarvel-host: cannot read " + file + ": " + reason);
    // An empty output file shows that no call ran before the refusal.
    EXPECT_EQ(out.peek(), std::ifstream::traits_type::eof()) << "no call ran";
  }
}

}  // namespace
