// The line reader of batch files and scripts: only regular files, bounded lines, UTF-8 only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "stage/text/line_reader.h"
#include "tests/support/fixtures.h"

using testing_support::TempDir;
using zarvel::LineReader;

namespace {

// Every line read, a bad one as "ERR <error>".
std::vector<std::string> ReadAll(LineReader& reader) {
  std::vector<std::string> all;
  std::string line, error;
  for (;;) {
    switch (reader.Next(line, error)) {
      case LineReader::Status::Line:
        all.push_back(line);
        break;
      case LineReader::Status::Bad:
        all.push_back("ERR " + error);
        break;
      case LineReader::Status::End:
        return all;
    }
  }
}

TEST(LineReader, RefusesWhatIsNotARegularFileWithoutWaitingOnIt) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("folder"));
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Held open here at both ends, so that a reader opening the FIFO would not wait for a writer:
  // a wrong answer fails the test instead of hanging it.
  const int held = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(held, 0);
  const std::pair<std::string, const char*> cases[] = {
      {dir.Path("folder"), "it is a directory, not a regular file"},
      {fifo, "it is a FIFO, not a regular file"},
      {"/dev/zero", "it is a device, not a regular file"},
      {"/dev/null", "it is a device, not a regular file"},
      {dir.Path("missing"), "No such file or directory"},
  };
  for (const auto& [path, expected] : cases) {
    LineReader reader;
    std::string reason;
    EXPECT_FALSE(reader.Open(path, reason)) << path;
    EXPECT_EQ(reason, expected) << path;
  }
  close(held);
}

TEST(LineReader, ReadsLinesAndReportsBadOnesByNumber) {
  const std::string longest(LineReader::kMaxLine, 'x');
  // Appended to rather than summed: GCC 12 warns, wrongly, of a copy out of bounds where a sum
  // of a long temporary string is made.
  std::string farTooLong(3 * LineReader::kMaxLine, 'z');
  farTooLong += "\nafter";
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"an empty file", "", {}},
      {"a last line without its end", "a\n\nb", {"a", "", "b"}},
      {"CR LF ends", "a\r\nb\r\n", {"a", "b"}},
      {"a byte-order mark at the start",
       "\xEF\xBB\xBF"
       "first\nsecond\n",
       {"first", "second"}},
      {"UTF-8 text", "名前 ü 😀\n", {"名前 ü 😀"}},
      {"the longest line, with a CR, and one a byte longer",
       longest + "\r\n" + longest + "y\nafter\n",
       {longest, "ERR line 2: longer than 65536 bytes", "after"}},
      {"a line far too long", farTooLong, {"ERR line 1: longer than 65536 bytes", "after"}},
      {"bytes that are not UTF-8",
       "ok\n"
       "\xFF\n"
       "\xC0\xAF\n"          // an overlong form
       "\xED\xA0\x80\n"      // a surrogate
       "ab\xE3\x81\n"        // a cut-off character
       "\xF4\x90\x80\x80\n"  // above U+10FFFF
       "a\xEF\xBB\xBF\n",    // a byte-order mark later on is a character like any other
       {"ok", "ERR line 2: not UTF-8 text, at byte 1", "ERR line 3: not UTF-8 text, at byte 1",
        "ERR line 4: not UTF-8 text, at byte 1", "ERR line 5: not UTF-8 text, at byte 3",
        "ERR line 6: not UTF-8 text, at byte 1", "a\xEF\xBB\xBF"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.Path("lines.txt");
    std::ofstream(path, std::ios::binary) << c.bytes;
    LineReader file;
    std::string reason;
    ASSERT_TRUE(file.Open(path, reason)) << reason;
    EXPECT_EQ(ReadAll(file), c.lines) << c.what << ", from a file";
    std::istringstream in(c.bytes);
    LineReader stream(in);
    EXPECT_EQ(ReadAll(stream), c.lines) << c.what << ", from a stream";
  }
}

}  // namespace
