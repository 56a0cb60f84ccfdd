// An image file held in memory: the readers see a byte sequence with a read position, the way
// they would see an open file, but every read is checked against the real end of the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zarvel {

class ImageFile {
 public:
  ImageFile(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  explicit ImageFile(const std::vector<uint8_t>& bytes) : ImageFile(bytes.data(), bytes.size()) {}

  // Copies up to n bytes to dst and returns how many there were.
  size_t Read(void* dst, size_t n);
  bool ReadByte(uint8_t& b);
  // Moves the read position forward by n bytes, at most to the end; false when it got there early.
  bool Skip(size_t n);
  // Moves the read position to pos, at most to the end.
  void Seek(size_t pos) { m_pos = pos < m_size ? pos : m_size; }
  size_t Tell() const { return m_pos; }
  // The bytes from the read position on, Remaining() of them, for a reader that reads them where
  // they are and then skips what it used.
  const uint8_t* Unread() const { return m_data + m_pos; }
  size_t Size() const { return m_size; }
  size_t Remaining() const { return m_size - m_pos; }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

// Why a whole file could not be read.
enum class FileProblem { None, Missing, NotRegular, TooLarge, Unreadable };

// Reads a whole regular file into bytes. Fails, leaving bytes as they were, on a missing or
// unreadable file, on anything that is not a regular file (a directory, a FIFO, a device), and on
// a file larger than maxBytes, which is checked before anything is read. Never blocks. On failure
// `problem`, when given, says why, and `error` holds the system's error number of an unreadable
// file.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes,
                   FileProblem* problem = nullptr, int* error = nullptr);
// The same, but a file larger than maxBytes is read up to maxBytes, not refused.
bool ReadFileStart(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes,
                   FileProblem* problem = nullptr, int* error = nullptr);

}  // namespace zarvel
