// The record files: what a save writes is what the next load reads, a save never leaves a broken
// file, a name cannot break its line, and odd files load what can be read of them.
#include "game/records/record_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <iterator>
#include <optional>
#include <tuple>

#include "assets/generator/records.h"
#include "game/core/number_format.h"
#include "game/core/text.h"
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

  // A file that is not a file (a folder in its place) stays, and so does no temporary.
  fs::create_directory(dir.Root() / kNameFile);
  fs::create_directory(dir.Root() / kNameFile / "inside");
  EXPECT_FALSE(SaveNames(dir.Root() / kNameFile, {"a"}, 1, &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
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
        OddFile{"a blank line between", kLine1 + "\r\n" + kLine2, 2},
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
      {"a missing name", "1,\"a\"\r\n2\r\n3,\"c\"\r\n", 10, 2},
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

// Runs `check` in a child process that cannot read a file of mode 000: as another user when the
// test runs as root, who reads every file. Returns the child's exit status: 0 when every check
// held; what failed is said on standard error.
int AsAnotherUser(const std::function<int()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

std::string Times(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += text;
  return out;
}

// Record files as damaged installs and other programs leave them: what the table loads (rank
// and name), without waiting on a file that is not one; and whether a save may replace it: never
// one that could not be read.
TEST(RecordFile, DamagedFilesLoadWhatCanBeReadAndAreNotReplacedBlindly) {
  using Loaded = std::vector<std::pair<int, std::string>>;
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    Loaded loaded;
    bool saves;
  };
  const auto bytes = [](const std::string& content) {
    return [content](const fs::path& file) { WriteAll(file, content); };
  };
  const auto fifo = [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); };
  const std::string aaa = "1,48600,\"aaa\"\r\n", ccc = "3,37800,\"ccc\"\r\n";
  const std::string utf8 = "1,48600,\"ゆうき\"\r\n2,42150,\"みさき\"\r\n";
  const std::vector<Case> cases = {
      {"a FIFO", fifo, {}, false},
      {"a link to a FIFO",
       [&](const fs::path& file) {
         fifo(file.string() + ".fifo");
         fs::create_symlink(file.filename().string() + ".fifo", file);
       },
       {},
       false},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, {}, false},
      {"a bad record in the middle",
       bytes(aaa + "2,42150,\"\x80\"\r\n" + ccc),
       {{1, "aaa"}, {3, "ccc"}},
       true},
      {"an unclosed quote in the middle",
       bytes(aaa + "2,42150,\"bbb\r\n" + ccc),
       {{1, "aaa"}, {3, "ccc"}},
       true},
      {"a blank line and a line of garbage",
       bytes(aaa + "\r\n,,,\"\r\n" + ccc),
       {{1, "aaa"}, {3, "ccc"}},
       true},
      {"UTF-8 with its byte-order mark",
       bytes("\xEF\xBB\xBF" + utf8),
       {{1, "ゆうき"}, {2, "みさき"}},
       true},
      {"UTF-8 without one", bytes(utf8), {{1, "ゆうき"}, {2, "みさき"}}, true},
      {"code page 932 with a line pasted in UTF-8",
       bytes(ToCp932("1,48600,\"ゆうき\"\r\n") + "2,42150,\"みさき\"\r\n"),
       {{1, "ゆうき"}, {2, "みさき"}},
       true},
      {"line ends of a bare CR",
       bytes("1,48600,\"aaa\"\r2,42150,\"bbb\"\r3,37800,\"ccc\""),
       {{1, "aaa"}, {2, "bbb"}, {3, "ccc"}},
       true},
      {"a record cut by the read limit",
       bytes(aaa + "2,42150,\"bbb\"\r\n3,37800,\"" + ToCp932(Times("あ", 34000)) + "\"\r\n" +
             "4,100,\"ddd\"\r\n"),
       {{1, "aaa"}, {2, "bbb"}},
       true},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    const fs::path file = dir.Root() / kScoreFile;
    c.make(file);
    const auto kind = fs::symlink_status(file).type();
    auto done = std::async(std::launch::async, [&] {
      Loaded loaded;
      for (const ScoreRecord& record : LoadScores(file))
        loaded.push_back({record.rank, record.name});
      std::string error;
      const bool saved = SaveScores(file, kTable, &error);
      return std::make_tuple(loaded, saved, error);
    });
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << c.what << ": the load waits on the file";
      // A writer that comes and goes ends the reader's wait.
      const int writer = open(file.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) close(writer);
      done.wait();
      continue;
    }
    const auto [loaded, saved, error] = done.get();
    EXPECT_EQ(loaded, c.loaded) << c.what;
    EXPECT_EQ(saved, c.saves) << c.what << ": " << error;
    if (c.saves) continue;
    EXPECT_NE(error.find(file.string()), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("nothing was saved"), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(fs::symlink_status(file).type(), kind) << c.what << ": it is kept as it was";
  }
}

