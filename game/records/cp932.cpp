#include "game/records/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <vector>

#include "game/core/text.h"
#include "stage/text/utf8.h"

namespace kelvane {

namespace {

// An iconv descriptor closed with its scope.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (Ok()) iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of `in` as it can, appending to `out`; returns false at a character it
  // cannot convert or an incomplete one, with `in` left at it.
  bool Convert(std::string_view& in, std::string& out) {
    // Four output bytes per input byte cover every conversion between these two code pages.
    std::vector<char> buffer(in.size() * 4 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    const size_t result = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer.data(), buffer.size() - dstLeft);
    in.remove_prefix(in.size() - srcLeft);
    if (result == static_cast<size_t>(-1)) return false;
    // Ends any shift state; code page 932 has none, but the call is cheap.
    dst = buffer.data();
    dstLeft = buffer.size();
    iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer.data(), buffer.size() - dstLeft);
    return true;
  }

 private:
  iconv_t m_cd;
};

}  // namespace

std::string ToCp932(std::string_view utf8) {
  std::string out;
  Converter converter("CP932", "UTF-8");
  if (!converter.Ok()) return out;
  while (!converter.Convert(utf8, out)) {
    out += '?';
    const std::string rest(utf8);
    utf8.remove_prefix(std::min(utf8.size(), Utf8Length(rest, 0)));
  }
  return out;
}

std::optional<std::string> FromCp932(std::string_view bytes) {
  std::string out;
  Converter converter("UTF-8", "CP932");
  if (!converter.Ok() || !converter.Convert(bytes, out)) return std::nullopt;
  return out;
}

bool IsUtf8(std::string_view bytes) {
  return zarvel::FirstNonUtf8(bytes) == std::string_view::npos;
}

}  // namespace kelvane
