// The screen colours of an 8-bit image's colour table (256 entries of blue, green, red, reserved)
// as 32-bit 0xffRRGGBB words, the pixel layout of a 32-bit RGB QImage. The table is rebuilt only
// when the colours differ from those it was built from, so a painter can ask for it for every
// rectangle it draws and pays for the conversion once per palette change.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace zarvel {

class ColorLookup {
 public:
  static constexpr size_t kTableBytes = 256 * 4;

  // The 256 words for a colour table of kTableBytes.
  const uint32_t* For(const uint8_t* table) {
    if (!m_built || std::memcmp(table, m_table.data(), kTableBytes) != 0) {
      std::memcpy(m_table.data(), table, kTableBytes);
      for (size_t i = 0; i < m_words.size(); ++i)
        m_words[i] = 0xff000000u | uint32_t{table[i * 4 + 2]} << 16 |
                     uint32_t{table[i * 4 + 1]} << 8 | table[i * 4];
      m_built = true;
    }
    return m_words.data();
  }

 private:
  std::array<uint8_t, kTableBytes> m_table{};
  std::array<uint32_t, 256> m_words{};
  bool m_built = false;
};

}  // namespace zarvel
