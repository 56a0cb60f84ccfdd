// libFuzzer target: the loaders of the top-10 table and the names on arbitrary bytes, and the
// records they return saved and read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/records_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = kelvane::records::fuzz::CheckRecords(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "record fault: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
