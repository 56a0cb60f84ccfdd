// The GIF reader and its LZW decoder. Every image of the file is loaded in turn at its own size, so
// the last one stays; extensions are skipped. Whatever the file says, the decoder reads only the
// file's bytes and writes only the image's rows.
#include <algorithm>
#include <cstring>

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
// The four passes of an interlaced image: every 8th row from 0, every 8th from 4, every 4th from
// 2, every 2nd from 1.
constexpr int kPassStart[4] = {0, 4, 2, 1};
constexpr int kPassStep[4] = {8, 8, 4, 2};

size_t ColorTableBytes(uint8_t packed) {
  return size_t{3} << ((packed & 7) + 1);
}

// Codes read least significant bit first from the data sub-blocks where they lie in the file,
// across their boundaries. Bits are taken from the next sub-block only when the current one cannot
// complete a code, so the last bit of every code read lies in the current sub-block.
class CodeReader {
 public:
  // The data start with the first sub-block's size byte.
  CodeReader(const uint8_t* data, size_t size)
      : m_begin(data), m_next(data), m_blockEnd(data), m_end(data + size) {}

  // The next code of size bits (at most 12); false when the data end before it, at a size-0
  // sub-block or at the end of the file.
  bool Next(int size, int& code) {
    if (m_count < size && !Refill(size)) return false;
    code = static_cast<int>(m_window & ((uint64_t{1} << size) - 1));
    m_window >>= size;
    m_count -= size;
    return true;
  }

  // Where the file goes on: after the sub-block that held the last bit read, or, once the data
  // have run out, after the size-0 sub-block or at the end of the file.
  size_t ResumeOffset() const { return static_cast<size_t>(m_blockEnd - m_begin); }

 private:
  bool Refill(int size);

  const uint8_t* m_begin;
  const uint8_t* m_next;      // the next byte of the current sub-block
  const uint8_t* m_blockEnd;  // the end of the current sub-block
  const uint8_t* m_end;       // the end of the file
  uint64_t m_window = 0;      // bits read ahead, the next code's lowest; zero above m_count but
                              // for bits of m_next[0], which are the same when read again
  int m_count = 0;            // number of bits read ahead
};

bool CodeReader::Refill(int size) {
  for (;;) {
    if (m_blockEnd - m_next >= 8) {
      // Eight bytes at once, of which as many whole bytes as the window has room for are kept.
      m_window |= Le64(m_next) << m_count;
      const int taken = (63 - m_count) >> 3;
      m_next += taken;
      m_count += taken * 8;
    } else {
      while (m_next < m_blockEnd && m_count <= 56) {
        m_window |= uint64_t{*m_next++} << m_count;
        m_count += 8;
      }
    }
    if (m_count >= size) return true;
    // The sub-block is used up and the code is not complete: on to the next sub-block, whose
    // data may be cut short by the end of the file.
    if (m_next == m_end) {
      m_blockEnd = m_next;
      return false;
    }
    const size_t n = *m_next++;
    if (n == 0) {
      m_blockEnd = m_next;
      return false;
    }
    m_blockEnd = m_next + std::min(n, static_cast<size_t>(m_end - m_next));
  }
}

// The place of the next decoded pixel.
struct Cursor {
  uint8_t* at;      // where it goes
  uint8_t* rowEnd;  // the end of its row's pixels
  int row;          // which filled row; the height once every row is filled
};

// Copies n > 0 bytes 16 at a time, so that a short string is one load and one store: reads and
// writes up to the next multiple of 16 bytes. The bytes written past n must be free to overwrite,
// and the n bytes read must not be among those written.
inline void CopyInChunks(uint8_t* dst, const uint8_t* src, size_t n) {
  for (size_t i = 0; i < n; i += 16) {
    uint8_t chunk[16];
    std::memcpy(chunk, src + i, sizeof chunk);
    std::memcpy(dst + i, chunk, sizeof chunk);
  }
}

// Writes the decoded pixels straight into the image's rows, in the order the rows are filled: top
// to bottom, or the four passes of an interlaced image; a pass that has no rows in a short image
// is passed over.
// Pixels beyond the last row are dropped. The cursor is a value the caller keeps, so that the
// decoding loop can hold it in registers.
class PixelWriter {
 public:
  PixelWriter(uint8_t* bits, size_t rowBytes, int width, int height, bool interlaced)
      : m_bits(bits),
        m_bitsSize(rowBytes * height),
        m_rowBytes(rowBytes),
        m_width(static_cast<size_t>(width)),
        m_height(height),
        m_interlaced(interlaced) {}

  Cursor Start() const { return StartRow(0); }
  bool Full(const Cursor& c) const { return c.row == m_height; }

  // One pixel; only while not Full(c).
  Cursor Put(Cursor c, uint8_t value) const {
    *c.at++ = value;
    return c.at == c.rowEnd ? EndRow(c) : c;
  }

