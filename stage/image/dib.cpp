/*
 * Builds, reads, writes and re-indexes CDIB images. Create and the readers get a header block and
 * pixel storage as shared blocks and hand them to Install, which also starts a new cache of opaque
 * spans. LoadFromResource instead points m_bits at resource bytes it does not own. ShareImageOf
 * lets a clone use the same blocks and the same span cache. Code that rewrites pixels in place,
 * such as MapToPalette, calls PixelsChanged so that SpansFor works the spans out again on next
 * use.
 */
#include "stage/image/dib.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include "stage/image/dialogs.h"
#include "stage/image/endian.h"
#include "stage/image/image_file.h"
#include "stage/image/opaque_spans.h"
#include "stage/image/paint_target.h"
#include "stage/image/palette.h"
#include "stage/resources/resources.h"

namespace zarvel {

namespace {

// Row storage of Create: the width rounded up to a multiple of 4, times the bytes per pixel.
int64_t RowBytesFor(int64_t width, int bitsPerPixel) {
  // Adding 3 and clearing the low two bits rounds up: width 5 gives 8, width 8 stays 8. At 24 bits
  // that gives 8 x 3 = 24 bytes a row.
  int64_t w4 = (width + 3) & ~int64_t{3};
  if (bitsPerPixel == 24) return w4 * 3;
  if (bitsPerPixel == 32) return w4 * 4;
  return w4;
}

// The match is anywhere in the lowered path, so a folder named "x.GIF" also selects the GIF
// reader.
bool ContainsGifExtension(const std::string& path) {
  std::string lower(path);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(".gif") != std::string::npos;
}

}  // namespace

CDIB::CDIB() {
  Create(16, 16, 8);
}

CDIB::CDIB(int width, int height) {
  // A refused size, whether negative, too large or out of memory, falls back to the 16 x 16
  // default. The image still gets a header block when memory allows.
  if (!Create(width, height, 8)) Create(16, 16, 8);
}

CDIB::Block CDIB::NewHeaderBlock() {
  // calloc zero-fills the block, so header fields that Create leaves unset, such as pixels per
  // metre, start at 0.
  auto* p = static_cast<uint8_t*>(std::calloc(kHeaderBlockSize, 1));
  if (!p) return nullptr;
  return Block(p, &std::free);
}

CDIB::Block CDIB::NewPixelBlock(size_t n) {
  // A request for 0 bytes becomes 1 byte, so a success is never a null pointer, which callers read
  // as out of memory.
  auto* p = static_cast<uint8_t*>(std::calloc(n ? n : 1, 1));
  if (!p) return nullptr;
  return Block(p, &std::free);
}

// Replacing the blocks releases the old ones unless a clone still holds them. The new span cache
// leaves clones with their own old cache.
void CDIB::Install(Block info, Block bits, size_t bitsSize) {
  m_info = std::move(info);
  m_bitsBlock = std::move(bits);
  m_bits = m_bitsBlock.get();
  m_bitsSize = bitsSize;
  m_ownsBits = true;
  NewSpansCache();
}

void CDIB::NewSpansCache() {
  try {
    m_spans = std::make_shared<OpaqueSpans>();
  } catch (const std::bad_alloc&) {
    m_spans.reset();  // keyed copies then test every byte
  }
}

const OpaqueSpans* CDIB::SpansFor(uint8_t key) const {
  if (!m_spans) return nullptr;
  // The cache is checked before it is built. A failed build returns nullptr, and callers then test
  // each byte instead.
  if (m_spans->BuiltFor(*this, key) || m_spans->Build(*this, key)) return m_spans.get();
  return nullptr;
}

void CDIB::PixelsChanged() {
  if (m_spans) m_spans->Clear();
}

bool CDIB::StorageForRead(size_t n, Block& info, Block& bits) {
  // Reuse needs all four conditions: rows this image owns, exactly n bytes, and no clone holding
  // either block. The reader overwrites them in place.
  if (m_ownsBits && m_bitsSize == n && m_info.use_count() == 1 && m_bitsBlock.use_count() == 1) {
    info = m_info;
    bits = m_bitsBlock;
    return true;
  }
  info = NewHeaderBlock();
  bits = info ? NewPixelBlock(n) : nullptr;
  return bits != nullptr;
}

// The clone does not own the rows, but the shared pointers keep them alive. The span cache is
// shared too, so PixelsChanged on either image clears it for both.
void CDIB::ShareImageOf(const CDIB& other) {
  m_info = other.m_info;
  m_bitsBlock = other.m_bitsBlock;
  m_bits = other.m_bits;
  m_bitsSize = other.m_bitsSize;
  m_ownsBits = false;
  m_spans = other.m_spans;
}

int CDIB::Create(int width, int height, int bitsPerPixel) {
  if (width < 0 || height < 0) return 0;
  // The header records the rounded width: Create(5, 2, 8) records width 8 and makes 8 x 2 = 16
  // bytes of storage.
  int64_t w4 = (int64_t{width} + 3) & ~int64_t{3};
  int64_t rowBytes = RowBytesFor(width, bitsPerPixel);
  int64_t storage = rowBytes * height;
  if (bitsPerPixel == 16) storage = w4 * height * 2;
  // The first check keeps w4 within the signed 32-bit header field. Storage above kMaxPixelBytes
  // is refused before any allocation.
  if (w4 > INT32_MAX || storage > static_cast<int64_t>(kMaxPixelBytes)) return 0;
  Block info = NewHeaderBlock();
  Block bits = info ? NewPixelBlock(static_cast<size_t>(storage)) : nullptr;
  if (!bits) return 0;  // out of memory: the old image stays whole
  uint8_t* h = info.get();
  PutLe32(h + bmi::kSize, kInfoHeaderSize);
  PutLe32(h + bmi::kWidth, static_cast<uint32_t>(w4));
  PutLe32(h + bmi::kHeight, static_cast<uint32_t>(height));
  PutLe16(h + bmi::kPlanes, 1);
  PutLe16(h + bmi::kBitCount, static_cast<uint16_t>(bitsPerPixel));
  PutLe32(h + bmi::kCompression, 0);
  PutLe32(h + bmi::kSizeImage, static_cast<uint32_t>((bitsPerPixel == 24 ? 3 : 1) * w4 * height));
  PutLe32(h + bmi::kClrUsed, 256);
  PutLe32(h + bmi::kClrImportant, 256);
  // Grey ramp: entry i has blue = green = red = i and reserved 0.
  uint8_t* table = h + kInfoHeaderSize;
  for (int i = 0; i < 256; ++i) {
    table[i * 4 + 0] = static_cast<uint8_t>(i);
    table[i * 4 + 1] = static_cast<uint8_t>(i);
    table[i * 4 + 2] = static_cast<uint8_t>(i);
    table[i * 4 + 3] = 0;
  }
  Install(std::move(info), std::move(bits), static_cast<size_t>(storage));
  return 1;
}

int CDIB::GetWidth() const {
  return Le32s(m_info.get() + bmi::kWidth);
}
int CDIB::GetHeight() const {
  return Le32s(m_info.get() + bmi::kHeight);
}
int CDIB::BitsPerPixel() const {
  return Le16(m_info.get() + bmi::kBitCount);
}

int CDIB::RowBytes() const {
  return static_cast<int>(RowBytesFor(GetWidth(), BitsPerPixel()));
}

uint8_t* CDIB::PixelAddress(int x, int y) const {
  int w = GetWidth();
  int h = GetHeight();
  if (x < 0 || y < 0 || x >= w || y >= h) return nullptr;
  int bpp = BitsPerPixel();
  int64_t bytesPerPixel = bpp == 24 ? 3 : bpp == 32 ? 4 : 1;
  // Rows are stored bottom-up, so row y counted from the top is storage row h - y - 1. In a 4 x 3
  // 8-bit image, pixel (1, 0) is at offset 2 x 4 + 1 = 9.
  int64_t offset = int64_t{h - y - 1} * RowBytes() + int64_t{x} * bytesPerPixel;
  if (offset + bytesPerPixel > static_cast<int64_t>(m_bitsSize)) return nullptr;
  return m_bits + offset;
}

int CDIB::NumColors(const uint8_t* header) {
  // A 12-byte core header keeps its bit count at offset 10 and has no used-colour count.
  bool core = Le32(header + bmi::kSize) == 12;
  int bits = core ? Le16(header + 10) : Le16(header + bmi::kBitCount);
  int max = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
  if (!core) {
    uint32_t used = Le32(header + bmi::kClrUsed);
    if (used != 0) {
      // The colour table holds 256 entries; a larger count would run past it.
      uint32_t limit = max > 0 ? static_cast<uint32_t>(max) : 256u;
      // With 8 bits, clrUsed 300 gives 256 and clrUsed 16 gives 16. With 24 bits and clrUsed 0 the
      // result is 0.
      return static_cast<int>(used < limit ? used : limit);
    }
  }
  return max;
}

int CDIB::Load(const std::string& name, UserDialogs* dialogs) {
  std::string path = name;
  if (path.empty()) {
    if (dialogs) path = dialogs->ChooseOpenFile(kImageFileFilter);
    if (path.empty()) return 0;
  }
  // The name given is recorded before the read, whether or not the read succeeds, and it stays
  // empty when the dialog supplied the path.
  m_name = name;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, kMaxFileBytes)) return 0;
  ImageFile file(bytes);
  return ContainsGifExtension(path) ? ReadGIF(file) : Read(file);
}