// A file the game may not read (mode 000 for a player who is not its owner) loads as empty, and
// a save refuses to replace it, saying so: the player's table and names stay in it.
TEST(RecordFile, AFileThatCannotBeReadIsNeverReplaced) {
  testing_support::TempDir dir;
  fs::permissions(dir.Root(), fs::perms::all);  // anyone may save into the folder
  std::string error;
  ASSERT_TRUE(assets::WriteRecords(dir.Root().string(), &error)) << error;
  const fs::path scores = dir.Root() / kScoreFile, names = dir.Root() / kNameFile;
  const std::string scoreBytes = ReadAll(scores), nameBytes = ReadAll(names);
  fs::permissions(scores, fs::perms::none);
  fs::permissions(names, fs::perms::none);
  const int status = AsAnotherUser([&] {
    int failed = 0;
    const auto expect = [&](bool held, const std::string& what) {
      if (!held) {
        std::cerr << what << '\n';
        failed = 1;
      }
    };
    expect(LoadScores(scores).empty(), "the table was read");
    std::string why;
    expect(!SaveScores(scores, kTable, &why), "the table was replaced");
    expect(why.find("cannot read " + scores.string()) != std::string::npos, "said: " + why);
    expect(why.find("nothing was saved") != std::string::npos, "said: " + why);
    expect(!SaveNames(names, {"x"}, 1, &why), "the names were replaced");
    expect(why.find("cannot read " + names.string()) != std::string::npos, "said: " + why);
    return failed;
  });
  EXPECT_EQ(status, 0);
  fs::permissions(scores, fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(names, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadAll(scores), scoreBytes);
  EXPECT_EQ(ReadAll(names), nameBytes);
}

// However long the names, the table and the names a save writes load back whole: each name keeps
// its first characters, up to the same length for every name.
TEST(RecordFile, EveryFileASaveWritesLoadsBackWhole) {
  testing_support::TempDir dir;
  const std::string longName = Times("あ", 34000);
  std::vector<ScoreRecord> table = kTable;
  table[0].name = longName;
  table[9].name = Times("\"", 34000);
  const fs::path scores = dir.Root() / kScoreFile, names = dir.Root() / kNameFile;
  ASSERT_TRUE(SaveScores(scores, table));
  const std::vector<ScoreRecord> loaded = LoadScores(scores);
  ASSERT_EQ(loaded.size(), 10u);
  for (size_t i = 1; i < 9; ++i)
    EXPECT_EQ(loaded[i], kTable[i]);
  EXPECT_FALSE(loaded[0].name.empty());
  EXPECT_EQ(longName.rfind(loaded[0].name, 0), 0u) << "the name's first characters";
  EXPECT_EQ(CharCount(loaded[9].name), CharCount(loaded[0].name));

  ASSERT_TRUE(SaveNames(names, std::vector<std::string>(10, longName), 10));
  const std::vector<NameRecord> loadedNames = LoadNames(names);
  ASSERT_EQ(loadedNames.size(), 10u);
  EXPECT_EQ(loadedNames[9].name, loaded[0].name);
}

// A save removes the temporary files that saves killed midway left beside its file, and nothing
// else.
TEST(RecordFile, ASaveRemovesWhatKilledSavesLeft) {
  testing_support::TempDir dir;
  const fs::path file = dir.Root() / kScoreFile;
  ASSERT_TRUE(SaveScores(file, kTable));
  for (const char* left : {".tokutenn.mbr.Ab12Cd", ".tokutenn.mbr.zzzzzz"})
    WriteAll(dir.Root() / left, "1,5,\"half");
  WriteAll(dir.Root() / ".tokutenn.mbr.notmine", "kept");
  WriteAll(dir.Root() / "notes.txt", "kept");
  ASSERT_TRUE(SaveScores(file, kTable));
  EXPECT_EQ(FolderEntries(dir.Root()),
            (std::vector<std::string>{".tokutenn.mbr.notmine", "notes.txt", kScoreFile}));
}

// Two processes save into one folder at the same moment, round after round, each its own new
// entry and its own renamed children: every save keeps what the other saved.
TEST(RecordFile, TwoProcessesSavingAtOnceKeepBothChanges) {
  testing_support::TempDir dir;
  const fs::path scores = dir.Root() / kScoreFile, names = dir.Root() / kNameFile;
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(SaveScores(scores, kTable));
    ASSERT_TRUE(SaveNames(names, std::vector<std::string>(10, "old"), 10));
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> savers;
    for (int copy = 0; copy < 2; ++copy) {
      const pid_t saver = fork();
      ASSERT_GE(saver, 0) << std::strerror(errno);
      if (saver == 0) {
        close(go[1]);
        char byte = 0;
        if (read(go[0], &byte, 1) != 0) _exit(3);  // both start when the pipe closes
        const std::string who = copy == 0 ? "A" : "B";
        bool ok = SaveNewScore(scores, {0, copy == 0 ? 45000.0f : 30000.0f, who});
        for (int child = 1 + copy * 5; child <= 5 + copy * 5; ++child)
          ok = SaveNameChanges(names, {{child, who + std::to_string(child)}}) && ok;
        _exit(ok ? 0 : 1);
      }
      savers.push_back(saver);
    }
    close(go[0]);
    close(go[1]);
    for (pid_t saver : savers) {
      int status = 0;
      ASSERT_EQ(waitpid(saver, &status, 0), saver);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    const std::vector<ScoreRecord> table = LoadScores(scores);
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[1], (ScoreRecord{2, 45000, "A"})) << "round " << round;
    EXPECT_EQ(table[5], (ScoreRecord{6, 30000, "B"})) << "round " << round;
    EXPECT_EQ(table[9].name, "なつみ") << "round " << round << ": the old eighth is tenth";
    const std::vector<NameRecord> saved = LoadNames(names);
    ASSERT_EQ(saved.size(), 10u);
    for (int child = 1; child <= 10; ++child)
      EXPECT_EQ(saved[static_cast<size_t>(child - 1)].name,
                (child <= 5 ? "A" : "B") + std::to_string(child))
          << "round " << round;
  }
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
