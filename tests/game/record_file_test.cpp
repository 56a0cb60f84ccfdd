// The record files: what a save writes is what the next load reads, a save never leaves a broken
// file, a name cannot break its line, and odd files load what can be read of them.
#include "game/records/record_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "assets/generator/records.h"
#include "game/core/number_format.h"
#include "game/records/cp932.h"
#include "game/records/record_folder.h"
#include "tests/support/fixtures.h"

namespace kelvane::records {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<ScoreRecord> kTable = {
    {1, 48600, "ゆうき"}, {2, 42150, "みさき"}, {3, 37800, "けんいち"}, {4, 33250, "あやか"},
    {5, 28900, "Hana"},   {6, 24400, "まい～"}, {7, 19750, "だいすけ"}, {8, 15300, "なつみ"},
    {9, 12345, "こうじ"}, {10, 0, ""}};

TEST(RecordFile, ScoreTableReadsBackAsSaved) {
  testing_support::TempDir dir;
  const fs::path file = dir.Root() / kScoreFile;
  std::string error;
  ASSERT_TRUE(SaveScores(file, kTable, &error)) << error;
  EXPECT_EQ(LoadScores(file), kTable);
  // The delimited lines in code page 932: "～" has a form there that plain Shift-JIS lacks.
  const std::string bytes = ReadAll(file);
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n") + 2), "1,48600,\"" + ToCp932("ゆうき") + "\"\r\n");
  EXPECT_NE(bytes.find("9,12345,\"" + ToCp932("こうじ") + "\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("6,24400,\"\x82\xDC\x82\xA2\x81\x60\"\r\n"), std::string::npos);
  // The list shows rank 9 as 012,345: stored as 12345, it is shown in the same form again.
  EXPECT_EQ(FormatNumber(LoadScores(file)[8].score, " #000,000 "), " 012,345 ");
}

TEST(RecordFile, SavingTwiceWritesTheSameBytes) {
  testing_support::TempDir dir;
  const fs::path scores = dir.Root() / kScoreFile, names = dir.Root() / kNameFile;
  ASSERT_TRUE(SaveScores(scores, kTable));
  ASSERT_TRUE(SaveNames(names, {"たろう", "はなこ", "けんた"}, 3));
  const std::string firstScores = ReadAll(scores), firstNames = ReadAll(names);
  ASSERT_TRUE(SaveScores(scores, LoadScores(scores)));
  std::vector<std::string> loaded;
  for (const NameRecord& record : LoadNames(names, 3))
    loaded.push_back(record.name);
  ASSERT_TRUE(SaveNames(names, loaded, 3));
  EXPECT_EQ(ReadAll(scores), firstScores);
  EXPECT_EQ(ReadAll(names), firstNames);
}

TEST(RecordFile, ScoresThatAreNotWholeKeepTheirFraction) {
  testing_support::TempDir dir;
  const fs::path file = dir.Root() / kScoreFile;
  ASSERT_TRUE(SaveScores(file, {{1, 2.5f, "a"}, {2, -7, "b"}}));
  EXPECT_EQ(ReadAll(file), "1,2.5,\"a\"\r\n2,-7,\"b\"\r\n");
  EXPECT_EQ(LoadScores(file), (std::vector<ScoreRecord>{{1, 2.5f, "a"}, {2, -7, "b"}}));
}

TEST(RecordFile, NamesBeyondTheChildCountSurviveASave) {
  testing_support::TempDir dir;
  const fs::path file = dir.Root() / kNameFile;
  std::string error;
  ASSERT_TRUE(assets::WriteRecords(dir.Root().string(), &error)) << error;
  const std::string before = ReadAll(file);
  const std::vector<NameRecord> three = LoadNames(file, 3);
  ASSERT_EQ(three.size(), 3u) << "a game of three children reads three names";
  EXPECT_EQ(three[2], (NameRecord{3, "けんた"}));

  ASSERT_TRUE(SaveNames(file, {"たろう", "じろう", "けんた"}, 3, &error)) << error;
  const std::vector<NameRecord> after = LoadNames(file);
  ASSERT_EQ(after.size(), 10u);
  EXPECT_EQ(after[1], (NameRecord{2, "じろう"}));
  // Every line but the second is as it was.
  std::string expected = before;
  const std::string old = ToCp932("はなこ"), renamed = ToCp932("じろう");
  expected.replace(expected.find(old), old.size(), renamed);
  EXPECT_EQ(ReadAll(file), expected);
}

