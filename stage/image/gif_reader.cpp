// The GIF reader and its LZW decoder. Every image of the file is loaded in turn at its own size, so
// the last one stays; extensions are skipped. Whatever the file says, the decoder reads only the
// file's bytes and writes only the image's rows.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "stage/image/dib.h"
#include "stage/image/endian.h"
#include "stage/image/image_file.h"

namespace zarvel {

namespace {

constexpr uint8_t kImageDescriptor = 0x2C;
constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kInterlacedFlag = 0x40;
constexpr uint8_t kColorTableFlag = 0x80;
constexpr int kMaxCodes = 4096;

size_t ColorTableBytes(uint8_t packed) {
  return size_t{3} << ((packed & 7) + 1);
}

// The data sub-blocks of one image, joined, with where each ends in the joined data and in the
// file, so that the reader can go on after the sub-block the decoder stopped in.
struct SubBlockData {
  std::vector<uint8_t> bytes;
  std::vector<size_t> dataEnds;  // end of each sub-block in bytes
  std::vector<size_t> fileEnds;  // file position after each sub-block

  void Gather(ImageFile& file) {
    for (;;) {
      uint8_t n;
      if (!file.ReadByte(n)) return;
      if (n == 0) return;
      size_t at = bytes.size();
      bytes.resize(at + n);
      size_t got = file.Read(bytes.data() + at, n);
      bytes.resize(at + got);
      dataEnds.push_back(bytes.size());
      fileEnds.push_back(file.Tell());
      if (got < n) return;  // the file ends inside the sub-block
    }
  }

  // Zero bytes after the data, so that a code can be read as one unaligned window.
  static constexpr size_t kPadding = 3;
  void Pad() { bytes.resize(bytes.size() + kPadding); }
  size_t DataBits() const { return (bytes.size() - kPadding) * 8; }

  // File position after the sub-block that holds data byte i.
  size_t FileEndOf(size_t i) const {
    auto it = std::upper_bound(dataEnds.begin(), dataEnds.end(), i);
    return it == dataEnds.end() ? fileEnds.back() : fileEnds[it - dataEnds.begin()];
  }
};

// Codes read least significant bit first from the joined sub-block data.
class CodeReader {
 public:
  // data is padded with 3 bytes beyond its bits.
  CodeReader(const uint8_t* data, size_t bits) : m_data(data), m_bits(bits) {}
  bool Next(int size, int& code) {
    if (m_pos + size > m_bits) return false;
    const uint8_t* p = m_data + (m_pos >> 3);
    uint32_t window = p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
    code = static_cast<int>((window >> (m_pos & 7)) & ((1u << size) - 1));
    m_pos += size;
    return true;
  }
  // The data byte that held the last bit read.
  size_t LastByte() const { return m_pos == 0 ? 0 : (m_pos - 1) >> 3; }

 private:
  const uint8_t* m_data;
  size_t m_bits;
  size_t m_pos = 0;
};

// The image rows in the order the decoded rows fill them: top to bottom, or the four passes of an
// interlaced image (every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1).
// A pass that has no rows in a short image is passed over.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(height);
  if (!interlaced) {
    for (int r = 0; r < height; ++r)
      order.push_back(r);
    return order;
  }
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int r = kStart[pass]; r < height; r += kStep[pass])
      order.push_back(r);
  return order;
}

}  // namespace

int CDIB::ReadGIF(ImageFile& file) {
  uint8_t screen[13];
  if (file.Read(screen, sizeof screen) != sizeof screen) return 0;
  if (std::memcmp(screen, "GIF", 3) != 0) return 0;
  // Colours for up to 256 entries; entries a file's table does not give stay black.
  uint8_t global[768] = {};
  if (screen[10] & kColorTableFlag) {
    size_t n = ColorTableBytes(screen[10]);
    if (file.Read(global, n) != n) return 0;
  }

  bool imageRead = false;
  for (;;) {
    uint8_t introducer;
    // A file that ends before its trailer keeps what it had: success once an image was read.
    if (!file.ReadByte(introducer)) return imageRead ? 1 : 0;
    if (introducer == kImageDescriptor) {
      uint8_t desc[9];
      if (file.Read(desc, sizeof desc) != sizeof desc) return 0;
      const int width = Le16(desc + 4);
      const int height = Le16(desc + 6);
      const uint8_t packed = desc[8];
      // An image's own colour table serves that image only; the next one without a table of its
      // own uses the global table again.
      uint8_t colors[768] = {};
      if (packed & kColorTableFlag) {
        size_t n = ColorTableBytes(packed);
        if (file.Read(colors, n) != n) return 0;
      } else {
        std::memcpy(colors, global, sizeof colors);
      }
      if (width == 0 || height == 0) return 0;
      const size_t rowBytes = (static_cast<size_t>(width) + 3) & ~size_t{3};
      if (rowBytes * height > kMaxPixelBytes) return 0;
      Block info = NewHeaderBlock();
      Block rows = info ? NewPixelBlock(rowBytes * height) : nullptr;
      if (!rows) return 0;
      uint8_t* h = info.get();
      PutLe32(h + bmi::kSize, kInfoHeaderSize);
      PutLe32(h + bmi::kWidth, static_cast<uint32_t>(width));
      PutLe32(h + bmi::kHeight, static_cast<uint32_t>(height));
      PutLe16(h + bmi::kPlanes, 1);
      PutLe16(h + bmi::kBitCount, 8);
      PutLe32(h + bmi::kSizeImage, static_cast<uint32_t>(width * height));
      PutLe32(h + bmi::kClrUsed, 256);
      PutLe32(h + bmi::kClrImportant, 256);
      uint8_t* table = h + kInfoHeaderSize;
      for (int i = 0; i < 256; ++i) {
        table[i * 4 + 0] = colors[i * 3 + 2];
        table[i * 4 + 1] = colors[i * 3 + 1];
        table[i * 4 + 2] = colors[i * 3 + 0];
        table[i * 4 + 3] = 0;
      }
      Install(std::move(info), std::move(rows), rowBytes * height);
      imageRead = true;
      DecodeLZW(file, packed);
    } else if (introducer == kExtension) {
      uint8_t label;
      if (!file.ReadByte(label)) return imageRead ? 1 : 0;
      if (label == 0) continue;
      for (;;) {
        uint8_t n;
        if (!file.ReadByte(n) || n == 0) break;
        if (!file.Skip(n)) break;
      }
    } else if (introducer != 0) {
      return 1;  // the trailer, or anything that cannot start a block
    }
  }
}

