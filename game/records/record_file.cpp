#include "game/records/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "game/core/text.h"
#include "game/records/cp932.h"
#include "stage/image/image_file.h"

namespace kelvane::records {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Splits a file's bytes into lines ended by CR LF, a bare LF or a bare CR; the last line may lack
// its end. Neither byte can stand inside a code page 932 character.
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const size_t end = bytes.find_first_of("\r\n");
    lines.push_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    bytes.remove_prefix(end + (crLf ? 2 : 1));
  }
  return lines;
}

// Reads the fields of one decoded line, front to back.
class FieldReader {
 public:
  explicit FieldReader(std::string_view line) : m_rest(line) {}

  // A number up to the next comma, of the type asked for.
  template <class Number>
  std::optional<Number> Read() {
    const std::string_view field = Field();
    Number value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || ec != std::errc() || end != field.data() + field.size() ||
        !std::isfinite(value))
      return std::nullopt;
    return value;
  }

  // A rank or child number, 1..kRecordCount.
  std::optional<int> RecordNumber() {
    const std::optional<double> value = Read<double>();
    if (!value || *value != std::floor(*value) || *value < 1 || *value > kRecordCount)
      return std::nullopt;
    return static_cast<int>(*value);
  }

  // Text between double quotes, or, without them, up to the next comma.
  std::optional<std::string> Text() {
    if (m_ended) return std::nullopt;
    if (!m_rest.empty() && m_rest.front() == '"') {
      const size_t close = m_rest.find('"', 1);
      if (close == std::string_view::npos) return std::nullopt;
      std::string text(m_rest.substr(1, close - 1));
      m_rest.remove_prefix(close + 1);
      const size_t comma = m_rest.find(',');
      m_ended = comma == std::string_view::npos;
      m_rest.remove_prefix(m_ended ? m_rest.size() : comma + 1);
      return text;
    }
    return std::string(Field());
  }

 private:
  std::string_view Field() {
    if (m_ended) return {};
    const size_t comma = m_rest.find(',');
    const std::string_view field = m_rest.substr(0, comma);
    m_ended = comma == std::string_view::npos;
    m_rest.remove_prefix(m_ended ? m_rest.size() : comma + 1);
    return field;
  }

  std::string_view m_rest;
  bool m_ended = false;
};

// The text of one line: UTF-8 when it is UTF-8 throughout, else code page 932. A file written in
// UTF-8, or a line of it pasted into a code page 932 file, is read so; many UTF-8 lines would
// also read as code page 932, as other text, while a code page 932 name is UTF-8 only by rare
// chance (its first Japanese byte is hardly ever one that can start a UTF-8 character).
std::optional<std::string> Decoded(std::string_view line) {
  if (IsUtf8(line)) return std::string(line);
  return FromCp932(line);
}

// The decoded lines, each handed to `read`, until it returns false or the lines run out; a line
// that cannot be decoded is passed over, and so is the UTF-8 byte-order mark.
template <class Read>
void EachLine(std::string_view bytes, Read&& read) {
  bytes = bytes.substr(0, kMaxFileBytes);
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  for (std::string_view line : Lines(bytes)) {
    const std::optional<std::string> text = Decoded(line);
    if (text && !read(*text)) return;
  }
}

// A name as it can stand between double quotes on one line of the file.
std::string Quoted(const std::string& name) {
  return "\"" + StoredName(name) + "\"";
}

// A score as a plain number: a whole one without a decimal point.
std::string Plain(float score) {
  char buffer[64];
  std::to_chars_result result;
  if (score == std::trunc(score) && std::fabs(score) < 1e15f)
    result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(score));
  else
    result = std::to_chars(buffer, buffer + sizeof buffer, score);
  return std::string(buffer, result.ptr);
}

void SetError(std::string* error, const std::string& what, const fs::path& file, int code) {
  if (error) *error = what + " " + file.string() + ": " + std::strerror(code);
}

std::string ReadCapped(const fs::path& file) {
  std::string bytes;
  if (!ReadRecordFile(file, bytes)) return {};
  return bytes;
}

// The folder of a record file.
fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// An advisory lock on a record folder, held for a save and let go with its scope. Copies of the
// game take it before they read a record file for a save and keep it until the new file is in
// place. A copy that holds it longer than a save takes is waited for a while, then not.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder) {
    m_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
      m_code = errno;
      return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > giveUp) {
        m_code = errno;
        close(m_fd);
        m_fd = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~FolderLock() {
    if (m_fd >= 0) close(m_fd);  // closing lets the lock go
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return m_fd >= 0; }
  int Code() const { return m_code; }

 private:
  int m_fd = -1;
  int m_code = 0;
};

// Removes the temporary files ReplaceFile makes for `file` (".name.XXXXXX") that are still in
// its folder. Under the folder lock no save of ours is under way, so they are left by one that
// was killed.
void RemoveLeftTemporaries(const fs::path& file) {
  const std::string prefix = "." + file.filename().string() + ".";
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && it->is_regular_file(ec)) {
      std::error_code removeEc;
      fs::remove(it->path(), removeEc);
    }
  }
}

// A save under the folder's lock: the file's bytes as they are now are handed to `change`, which
// returns the bytes to write in their place.
template <class Change>
bool SaveLocked(const fs::path& file, std::string* error, Change&& change) {
  const FolderLock lock(FolderOf(file));
  if (!lock.Held()) {
    SetError(error, "cannot lock the record folder", FolderOf(file), lock.Code());
    return false;
  }
  RemoveLeftTemporaries(file);
  std::string bytes, why;
  if (!ReadRecordFile(file, bytes, &why)) {
    if (error) *error = why + "; the file is kept as it is and nothing was saved";
    return false;
  }
  return ReplaceFile(file, change(bytes), error);
}

}  // namespace

