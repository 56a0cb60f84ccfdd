/*
 * FirstNonUtf8 walks the text one encoded character at a time, choosing the continuation count and
 * the first continuation's range from the lead byte.
 */
#include "stage/text/utf8.h"

namespace zarvel {

size_t FirstNonUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t follow = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and above exceed U+10FFFF, so they
    // fall to the else.
    if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      follow = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      follow = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    for (size_t k = 1; k <= follow; ++k) {
      // A sequence cut short by the end of the text is reported at its lead byte.
      if (i + k >= text.size()) return i;
      const auto b = static_cast<unsigned char>(text[i + k]);
      if (k == 1 ? b < low || b > high : b < 0x80 || b > 0xBF) return i;
    }
    i += follow + 1;
  }
  return std::string_view::npos;
}

}  // namespace zarvel
