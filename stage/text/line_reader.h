// Lines of a text file, one at a time, for the batch host and the game's scripts.
//
// Only a regular file is opened: a directory, a FIFO, a device or a socket is refused at once,
// without being opened, so a bad file name can neither hang a run nor feed it without end. A
// stream the caller owns (standard input) may be read instead. Every line is checked as it is
// read: at most kMaxLine bytes and UTF-8. A byte-order mark at the start of the input and the CR
// of a CR LF end are dropped. A line that breaks a rule is reported as "line N: <reason>" and
// skipped; reading goes on with the next one. Memory stays bounded whatever the input holds.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace zarvel {

class LineReader {
 public:
  static constexpr size_t kMaxLine = 64 * 1024;

  enum class Status { Line, Bad, End };

  // Reads nothing until Open.
  LineReader() = default;
  // Reads from a stream the caller owns and keeps open, e.g. standard input.
  explicit LineReader(std::istream& in) : m_stream(&in) {}
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens a regular file to read from its start; false with the reason ("it is a directory, not
  // a regular file", or the system's reason) when it cannot be.
  bool Open(const std::string& path, std::string& reason);

  // The next line without its end. Bad with "line N: <reason>" in `error` for a line that is too
  // long, is not UTF-8 or could not be read; End when the input is over.
  Status Next(std::string& line, std::string& error);

  // The number of the line Next returned last, from 1.
  int LineNumber() const { return m_lineNumber; }

 private:
  void Close();
  // The next byte of the input, or -1 at its end or after a read error.
  int NextByte();

  std::istream* m_stream = nullptr;
  int m_fd = -1;
  std::vector<char> m_buffer;
  size_t m_at = 0, m_end = 0;
  bool m_ended = false;
  std::string m_readError;  // why the input ended early; reported once
  int m_lineNumber = 0;
};

}  // namespace zarvel
