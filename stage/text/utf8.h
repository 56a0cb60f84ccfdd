// Well-formed UTF-8: the check shared by the line reader of batch files and scripts and by the
// game's record files.
#pragma once

#include <cstddef>
#include <string_view>

namespace zarvel {

// The offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), or npos.
size_t FirstNonUtf8(std::string_view text);

}  // namespace zarvel
