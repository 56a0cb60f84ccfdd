// The two record files: the top-10 table (rank, score, holder) and the children's names (number,
// name). Each is a text file of delimited lines ended by CR LF, in code page 932: numbers written
// plainly, text between double quotes, fields separated by a comma without spaces.
//
// Reading never fails as a whole: a loader returns the records it could read, in file order, and
// stops at the end of the file, at the record numbered with the count it was asked for, at the
// first line it cannot read (a missing field, a number out of range, bytes that are not code page
// 932) and on a file it cannot open. It reads at most kMaxFileBytes of a file.
//
// Saving replaces the file atomically (see ReplaceFile): a save that fails leaves the old file.
// A name is written so that it cannot break its line: a double quote becomes the full-width ＂,
// a line break a space, and a character without a code page 932 form a question mark.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace kelvane::records {

inline constexpr int kRecordCount = 10;
// Ten records of any sensible name fit many times over; a larger file is read no further.
inline constexpr size_t kMaxFileBytes = 64 * 1024;

struct ScoreRecord {
  int rank = 0;  // 1..kRecordCount
  float score = 0;
  std::string name;  // UTF-8
  bool operator==(const ScoreRecord&) const = default;
};

struct NameRecord {
  int number = 0;    // 1..kRecordCount
  std::string name;  // UTF-8
  bool operator==(const NameRecord&) const = default;
};

// The records of a file's bytes; `count` ends the names at the record numbered so.
std::vector<ScoreRecord> ParseScores(std::string_view bytes);
std::vector<NameRecord> ParseNames(std::string_view bytes, int count = kRecordCount);

// A name as the file keeps it: a double quote in its full-width form, a line break as a blank.
std::string StoredName(const std::string& name);

// The bytes of a file holding the records, ranked and numbered 1, 2, ... in the order given.
std::string FormatScores(const std::vector<ScoreRecord>& records);
std::string FormatNames(const std::vector<std::string>& names);

std::vector<ScoreRecord> LoadScores(const std::filesystem::path& file);
std::vector<NameRecord> LoadNames(const std::filesystem::path& file, int count = kRecordCount);

// How ReplaceFile writes bytes to its temporary file: the system's write, or a test's stand-in.
using WriteBytes = std::function<ssize_t(int fd, const void* data, size_t size)>;

// Writes `bytes` to a temporary file in the folder of `file`, flushes it to the disk and renames
// it over `file`, so that `file` holds either its old bytes or all the new ones. On failure the
// temporary file is removed, `file` is untouched and `error` (if given) says why.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes,
                 std::string* error = nullptr, const WriteBytes& write = {});

// Saves the table: the records in rank order, written as ranks 1..10.
bool SaveScores(const std::filesystem::path& file, const std::vector<ScoreRecord>& records,
                std::string* error = nullptr);
// Saves ten names: names[0 .. childCount-1] for the children in play, and for the others the
// names the file holds now (an empty name where it holds none), so that a game with fewer
// children loses no name.
bool SaveNames(const std::filesystem::path& file, const std::vector<std::string>& names,
               int childCount, std::string* error = nullptr);

}  // namespace kelvane::records
