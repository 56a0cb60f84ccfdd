// Text of the window's controls is UTF-8; carets, selections and lengths count characters.
#pragma once

#include <cstddef>
#include <string>

namespace kelvane {

// The bytes of the UTF-8 character that starts at byte `at`.
inline size_t Utf8Length(const std::string& text, size_t at) {
  size_t length = 1;
  while (at + length < text.size() &&
         (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

// The byte offset `count` characters on from byte `from`, or the end of the text.
inline size_t Utf8Advance(const std::string& text, size_t from, int count) {
  size_t at = from;
  for (int n = 0; n < count && at < text.size(); ++n)
    at += Utf8Length(text, at);
  return at;
}

// The byte offset of character `index`, or the end of the text.
inline size_t Utf8Offset(const std::string& text, int index) {
  return Utf8Advance(text, 0, index);
}

// The characters of `text` from character `start` on (counted from 1), at most `count` of them
// (all when negative); empty when the text is shorter.
inline std::string Mid(const std::string& text, int start, int count = -1) {
  const size_t from = Utf8Offset(text, start - 1);
  const size_t to = count < 0 ? text.size() : Utf8Advance(text, from, count);
  return text.substr(from, to - from);
}

// The number of characters.
inline int CharCount(const std::string& text) {
  int count = 0;
  for (size_t at = 0; at < text.size(); at += Utf8Length(text, at))
    ++count;
  return count;
}

}  // namespace kelvane
