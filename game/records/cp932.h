// Text in code page 932 (Shift-JIS with the Windows extensions, which hold "～" and "＂"), the
// record files' code page, converted to and from the UTF-8 the game keeps its text in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// The code page 932 bytes of UTF-8 text; a character without a form there, or a byte that does
// not start a UTF-8 character, becomes "?".
std::string ToCp932(std::string_view utf8);

// The UTF-8 text of code page 932 bytes, or nothing when they are not valid code page 932.
std::optional<std::string> FromCp932(std::string_view bytes);

// Whether bytes are well-formed UTF-8: no stray or missing continuation byte, no overlong form,
// no surrogate and nothing past U+10FFFF.
bool IsUtf8(std::string_view bytes);

}  // namespace kelvane
