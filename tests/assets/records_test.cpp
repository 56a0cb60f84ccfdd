// The record files delivered with the game: ten records each, delimited lines ended by CR LF,
// names in code page 932.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "assets/generator/records.h"
#include "tests/support/fixtures.h"

using namespace kelvane::assets;

namespace {

// Reads the file in binary mode so the CR LF bytes reach the split unchanged. Any bytes after the
// last CR LF are dropped from the result and flagged below. An empty file gives no lines and
// passes.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  size_t start = 0;
  // Each pass takes the text up to the next CR LF, then moves start past those two bytes.
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  // start reaches the end only if the file's last bytes are a CR LF.
  EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
  return lines;
}

TEST(Records, TenRanksAndTenNamesInDelimitedLines) {
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteRecords(dir.Root().string(), &error)) << error;
  const auto scores = Lines(dir.Path("tokutenn.mbr"));
  const auto names = Lines(dir.Path("names.mbr"));
  ASSERT_EQ(scores.size(), 10u);
  ASSERT_EQ(names.size(), 10u);
  const std::regex score(R"re(^(\d+),(\d+),"([^"]+)"$)re");
  const std::regex name(R"re(^(\d+),"([^"]+)"$)re");
  // Starts at 1 << 40, so the first score only has to be at most that. Each later score must be at
  // most the one ranked above it.
  long previous = 1L << 40;
  for (int i = 0; i < 10; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(scores[i], m, score)) << scores[i];
    EXPECT_EQ(std::stoi(m[1]), i + 1);
    EXPECT_LE(std::stol(m[2]), previous) << "ranked from the best down";
    previous = std::stol(m[2]);
    ASSERT_TRUE(std::regex_match(names[i], m, name)) << names[i];
    EXPECT_EQ(std::stoi(m[1]), i + 1);
    // Japanese names in code page 932: two-byte characters, lead bytes 0x81..0x9F or 0xE0..0xFC.
    const std::string text = m[2];
    // An odd length would leave a lone byte. Only each pair's lead byte is checked, not its trail
    // byte.
    ASSERT_EQ(text.size() % 2, 0u);
    for (size_t k = 0; k < text.size(); k += 2) {
      const auto lead = static_cast<uint8_t>(text[k]);
      EXPECT_TRUE((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) << names[i];
    }
  }
}

// The literals are UTF-8. "あ" becomes the pair 0x82 0xA0, ASCII passes through unchanged, and a
// character with no code page 932 code makes the call return false.
TEST(Records, CodePage932Conversion) {
  std::string out;
  ASSERT_TRUE(ToCp932("あ", out));
  EXPECT_EQ(out, "\x82\xA0");
  ASSERT_TRUE(ToCp932("ABC", out));
  EXPECT_EQ(out, "ABC");
  EXPECT_FALSE(ToCp932("\xF0\x9F\x98\x80", out)) << "an emoji has no code there";
}

}  // namespace
