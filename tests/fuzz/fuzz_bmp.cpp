// libFuzzer target: the BMP reader on arbitrary bytes, then the image used as the stage uses it.
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zarvel::fuzz::Outcome outcome =
      zarvel::fuzz::ReadAndUse(zarvel::fuzz::Format::kBmp, data, size);
  // An image whose rows are not where and as long as its size says is a reader fault.
  if (outcome.faults != 0) std::abort();
  return 0;
}
