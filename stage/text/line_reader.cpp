/*
 * LineReader hands out one checked line at a time, from either a caller-owned stream or a file
 * descriptor read in 64 KiB chunks. NextByte is the only source of bytes for Next. It marks the
 * input ended at end of file or on a read error, and keeps the error's text until Next reports it
 * once with the line number. Open resets all reading state and drops any stream, so one reader can
 * be reopened on a file.
 */
#include "stage/text/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "stage/text/utf8.h"

namespace zarvel {

namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A line keeps room for a byte-order mark and a CR beyond the longest line, so that both can be
// dropped before its length is judged; bytes past that are counted out, not kept.
constexpr size_t kKept = LineReader::kMaxLine + kByteOrderMark.size() + 1;

std::string SystemReason(int error) {
  return std::error_code(error, std::generic_category()).message();
}

std::string NotRegular(mode_t mode) {
  const char* what = S_ISDIR(mode)                    ? "a directory"
                     : S_ISFIFO(mode)                 ? "a FIFO"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                 ? "a socket"
                                                      : "something else";
  return std::string("it is ") + what + ", not a regular file";
}

}  // namespace

LineReader::~LineReader() {
  Close();
}

void LineReader::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

bool LineReader::Open(const std::string& path, std::string& reason) {
  Close();
  m_stream = nullptr;
  m_at = m_end = 0;
  m_ended = false;
  m_readError.clear();
  m_lineNumber = 0;
  // Looked at before opening: opening a FIFO waits for a writer, and opening a device may do
  // something.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    reason = SystemReason(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = NotRegular(info.st_mode);
    return false;
  }
  // O_NONBLOCK keeps the open itself from waiting if the name now names a FIFO; O_CLOEXEC keeps
  // the descriptor out of child processes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    reason = SystemReason(errno);
    return false;
  }
  // The name may have been given to something else in between: what was opened counts.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = NotRegular(info.st_mode);
    ::close(fd);
    return false;
  }
  m_fd = fd;
  m_buffer.resize(kBufferSize);
  return true;
}

int LineReader::NextByte() {
  // Bytes are widened through unsigned char, so 0xFF reads as 255 and -1 means only the end.
  if (m_at < m_end) return static_cast<unsigned char>(m_buffer[m_at++]);
  if (m_ended) return -1;
  if (m_stream) {
    const std::istream::int_type c = m_stream->get();
    if (c != std::istream::traits_type::eof()) return c;
    m_ended = true;
    if (m_stream->bad()) m_readError = "the input cannot be read further";
    return -1;
  }
  if (m_fd < 0) {
    m_ended = true;
    return -1;
  }
  ssize_t count = 0;
  do {
    count = ::read(m_fd, m_buffer.data(), m_buffer.size());
  } while (count < 0 && errno == EINTR);
  if (count <= 0) {
    m_ended = true;
    if (count < 0) m_readError = "the file cannot be read further: " + SystemReason(errno);
    return -1;
  }
  m_at = 0;
  m_end = static_cast<size_t>(count);
  return static_cast<unsigned char>(m_buffer[m_at++]);
}

LineReader::Status LineReader::Next(std::string& line, std::string& error) {
  line.clear();
  int c = NextByte();
  // When the input ended on an error, this call still counts a line so that the error carries its
  // number; it then clears the error, and the call after it returns End.
  if (c < 0 && m_readError.empty()) return Status::End;
  ++m_lineNumber;
  const std::string where = "line " + std::to_string(m_lineNumber) + ": ";
  bool tooLong = false;
  for (; c >= 0 && c != '\n'; c = NextByte()) {
    // Bytes past kKept are read and dropped, so the next line starts after this one's newline and
    // memory stays bounded.
    if (line.size() < kKept)
      line.push_back(static_cast<char>(c));
    else
      tooLong = true;
  }
  if (c < 0 && !m_readError.empty()) {
    error = where + m_readError;
    m_readError.clear();
    return Status::Bad;
  }
  if (m_lineNumber == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // The length is judged after the mark and the CR are removed: a line of exactly kMaxLine bytes
  // ending in CR LF passes.
  if (tooLong || line.size() > kMaxLine) {
    error = where + "longer than " + std::to_string(kMaxLine) + " bytes";
    return Status::Bad;
  }
  if (const size_t at = FirstNonUtf8(line); at != std::string_view::npos) {
    // The position is 1-based within the line as returned, after the mark and the CR are removed.
    error = where + "not UTF-8 text, at byte " + std::to_string(at + 1);
    return Status::Bad;
  }
  return Status::Line;
}

}  // namespace zarvel
