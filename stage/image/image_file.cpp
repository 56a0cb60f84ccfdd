#include "stage/image/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace zarvel {

namespace {

constexpr size_t kReadChunk = size_t{1} << 16;

// Closes the file when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  bool Valid() const { return m_fd >= 0; }
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

// read() that goes on when a signal interrupts it; -1 on an error.
ssize_t ReadSome(int fd, uint8_t* dst, size_t n) {
  for (;;) {
    const ssize_t got = ::read(fd, dst, n);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace

size_t ImageFile::Read(void* dst, size_t n) {
  size_t got = n < Remaining() ? n : Remaining();
  if (got > 0) std::memcpy(dst, m_data + m_pos, got);
  m_pos += got;
  return got;
}

bool ImageFile::ReadByte(uint8_t& b) {
  if (m_pos >= m_size) return false;
  b = m_data[m_pos++];
  return true;
}

bool ImageFile::Skip(size_t n) {
  if (n > Remaining()) {
    m_pos = m_size;
    return false;
  }
  m_pos += n;
  return true;
}

namespace {

// A regular file's bytes, up to maxBytes; a longer file is refused when `whole`, else cut there.
bool ReadRegularFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes,
                     bool whole, FileProblem* problem, int* error) {
  const auto fail = [&](FileProblem why, int code = 0) {
    if (problem) *problem = why;
    if (error) *error = code;
    return false;
  };
  // Only a regular file holds a picture, a sound or records: a FIFO would block the reader, a
  // device may never end (/dev/zero) and a directory has no bytes. Anything else is refused
  // before it is opened, so that opening a device does nothing, and again after, since the name
  // may lead elsewhere by then; the open itself never waits.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0)
    return fail(errno == ENOENT ? FileProblem::Missing : FileProblem::Unreadable, errno);
  if (!S_ISREG(info.st_mode)) return fail(FileProblem::NotRegular);
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.Valid()) return fail(FileProblem::Unreadable, errno);
  if (::fstat(fd.Get(), &info) != 0) return fail(FileProblem::Unreadable, errno);
  if (!S_ISREG(info.st_mode)) return fail(FileProblem::NotRegular);
  if (whole && static_cast<uint64_t>(info.st_size) > maxBytes) return fail(FileProblem::TooLarge);
  std::vector<uint8_t> data;
  size_t size = 0;
  try {
    // Room for the size the file has, and one byte more to see whether it has grown since; it is
    // read to its end, or until it holds more than maxBytes.
    data.resize(std::min(static_cast<size_t>(info.st_size), maxBytes) + 1);
    for (;;) {
      if (size == data.size()) {
        if (size > maxBytes) break;
        data.resize(std::min(size + kReadChunk, maxBytes + 1));
      }
      const ssize_t n = ReadSome(fd.Get(), data.data() + size, data.size() - size);
      if (n < 0) return fail(FileProblem::Unreadable, errno);
      if (n == 0) break;
      size += static_cast<size_t>(n);
    }
  } catch (const std::bad_alloc&) {
    return fail(FileProblem::Unreadable, ENOMEM);
  }
  if (size > maxBytes) {
    if (whole) return fail(FileProblem::TooLarge);
    size = maxBytes;
  }
  data.resize(size);
  bytes.swap(data);
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes,
                   FileProblem* problem, int* error) {
  return ReadRegularFile(path, bytes, maxBytes, true, problem, error);
}

bool ReadFileStart(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes,
                   FileProblem* problem, int* error) {
  return ReadRegularFile(path, bytes, maxBytes, false, problem, error);
}

}  // namespace zarvel
