#include "stage/image/image_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace zarvel {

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

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return false;
  bytes.clear();
  uint8_t chunk[65536];
  for (;;) {
    size_t n = std::fread(chunk, 1, sizeof chunk, f.get());
    if (n == 0) break;
    if (bytes.size() + n > maxBytes) return false;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return !std::ferror(f.get());
}

}  // namespace zarvel