TEST(RecordFile, NamesMissingFromAShortFileAreSavedEmpty) {
  testing_support::TempDir dir;
  const fs::path file = dir.Root() / kNameFile;
  WriteAll(file, "1,\"a\"\r\n2,\"b\"\r\n");
  ASSERT_TRUE(SaveNames(file, {"A"}, 1));
  EXPECT_EQ(ReadAll(file),
            "1,\"A\"\r\n2,\"b\"\r\n3,\"\"\r\n4,\"\"\r\n5,\"\"\r\n6,\"\"\r\n7,\"\"\r\n"
            "8,\"\"\r\n9,\"\"\r\n10,\"\"\r\n");
  // Without a file at all the children's names are saved and the others are empty.
  fs::remove(file);
  ASSERT_TRUE(SaveNames(file, {"A", "B"}, 2));
  EXPECT_EQ(LoadNames(file).size(), 10u);
  EXPECT_EQ(LoadNames(file)[1], (NameRecord{2, "B"}));
}

TEST(RecordFile, ANameCannotBreakItsLine) {
  testing_support::TempDir dir;
  const fs::path file = dir.Root() / kNameFile;
  const std::vector<std::string> names = {"say \"hi\"", "two\r\nlines", "smile 😀", "a,b"};
  ASSERT_TRUE(SaveNames(file, names, 4));
  const std::vector<NameRecord> loaded = LoadNames(file);
  ASSERT_EQ(loaded.size(), 10u) << "every record is still read";
  EXPECT_EQ(loaded[0].name, "say ＂hi＂");
  EXPECT_EQ(loaded[1].name, "two  lines");
  EXPECT_EQ(loaded[2].name, "smile ?") << "a character without a code page 932 form";
  EXPECT_EQ(loaded[3].name, "a,b");
  EXPECT_EQ(loaded[4], (NameRecord{5, ""}));

  const fs::path scores = dir.Root() / kScoreFile;
  ASSERT_TRUE(SaveScores(scores, {{1, 100, "\"\""}, {2, 90, "b"}}));
  EXPECT_EQ(LoadScores(scores), (std::vector<ScoreRecord>{{1, 100, "＂＂"}, {2, 90, "b"}}));
}

// Writes half of what it is given, then fails as a full disk does.
ssize_t WriteHalfThenFail(int fd, const void* data, size_t size) {
  static bool wrote = false;
  if (!wrote && size > 1) {
    wrote = true;
    return ::write(fd, data, size / 2);
  }
  wrote = false;
  errno = ENOSPC;
  return -1;
}