int CDIB::LoadFromResource(int number) {
  std::span<uint8_t> res = FindResource("DIB", number);
  const size_t start = kFileHeaderSize + kInfoHeaderSize;
  // The resource must hold the 14-byte file header and the 40-byte info header, and it must start
  // with "BM".
  if (res.size() < start || res[0] != 'B' || res[1] != 'M') return 0;
  const uint8_t* header = res.data() + kFileHeaderSize;
  if (Le32(header + bmi::kSize) != kInfoHeaderSize) return 0;
  size_t colorBytes = static_cast<size_t>(NumColors(header)) * 4;
  size_t offset = Le32(res.data() + 10);
  int64_t width = Le32s(header + bmi::kWidth);
  int64_t height = Le32s(header + bmi::kHeight);
  int64_t rows = RowBytesFor(width, Le16(header + bmi::kBitCount)) * height;
  // offset > size is tested before the subtraction, so the subtraction cannot wrap.
  if (width <= 0 || height <= 0 || start + colorBytes > res.size() || offset > res.size() ||
      static_cast<int64_t>(res.size() - offset) < rows)
    return 0;
  Block info = NewHeaderBlock();
  if (!info) return 0;
  // Only the header and the used colours are copied; the rest of the zero-filled table stays 0.
  std::memcpy(info.get(), header, kInfoHeaderSize + colorBytes);
  m_info = std::move(info);
  m_bitsBlock.reset();
  // The pixel rows stay inside the resource; m_bitsBlock is dropped, so nothing frees them.
  m_bits = res.data() + offset;
  m_bitsSize = static_cast<size_t>(rows);
  m_ownsBits = false;
  NewSpansCache();
  return 1;
}

