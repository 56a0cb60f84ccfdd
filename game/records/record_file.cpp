#include "game/records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

#include "game/records/cp932.h"

namespace kelvane::records {

namespace fs = std::filesystem;

namespace {

// Splits a file's bytes into lines ended by CR LF (a bare LF is taken too); the last line may
// lack its end.
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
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

// The decoded lines, each handed to `read`, until it returns false or the lines run out.
template <class Read>
void EachLine(std::string_view bytes, Read&& read) {
  for (std::string_view line : Lines(bytes.substr(0, kMaxFileBytes))) {
    const std::optional<std::string> text = FromCp932(line);
    if (!text || !read(*text)) return;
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

std::string ReadCapped(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string bytes(kMaxFileBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

void SetError(std::string* error, const std::string& what, const fs::path& file, int code) {
  if (error) *error = what + " " + file.string() + ": " + std::strerror(code);
}

}  // namespace

std::vector<ScoreRecord> ParseScores(std::string_view bytes) {
  std::vector<ScoreRecord> records;
  EachLine(bytes, [&](const std::string& line) {
    FieldReader fields(line);
    const std::optional<int> rank = fields.RecordNumber();
    const std::optional<float> score = rank ? fields.Read<float>() : std::nullopt;
    const std::optional<std::string> name = score ? fields.Text() : std::nullopt;
    if (!name) return false;
    records.push_back({*rank, *score, *name});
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
    if (!name) return false;
    records.push_back({*number, *name});
    return *number != count && static_cast<int>(records.size()) < kRecordCount;
  });
  return records;
}

std::string StoredName(const std::string& name) {
  std::string out;
  for (char c : name) {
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
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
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
  return ReplaceFile(file, FormatScores(records), error);
}

bool SaveNames(const fs::path& file, const std::vector<std::string>& names, int childCount,
               std::string* error) {
  std::vector<std::string> all(kRecordCount);
  for (const NameRecord& stored : LoadNames(file))
    all[static_cast<size_t>(stored.number - 1)] = stored.name;
  for (int i = 0; i < kRecordCount && i < childCount && i < static_cast<int>(names.size()); ++i)
    all[static_cast<size_t>(i)] = names[static_cast<size_t>(i)];
  return ReplaceFile(file, FormatNames(all), error);
}

}  // namespace kelvane::records
