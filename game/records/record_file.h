// The two record files: the top-10 table (rank, score, holder) and the children's names (number,
// name). Each is a text file of delimited lines ended by CR LF, in code page 932: numbers written
// plainly, text between double quotes, fields separated by a comma without spaces.
//
// Reading never fails as a whole: a loader returns the records it could read, in file order, and
// stops at the end of the file or at the record numbered with the count it was asked for. A line
// it cannot read (a missing field, a number out of range, an unclosed quote, bytes of neither
// code page) is passed over and the lines after it are read. Lines may also end in a bare LF or
// a bare CR, and a file written in UTF-8 (with or without its byte-order mark) is read as such.
// It reads at most kMaxFileBytes of a file, and only a regular file: a FIFO, a device or a folder
// in the file's place reads as a file that cannot be read, without waiting on it.
//
// Saving replaces the file atomically (see ReplaceFile): a save that fails leaves the old file.
// A save holds an advisory lock on the folder, reads the file again under it and applies its
// change to what it finds, so that copies of the game saving into one folder keep each other's
// records; it removes temporary files that a killed save left. A file that exists but cannot be
// read is never replaced: the save is refused and says so.
// A name is written so that it cannot break its line: a double quote becomes the full-width ＂,
// a line break a space, and a character without a code page 932 form a question mark; and it is
// cut to kMaxNameLength characters, so that every table a save writes loads back whole.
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
// The most characters a name holds: the lists take no more, and a save writes no more. Ten
// records of such names, two bytes a character, stay far below kMaxFileBytes.
inline constexpr int kMaxNameLength = 32;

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

// A name as the file keeps it: a double quote in its full-width form, a line break as a blank,
// at most kMaxNameLength characters.
std::string StoredName(const std::string& name);

// The bytes of a file holding the records, ranked and numbered 1, 2, ... in the order given.
std::string FormatScores(const std::vector<ScoreRecord>& records);
std::string FormatNames(const std::vector<std::string>& names);

std::vector<ScoreRecord> LoadScores(const std::filesystem::path& file);
std::vector<NameRecord> LoadNames(const std::filesystem::path& file, int count = kRecordCount);

// Reads at most kMaxFileBytes of a regular file, without waiting on anything else. A missing file
// reads as empty; false, with `error` (if given) naming the file and the reason, when there is a
// file that cannot be read.
bool ReadRecordFile(const std::filesystem::path& file, std::string& bytes,
                    std::string* error = nullptr);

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
// Puts a new entry into the table the file holds now: at the first place whose score is below
// the entry's (so a score equal to one there ranks below it), the places after it moving down
// one and the tenth leaving; a place the file lacks counts as an empty one with no points. An
// entry that ranks below all ten leaves the table as it is.
bool SaveNewScore(const std::filesystem::path& file, const ScoreRecord& entry,
                  std::string* error = nullptr);

struct NameChange {
  int number = 0;  // 1..kRecordCount
  std::string name;
};
// Saves ten names: those the changes give, and for the others the names the file holds now (an
// empty name where it holds none).
bool SaveNameChanges(const std::filesystem::path& file, const std::vector<NameChange>& changes,
                     std::string* error = nullptr);
// Saves names[0 .. childCount-1] for the children in play, and for the others the names the file
// holds now, so that a game with fewer children loses no name.
bool SaveNames(const std::filesystem::path& file, const std::vector<std::string>& names,
               int childCount, std::string* error = nullptr);

}  // namespace kelvane::records
