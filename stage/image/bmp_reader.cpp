// The BMP reader: info (40-byte) and core (12-byte) headers, the colour table, the pixel rows as
// stored. Whatever the file's fields say, nothing is read or written outside the file's bytes or
// the image's buffers, and a failure leaves the image as it was.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "stage/image/dib.h"
#include "stage/image/endian.h"
#include "stage/image/image_file.h"

namespace zarvel {

int CDIB::Read(ImageFile& file) {
  const size_t p0 = file.Tell();
  uint8_t fileHeader[kFileHeaderSize];
  if (file.Read(fileHeader, sizeof fileHeader) != sizeof fileHeader) return 0;
  if (Le16(fileHeader) != 0x4D42) return 0;  // "BM"

  uint8_t header[kInfoHeaderSize] = {};
  if (file.Read(header, sizeof header) != sizeof header) return 0;
  const uint32_t headerSize = Le32(header + bmi::kSize);
  bool core = false;
  if (headerSize == 12) {
    uint8_t coreHeader[12];
    file.Seek(p0 + kFileHeaderSize);
    if (file.Read(coreHeader, sizeof coreHeader) != sizeof coreHeader) return 0;
    std::memset(header, 0, sizeof header);
    PutLe32(header + bmi::kSize, kInfoHeaderSize);
    PutLe32(header + bmi::kWidth, Le16(coreHeader + 4));
    PutLe32(header + bmi::kHeight, Le16(coreHeader + 6));
    std::memcpy(header + bmi::kPlanes, coreHeader + 8, 2);
    std::memcpy(header + bmi::kBitCount, coreHeader + 10, 2);
    core = true;
  } else if (headerSize != kInfoHeaderSize) {
    return 0;
  }

  // Only bottom-up images with rows the stage can address: zero, negative (top-down) and absurd
  // sizes are refused.
  const int64_t width = Le32s(header + bmi::kWidth);
  const int64_t height = Le32s(header + bmi::kHeight);
  if (width <= 0 || height <= 0 || width > INT32_MAX - 3) return 0;
  const int bits = Le16(header + bmi::kBitCount);
  const int64_t w4 = (width + 3) & ~int64_t{3};
  const int64_t rowBytes = bits == 24 ? w4 * 3 : bits == 32 ? w4 * 4 : w4;
  // Compared by division: at 24 and 32 bits an absurd row size times the height overflows 64 bits.
  if (rowBytes > static_cast<int64_t>(kMaxPixelBytes) / height) return 0;

  const int colors = NumColors(header);
  const uint32_t fileSize = Le32(fileHeader + 2);
  const uint32_t pixelOffset = Le32(fileHeader + 10);
  if (pixelOffset > fileSize) return 0;
  const size_t dataSize = fileSize - pixelOffset;

  Block info = NewHeaderBlock();
  if (!info) return 0;
  std::memcpy(info.get(), header, kInfoHeaderSize);
  uint8_t* table = info.get() + kInfoHeaderSize;
  for (int i = 0; i < colors; ++i) {
    size_t entry = core ? 3 : 4;
    if (file.Read(table + i * 4, entry) != entry) return 0;
    if (core) table[i * 4 + 3] = 0;
  }

  // The pixel data must be in the file as its header declares. The storage is never smaller than
  // the rows the image addresses; rows the file does not supply stay 0.
  file.Seek(p0 + pixelOffset);
  if (file.Tell() != p0 + pixelOffset || dataSize > file.Remaining()) return 0;
  const size_t storage = std::max(dataSize, static_cast<size_t>(rowBytes * height));
  Block rows = NewPixelBlock(storage);
  if (!rows) return 0;
  if (file.Read(rows.get(), dataSize) != dataSize) return 0;

  Install(std::move(info), std::move(rows), storage);
  return 1;
}

}  // namespace zarvel