  size_t OffsetOf(const uint8_t* at) const { return static_cast<size_t>(at - m_bits); }

  // n pixels copied from a string written before that lies in one row and starts at offset from
  // in the image's storage; only while not Full(c). When it fits in the rest of this row it is
  // copied in chunks if they stay inside this row and the image: what they write past the string
  // is not yet decoded and is written again later.
  Cursor CopyFrom(Cursor c, size_t from, size_t n) const {
    const size_t room = static_cast<size_t>(c.rowEnd - c.at);
    if (n > room) return CopyOverRows(c, m_bits + from, n);
    const size_t chunks = (n + 15) & ~size_t{15};
    if (chunks <= room && from + chunks <= m_bitsSize)
      CopyInChunks(c.at, m_bits + from, n);
    else
      std::memcpy(c.at, m_bits + from, n);
    c.at += n;
    return c.at == c.rowEnd ? EndRow(c) : c;
  }

  // n pixels copied from a string written before that starts at offset from in the image's
  // storage and goes on in the rows filled after its own; only while not Full(c).
  Cursor CopyAcrossRows(Cursor c, size_t from, size_t n) const {
    const int storageRow = static_cast<int>(from / m_rowBytes);
    int srcRow = FilledIndexOf(m_height - 1 - storageRow);
    const uint8_t* src = m_bits + from;
    size_t srcLeft = m_width - from % m_rowBytes;
    while (n > 0 && !Full(c)) {
      const size_t k = std::min({n, srcLeft, static_cast<size_t>(c.rowEnd - c.at)});
      std::memcpy(c.at, src, k);
      c.at += k;
      src += k;
      srcLeft -= k;
      n -= k;
      if (c.at == c.rowEnd) c = EndRow(c);
      if (srcLeft == 0 && n > 0) {
        src = RowStart(++srcRow);
        srcLeft = m_width;
      }
    }
    return c;
  }

  // Clears what the data did not fill: a partly decoded row and the rows never reached.
  void ClearFrom(const Cursor& c) const {
    for (int i = c.row; i < m_height; ++i)
      std::memset(RowStart(i), 0, m_rowBytes);
  }

 private:
  // The first pixel of filled row i, 0 <= i < height.
  uint8_t* RowStart(int i) const {
    const int r = m_interlaced ? InterlacedRow(i) : i;
    return m_bits + static_cast<size_t>(m_height - 1 - r) * m_rowBytes;
  }
  // The rows of the image in interlace pass p.
  int RowsInPass(int p) const {
    return (m_height - kPassStart[p] + kPassStep[p] - 1) / kPassStep[p];
  }
  int InterlacedRow(int i) const {
    for (int pass = 0; pass < 3; ++pass) {
      const int inPass = RowsInPass(pass);
      if (i < inPass) return kPassStart[pass] + i * kPassStep[pass];
      i -= inPass;
    }
    return kPassStart[3] + i * kPassStep[3];
  }

  // Which filled row image row r is.
  int FilledIndexOf(int r) const {
    if (!m_interlaced) return r;
    const int pass = r % 8 == 0 ? 0 : r % 8 == 4 ? 1 : r % 4 == 2 ? 2 : 3;
    int before = 0;
    for (int p = 0; p < pass; ++p)
      before += RowsInPass(p);
    return before + (r - kPassStart[pass]) / kPassStep[pass];
  }

  Cursor StartRow(int row) const {
    if (row == m_height) return {nullptr, nullptr, row};
    uint8_t* at = RowStart(row);
    return {at, at + m_width, row};
  }
  // Zeroes the padding of the row just filled and goes on to the next.
  Cursor EndRow(const Cursor& c) const {
    std::memset(c.rowEnd, 0, m_rowBytes - m_width);
    return StartRow(c.row + 1);
  }

  // n pixels of a string that lies in one row, at src, to this row and the next ones.
  Cursor CopyOverRows(Cursor c, const uint8_t* src, size_t n) const {
    while (n > 0 && !Full(c)) {
      const size_t k = std::min(n, static_cast<size_t>(c.rowEnd - c.at));
      std::memcpy(c.at, src, k);
      c.at += k;
      src += k;
      n -= k;
      if (c.at == c.rowEnd) c = EndRow(c);
    }
    return c;
  }

  uint8_t* m_bits;
  size_t m_bitsSize;
  size_t m_rowBytes;
  size_t m_width;
  int m_height;
  bool m_interlaced;
};

// The LZW decoder with its string table. Each table entry is a string that has already been
// written to the image: where it starts and its length. A code's pixels are copied from there, so
// expanding a code is one block copy, or a few when the string or its copy spans rows.
class LzwDecoder {
 public:
  explicit LzwDecoder(int minCodeSize) : m_minCodeSize(minCodeSize) {}
  // Decodes codes into out from cursor on until the end code (1), a broken code or the end of
  // the data (0); cursor is left at the first pixel not decoded.
  int Run(CodeReader& codes, const PixelWriter& out, Cursor& cursor);

