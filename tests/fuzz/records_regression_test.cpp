// The record files kept from fuzzing, read again the way the fuzz target reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/records_exercise.h"

namespace kelvane::records::fuzz {
namespace {

namespace fs = std::filesystem;

TEST(RecordCorpus, EveryKeptFileLoadsAndSavesSoundly) {
  const fs::path folder = fs::path(FUZZ_CORPUS_DIR) / "corpus" / "records";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(CheckRecords(bytes), "") << file.filename().string();
  }
}

}  // namespace
}  // namespace kelvane::records::fuzz