int CDIB::DecodeLZW(ImageFile& file, uint8_t packed) {
  uint8_t minCodeSize;
  if (!file.ReadByte(minCodeSize)) return 0;
  if (minCodeSize < 2 || minCodeSize > 8) return 0;

  SubBlockData data;
  data.Gather(file);
  data.Pad();
  CodeReader codes(data.bytes.data(), data.DataBits());

  const int width = GetWidth();
  const int height = GetHeight();
  const size_t total = static_cast<size_t>(width) * height;
  std::unique_ptr<uint8_t[], decltype(&std::free)> out(
      static_cast<uint8_t*>(std::calloc(total ? total : 1, 1)), &std::free);
  if (!out) return 0;

  // Each table entry is a string that has already been written to out: where it starts and how
  // long it is. A code's pixels are copied from there, so expanding a code is one block copy.
  // pos counts every pixel the codes stand for, also those beyond the image, which are dropped.
  size_t start[kMaxCodes];
  uint16_t length[kMaxCodes];
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  int nextFree = clear + 2;
  int codeSize = minCodeSize + 1;
  int limit = 1 << codeSize;
  int prev = -1;
  size_t pos = 0;
  int result = 0;
  bool ranOut = false;

  auto lengthOf = [&](int code) -> size_t { return code < clear ? 1 : length[code]; };

  for (;;) {
    int code;
    if (!codes.Next(codeSize, code)) {  // the data ran out before the end code
      ranOut = true;
      break;
    }
    if (code == end) {
      result = 1;
      break;
    }
    if (code > nextFree) break;
    if (code == clear) {
      nextFree = clear + 2;
      codeSize = minCodeSize + 1;
      limit = 1 << codeSize;
      prev = -1;
      continue;
    }
    const size_t at = pos;
    size_t n;
    if (code < clear) {
      n = 1;
      if (at < total) out[at] = static_cast<uint8_t>(code);
    } else if (code < nextFree) {
      n = length[code];
      if (at < total) std::memcpy(&out[at], &out[start[code]], std::min(n, total - at));
    } else {
      // The code being defined: the previous string followed by its own first pixel.
      if (prev < 0) break;
      const size_t prevLen = lengthOf(prev);
      const size_t prevAt = pos - prevLen;
      n = prevLen + 1;
      if (at < total) {
        size_t room = total - at;
        std::memcpy(&out[at], &out[prevAt], std::min(prevLen, room));
        if (room > prevLen) out[at + prevLen] = out[prevAt];
      }
    }
    if (nextFree < kMaxCodes && prev >= 0) {
      const size_t prevLen = lengthOf(prev);
      start[nextFree] = at - prevLen;
      length[nextFree] = static_cast<uint16_t>(prevLen + 1);
      ++nextFree;
      if (nextFree == limit && codeSize < 12) {
        ++codeSize;
        limit <<= 1;
      }
    }
    prev = code;
    pos = at + n;
  }

  // Whole decoded rows go to their image rows, one block copy each; a partial last row is dropped.
  const size_t decoded = std::min(pos, total);
  const std::vector<int> order = RowOrder(height, (packed & kInterlacedFlag) != 0);
  const size_t wholeRows = width > 0 ? decoded / width : 0;
  for (size_t i = 0; i < wholeRows && i < order.size(); ++i)
    std::memcpy(PixelAddress(0, order[i]), &out[i * width], width);
  PixelsChanged();

  // The reader goes on after the sub-block that held the last code read. When the data ran out,
  // gathering it has already left the file after the size-0 sub-block, or at the end of the file.
  if (!ranOut) file.Seek(data.FileEndOf(codes.LastByte()));
  return result;
}

}  // namespace zarvel