 private:
  // A string of the table, in 8 bytes so that the table stays small in the cache.
  struct Entry {
    uint32_t offset;  // of the first pixel in the image's storage, below kMaxPixelBytes
    uint16_t length;
    bool inOneRow;
  };

  int m_minCodeSize;
  Entry m_table[kMaxCodes];
};

int LzwDecoder::Run(CodeReader& codes, const PixelWriter& out, Cursor& cursor) {
  const int clear = 1 << m_minCodeSize;
  const int end = clear + 1;
  const int firstString = clear + 2;
  int nextFree = firstString;
  int codeSize = m_minCodeSize + 1;
  int limit = 1 << codeSize;
  int prev = -1;
  // A clear code empties the table and starts again at the smallest code size.
  const auto clearTable = [&] {
    nextFree = firstString;
    codeSize = m_minCodeSize + 1;
    limit = 1 << codeSize;
    prev = -1;
  };
  // A string added to the table; the codes grow a bit when the table needs it, up to 12.
  const auto added = [&] {
    ++nextFree;
    if (nextFree == limit && codeSize < 12) {
      ++codeSize;
      limit <<= 1;
    }
  };
  // The previous code and the string it wrote: where, in which filled row, how long, and whether
  // it lies in one row.
  const uint8_t* prevAt = nullptr;
  int prevRow = 0;
  size_t prevLen = 0;
  bool prevInOneRow = false;
  Cursor c = cursor;  // a copy the loop can keep in registers

  while (!out.Full(c)) {
    int code;
    if (!codes.Next(codeSize, code)) {
      cursor = c;
      return 0;
    }
    if (code == end || code > nextFree) {
      cursor = c;
      return code == end ? 1 : 0;
    }
    if (code == clear) {
      clearTable();
      continue;
    }
    const uint8_t* const at = c.at;
    const int atRow = c.row;
    const size_t roomInRow = static_cast<size_t>(c.rowEnd - at);
    size_t n;
    if (code < clear) {
      n = 1;
      c = out.Put(c, static_cast<uint8_t>(code));
    } else if (code < nextFree) {
      const Entry e = m_table[code];
      n = e.length;
      c = e.inOneRow ? out.CopyFrom(c, e.offset, n) : out.CopyAcrossRows(c, e.offset, n);
    } else {
      // The code being defined: the previous string followed by its own first pixel.
      if (prev < 0) {
        cursor = c;
        return 0;
      }
      n = prevLen + 1;
      const uint8_t first = *prevAt;
      const size_t from = out.OffsetOf(prevAt);
      c = prevInOneRow ? out.CopyFrom(c, from, prevLen) : out.CopyAcrossRows(c, from, prevLen);
      if (!out.Full(c)) c = out.Put(c, first);
    }
    if (nextFree < kMaxCodes && prev >= 0) {
      // The previous string and this one's first pixel.
      m_table[nextFree] = {static_cast<uint32_t>(out.OffsetOf(prevAt)),
                           static_cast<uint16_t>(prevLen + 1), prevRow == atRow};
      added();
    }
    prev = code;
    prevAt = at;
    prevRow = atRow;
    prevLen = n;
    prevInOneRow = n <= roomInRow;
  }
  cursor = c;

  // The image is full: the rest of the codes are read and checked as before, their pixels
  // dropped.
  for (;;) {
    int code;
    if (!codes.Next(codeSize, code)) return 0;
    if (code == end) return 1;
    if (code > nextFree) return 0;
    if (code == clear) {
      clearTable();
      continue;
    }
    if (code == nextFree && prev < 0) return 0;
    if (nextFree < kMaxCodes && prev >= 0) added();
    prev = code;
  }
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
      Block info;
      Block rows;
      if (!StorageForRead(rowBytes * height, info, rows)) return 0;
      uint8_t* h = info.get();
      std::memset(h, 0, kInfoHeaderSize);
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
  const PixelWriter out(Bits(), static_cast<size_t>(RowBytes()), GetWidth(), GetHeight(),
                        (packed & kInterlacedFlag) != 0);
  Cursor cursor = out.Start();
  uint8_t minCodeSize;
  int result = 0;
  if (file.ReadByte(minCodeSize) && minCodeSize >= 2 && minCodeSize <= 8) {
    CodeReader codes(file.Unread(), file.Remaining());
    LzwDecoder decoder(minCodeSize);
    result = decoder.Run(codes, out, cursor);
    file.Skip(codes.ResumeOffset());
  }
  // A partly decoded last row is dropped, as are the pixels of any code beyond the image.
  out.ClearFrom(cursor);
  PixelsChanged();
  return result;
}

}  // namespace zarvel
