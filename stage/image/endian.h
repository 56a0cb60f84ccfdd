// Little-endian field access for the bitmap and GIF headers, independent of the host's byte order.
#pragma once

#include <cstdint>

namespace zarvel {

// Byte 0 is the low byte: the bytes 0x34 0x12 give 0x1234.
inline uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t Le32(const uint8_t* p) {
  // Each byte is widened to 32 bits before the shift, so byte 3's top bit lands in bit 31 rather
  // than in an int's sign.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t Le64(const uint8_t* p) {
  return static_cast<uint64_t>(Le32(p)) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}

inline int32_t Le32s(const uint8_t* p) {
  // The same 32 bits read as two's complement, so 0xFFFFFFFF is -1.
  return static_cast<int32_t>(Le32(p));
}

inline void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// The inverse of Le32: the low byte is stored first.
inline void PutLe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace zarvel