bool ReadRecordFile(const fs::path& file, std::string& bytes, std::string* error) {
  bytes.clear();
  std::vector<uint8_t> data;
  zarvel::FileProblem problem = zarvel::FileProblem::None;
  int code = 0;
  if (zarvel::ReadFileStart(file.string(), data, kMaxFileBytes, &problem, &code)) {
    bytes.assign(data.begin(), data.end());
    return true;
  }
  if (problem == zarvel::FileProblem::Missing) return true;
  if (error)
    *error = "cannot read " + file.string() + ": " +
             (problem == zarvel::FileProblem::NotRegular ? "it is not a regular file"
                                                         : std::strerror(code));
  return false;
}

std::vector<ScoreRecord> ParseScores(std::string_view bytes) {
  std::vector<ScoreRecord> records;
  EachLine(bytes, [&](const std::string& line) {
    FieldReader fields(line);
    const std::optional<int> rank = fields.RecordNumber();
    const std::optional<float> score = rank ? fields.Read<float>() : std::nullopt;
    const std::optional<std::string> name = score ? fields.Text() : std::nullopt;
    if (name) records.push_back({*rank, *score, *name});
    return static_cast<int>(records.size()) < kRecordCount;
  });
  return records;
}

std::vector<NameRecord> ParseNames(std::string_view bytes, int count) {
  std::vector<NameRecord> records;
  if (count < 1) return records;
  EachLine(bytes, [&](const std::string& line) {
    FieldReader fields(line);
    const std::optional<int> number = fields.RecordNumber();
    const std::optional<std::string> name = number ? fields.Text() : std::nullopt;
    if (!name) return true;
    records.push_back({*number, *name});
    return *number != count && static_cast<int>(records.size()) < kRecordCount;
  });
  return records;
}

std::string StoredName(const std::string& name) {
  std::string out;
  for (char c : Mid(name, 1, kMaxNameLength)) {
    if (c == '"')
      out += "＂";
    else if (c == '\r' || c == '\n')
      out += ' ';
    else
      out += c;
  }
  return out;
}

std::string FormatScores(const std::vector<ScoreRecord>& records) {
  std::string text;
  for (size_t i = 0; i < records.size(); ++i)
    text += std::to_string(i + 1) + "," + Plain(records[i].score) + "," + Quoted(records[i].name) +
            "\r\n";
  return ToCp932(text);
}

std::string FormatNames(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i)
    text += std::to_string(i + 1) + "," + Quoted(names[i]) + "\r\n";
  return ToCp932(text);
}

std::vector<ScoreRecord> LoadScores(const fs::path& file) {
  return ParseScores(ReadCapped(file));
}

std::vector<NameRecord> LoadNames(const fs::path& file, int count) {
  return ParseNames(ReadCapped(file), count);
}

bool ReplaceFile(const fs::path& file, std::string_view bytes, std::string* error,
                 const WriteBytes& write) {
  const fs::path folder = FolderOf(file);
  std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    SetError(error, "cannot create a file in", folder, errno);
    return false;
  }
  // Plain data, readable by all as the delivered files are; mkstemp makes it private.
  fchmod(fd, 0644);
  auto fail = [&](const char* what) {
    const int code = errno;
    close(fd);
    unlink(temporary.c_str());
    SetError(error, what, temporary, code);
    return false;
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write ? write(fd, bytes.data() + done, bytes.size() - done)
                            : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return fail("cannot write");
    }
    done += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) return fail("cannot flush");
  if (close(fd) != 0) {
    const int code = errno;
    unlink(temporary.c_str());
    SetError(error, "cannot write", temporary, code);
    return false;
  }
  if (rename(temporary.c_str(), file.c_str()) != 0) {
    const int code = errno;
    unlink(temporary.c_str());
    SetError(error, "cannot replace", file, code);
    return false;
  }
  // The rename itself reaches the disk with the folder's entry.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

bool SaveScores(const fs::path& file, const std::vector<ScoreRecord>& records, std::string* error) {
  return SaveLocked(file, error, [&](const std::string&) { return FormatScores(records); });
}

bool SaveNewScore(const fs::path& file, const ScoreRecord& entry, std::string* error) {
  return SaveLocked(file, error, [&](const std::string& bytes) {
    std::vector<ScoreRecord> table(kRecordCount);
    for (const ScoreRecord& stored : ParseScores(bytes))
      table[static_cast<size_t>(stored.rank - 1)] = stored;
    const auto place = std::find_if(table.begin(), table.end(), [&](const ScoreRecord& record) {
      return record.score < entry.score;
    });
    if (place != table.end()) {
      table.insert(place, entry);
      table.pop_back();
    }
    return FormatScores(table);
  });
}

bool SaveNameChanges(const fs::path& file, const std::vector<NameChange>& changes,
                     std::string* error) {
  return SaveLocked(file, error, [&](const std::string& bytes) {
    std::vector<std::string> all(kRecordCount);
    for (const NameRecord& stored : ParseNames(bytes))
      all[static_cast<size_t>(stored.number - 1)] = stored.name;
    for (const NameChange& change : changes)
      if (change.number >= 1 && change.number <= kRecordCount)
        all[static_cast<size_t>(change.number - 1)] = change.name;
    return FormatNames(all);
  });
}

bool SaveNames(const fs::path& file, const std::vector<std::string>& names, int childCount,
               std::string* error) {
  std::vector<NameChange> changes;
  for (int i = 0; i < kRecordCount && i < childCount && i < static_cast<int>(names.size()); ++i)
    changes.push_back({i + 1, names[static_cast<size_t>(i)]});
  return SaveNameChanges(file, changes, error);
}

}  // namespace kelvane::records