int CDIB::Write(std::FILE* file) const {
  const uint32_t offset = kFileHeaderSize + kHeaderBlockSize;  // pixel rows start at byte 1078
  int64_t rows = int64_t{GetHeight()} * RowBytes();
  // A header that claims more rows than the storage holds is refused, so fwrite never reads past
  // m_bits.
  if (rows < 0 || rows > static_cast<int64_t>(m_bitsSize)) return 0;
  uint8_t fileHeader[kFileHeaderSize] = {'B', 'M'};
  // The size field is the rows plus 1078 header bytes: a 16 x 16 8-bit image gives 256 + 1078 =
  // 1334.
  PutLe32(fileHeader + 2, static_cast<uint32_t>(rows + offset));
  PutLe32(fileHeader + 10, offset);
  if (std::fwrite(fileHeader, 1, sizeof fileHeader, file) != sizeof fileHeader) return 0;
  if (std::fwrite(m_info.get(), 1, kHeaderBlockSize, file) != kHeaderBlockSize) return 0;
  size_t n = static_cast<size_t>(rows);
  if (n > 0 && std::fwrite(m_bits, 1, n, file) != n) return 0;
  // A failed flush counts as a failed write; Save also checks fclose.
  return std::fflush(file) == 0 ? 1 : 0;
}

int CDIB::Save(const std::string& name, UserDialogs* dialogs) const {
  std::string path = name;
  if (path.empty()) {
    if (dialogs) path = dialogs->ChooseSaveFile(kImageFileFilter);
    if (path.empty()) return 0;
  }
  // "w+b" empties an existing file before the write.
  std::FILE* f = std::fopen(path.c_str(), "w+b");
  if (!f) {
    if (dialogs) dialogs->ShowMessage("Failed to open file");
    return 0;
  }
  int result = Write(f);
  if (std::fclose(f) != 0) result = 0;
  if (!result && dialogs) dialogs->ShowMessage("Failed to save file");
  return result;
}

void CDIB::Paint(PaintTarget& target, int x, int y) const {
  target.DrawImage(*this, 0, 0, GetWidth(), GetHeight(), x, y);
}

void CDIB::PaintRect(PaintTarget& target, int x, int y, int w, int h) const {
  // The source corner and the destination corner are the same point, so the part at (x, y) lands
  // at (x, y).
  target.DrawImage(*this, x, y, w, h, x, y);
}

int CDIB::MapToPalette(const Palette* palette) {
  if (!palette || palette->empty()) return 0;
  uint8_t map[256];
  uint8_t* table = ColorTable();
  for (int i = 0; i < 256; ++i)
    map[i] = static_cast<uint8_t>(
        NearestPaletteIndex(*palette, table[i * 4 + 2], table[i * 4 + 1], table[i * 4 + 0]));
  int64_t rows = int64_t{GetHeight()} * RowBytes();
  // Row padding is remapped too, but only bytes within both the header's row total and the
  // storage.
  size_t n = rows < 0 ? 0 : std::min(static_cast<size_t>(rows), m_bitsSize);
  for (size_t i = 0; i < n; ++i)
    m_bits[i] = map[m_bits[i]];
  PixelsChanged();
  // A palette with fewer than 256 entries leaves the later table entries as they were, and the
  // reserved bytes are never touched.
  size_t count = std::min<size_t>(palette->entries.size(), 256);
  for (size_t i = 0; i < count; ++i) {
    table[i * 4 + 0] = palette->entries[i].blue;
    table[i * 4 + 1] = palette->entries[i].green;
    table[i * 4 + 2] = palette->entries[i].red;
  }
  PutLe32(Header() + bmi::kClrUsed, 256);
  return 1;
}

}  // namespace zarvel