TEST(RecordFile, AFailedSaveLeavesTheOldFile) {
  testing_support::TempDir dir;
  const fs::path file = dir.Root() / kScoreFile;
  ASSERT_TRUE(SaveScores(file, kTable));
  const std::string old = ReadAll(file);
  std::vector<ScoreRecord> changed = kTable;
  changed[0].name = "だれか";
  std::string error;
  EXPECT_FALSE(ReplaceFile(file, FormatScores(changed), &error, WriteHalfThenFail));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(ReadAll(file), old);
  EXPECT_EQ(FolderEntries(dir.Root()), std::vector<std::string>{kScoreFile})
      << "the temporary file is gone";

  // A folder that is not there: nothing is written, and the caller hears why.
  EXPECT_FALSE(SaveScores(dir.Root() / "gone" / kScoreFile, kTable, &error));
  EXPECT_NE(error.find("gone"), std::string::npos) << error;

  // A file the rename cannot replace (a folder in its place) stays, and so does no temporary.
  fs::create_directory(dir.Root() / kNameFile);
  fs::create_directory(dir.Root() / kNameFile / "inside");
  EXPECT_FALSE(SaveNames(dir.Root() / kNameFile, {"a"}, 1, &error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_EQ(FolderEntries(dir.Root()), (std::vector<std::string>{kNameFile, kScoreFile}));
}

// A process that saves two tables in turn, over and over, is killed at a different moment each
// round: whatever moment the kill hits, the file holds one whole table or the other.
TEST(RecordFile, ASaveKilledAtAnyMomentLeavesAWholeFile) {
  testing_support::TempDir dir;
  const fs::path file = dir.Root() / kScoreFile;
  std::vector<ScoreRecord> other = kTable;
  for (ScoreRecord& record : other)
    record.name += "とその友だち";
  const std::string first = FormatScores(kTable), second = FormatScores(other);
  ASSERT_TRUE(SaveScores(file, kTable));

  for (int round = 0; round < 60; ++round) {
    const pid_t saver = fork();
    ASSERT_GE(saver, 0) << std::strerror(errno);
    if (saver == 0) {
      for (bool flip = false;; flip = !flip)
        ReplaceFile(file, flip ? second : first, nullptr);
    }
    // From before the first save is under way to some saves in.
    usleep(static_cast<useconds_t>(round * 150));
    kill(saver, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string bytes = ReadAll(file);
    ASSERT_TRUE(bytes == first || bytes == second) << "round " << round << ": " << bytes;
  }
}

struct OddFile {
  const char* what;
  std::string bytes;
  size_t scores;  // records the table loads
};
void PrintTo(const OddFile& odd, std::ostream* out) {
  *out << odd.what;
}

std::string Repeated(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += line;
  return out;
}

class OddScoreFile : public ::testing::TestWithParam<OddFile> {};

TEST_P(OddScoreFile, LoadsWhatCanBeRead) {
  testing_support::TempDir dir;
  const fs::path file = dir.Root() / kScoreFile;
  WriteAll(file, GetParam().bytes);
  const std::vector<ScoreRecord> records = LoadScores(file);
  ASSERT_EQ(records.size(), GetParam().scores);
  for (size_t i = 0; i < records.size(); ++i)
    EXPECT_EQ(records[i].rank, static_cast<int>(i) + 1);
}

const std::string kLine1 = "1,500,\"a\"\r\n", kLine2 = "2,400,\"b\"\r\n";

// Records ranked 1..count.
std::string Ranked(int count) {
  std::string out;
  for (int i = 1; i <= count; ++i)
    out += std::to_string(i) + ",100,\"x\"\r\n";
  return out;
}

// ASCII text as UTF-16 bytes, low byte first.
std::string Utf16(const std::string& ascii) {
  std::string out;
  for (char c : ascii)
    out += std::string{c, '\0'};
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddScoreFile,
    ::testing::Values(
        OddFile{"empty", "", 0}, OddFile{"one line break", "\r\n", 0},
        OddFile{"two good lines", kLine1 + kLine2, 2},
        OddFile{"line breaks without CR", "1,500,\"a\"\n2,400,\"b\"\n", 2},
        OddFile{"last line without its end", kLine1 + "2,400,\"b\"", 2},
        OddFile{"last line cut inside the name", kLine1 + "2,400,\"b", 1},
        OddFile{"last line cut after the score", kLine1 + "2,400", 1},
        OddFile{"last line cut after the rank", kLine1 + "2,", 1},
        OddFile{"a name without quotes", kLine1 + "2,400,b\r\n", 2},
        OddFile{"a blank line between", kLine1 + "\r\n" + kLine2, 1},
        OddFile{"a score that is no number", kLine1 + "2,lots,\"b\"\r\n", 1},
        OddFile{"a score out of range", kLine1 + "2,1e39,\"b\"\r\n", 1},
        OddFile{"a score that is not a number", kLine1 + "2,nan,\"b\"\r\n", 1},
        OddFile{"rank zero", "0,500,\"a\"\r\n", 0},
        OddFile{"rank eleven", kLine1 + "11,400,\"b\"\r\n", 1},
        OddFile{"rank with a fraction", "1.5,500,\"a\"\r\n", 0},
        OddFile{"an eleventh record", Ranked(10) + kLine1, 10},
        OddFile{"bytes that are not code page 932", kLine1 + "2,400,\"\xFF\"\r\n", 1},
        OddFile{"UTF-16 text", Utf16(kLine1 + kLine2), 0},
        OddFile{"a NUL in a name", kLine1 + std::string("2,400,\"b\0c\"\r\n", 13), 2},
        OddFile{"a megabyte without a line break", std::string(1 << 20, 'x'), 0},
        OddFile{"good lines, then a megabyte", kLine1 + kLine2 + std::string(1 << 20, ','), 2},
        OddFile{"a name within the read limit", "1,5,\"" + std::string(60000, 'x') + "\"", 1},
        OddFile{"a name past the read limit", "1,5,\"" + std::string(kMaxFileBytes, 'x') + "\"",
                0}));

TEST(RecordFile, OddNameFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    int count;
    size_t names;
  };
  const std::vector<Case> cases = {
      {"four names, three children", "1,\"a\"\r\n2,\"b\"\r\n3,\"c\"\r\n4,\"d\"\r\n", 3, 3},
      {"fewer names than children", "1,\"a\"\r\n2,\"b\"\r\n", 5, 2},
      {"eleven names", Repeated("2,\"a\"\r\n", 11), 10, 10},
      {"a missing name", "1,\"a\"\r\n2\r\n3,\"c\"\r\n", 10, 1},
      {"a number out of range", "1,\"a\"\r\n12,\"b\"\r\n", 10, 1},
      {"no children", "1,\"a\"\r\n", 0, 0},
      {"a name cut off", "1,\"a\"\r\n2,\"b", 10, 1},
  };
  testing_support::TempDir dir;
  const fs::path file = dir.Root() / kNameFile;
  for (const Case& c : cases) {
    WriteAll(file, c.bytes);
    EXPECT_EQ(LoadNames(file, c.count).size(), c.names) << c.what;
  }
  EXPECT_TRUE(LoadNames(dir.Root() / "none.mbr").empty()) << "a file that is not there";
  EXPECT_TRUE(LoadScores(dir.Root()).empty()) << "a folder in the file's place";
}

TEST(RecordFile, TheDeliveredFilesLoadWhole) {
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(assets::WriteRecords(dir.Root().string(), &error)) << error;
  const std::vector<ScoreRecord> scores = LoadScores(dir.Root() / kScoreFile);
  ASSERT_EQ(scores.size(), 10u);
  EXPECT_EQ(scores[0], (ScoreRecord{1, 48600, "ゆうき"}));
  EXPECT_EQ(LoadNames(dir.Root() / kNameFile).size(), 10u);
  // Saved again unchanged, they keep their bytes.
  const std::string delivered = ReadAll(dir.Root() / kScoreFile);
  ASSERT_TRUE(SaveScores(dir.Root() / kScoreFile, scores));
  EXPECT_EQ(ReadAll(dir.Root() / kScoreFile), delivered);
}

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_old)
      setenv(m_name, m_old->c_str(), 1);
    else
      unsetenv(m_name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(RecordFolder, ThePlayersFolderFollowsTheDataHome) {
  {
    ScopedEnv data("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(UserFolder(), fs::path("/data/home/kelvane"));
  }
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv data("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(UserFolder(), fs::path("/home/player/.local/share/kelvane"));
  }
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(UserFolder(), fs::path("/home/player/.local/share/kelvane"));
}

TEST(RecordFolder, SeedingKeepsThePlayersRecords) {
  testing_support::TempDir dir;
  const fs::path delivered = dir.Root() / "data" / "oth", user = dir.Root() / "user" / "kelvane";
  fs::create_directories(delivered);
  WriteAll(delivered / kScoreFile, "delivered scores");
  WriteAll(delivered / kNameFile, "delivered names");
  ASSERT_TRUE(SeedFolder(delivered, user));
  EXPECT_EQ(ReadAll(user / kScoreFile), "delivered scores");
  WriteAll(user / kNameFile, "the player's names");
  ASSERT_TRUE(SeedFolder(delivered, user));
  EXPECT_EQ(ReadAll(user / kNameFile), "the player's names");
  // A writable data folder keeps the records itself; one without records makes no folder.
  EXPECT_EQ(RecordFolder(dir.Root() / "data"), delivered);
  ScopedEnv data("XDG_DATA_HOME", (dir.Root() / "elsewhere").c_str());
  EXPECT_EQ(RecordFolder(dir.Root() / "pictures only"), dir.Root() / "pictures only" / "oth");
  EXPECT_FALSE(fs::exists(dir.Root() / "elsewhere"));
}

}  // namespace
}  // namespace kelvane::records
