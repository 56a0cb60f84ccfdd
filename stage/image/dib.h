// CDIB: a device-independent bitmap in memory, the in-memory form of a Windows BMP file.
//
// A 1064-byte header block (a 40-byte bitmap info header and 256 colour entries of blue, green,
// red, reserved) and pixel rows stored bottom-up, each RowBytes() long. Loads BMP and GIF files,
// saves BMP files and re-indexes its pixels to a palette. The background, the stage buffer and
// every sprite are CDIBs; in practice all of them hold 8 bits per pixel.
//
// Clones share one header block and one set of pixel rows, so a change made through one of them
// (re-indexing) shows in all. The pixel rows are always at least height x RowBytes() long, so every
// address PixelAddress() gives is inside them whatever a file claimed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "stage/image/rect.h"
#include "stage/image/stretch_columns.h"
#include "stage/image/stretch_runs.h"

namespace zarvel {

class ImageFile;
class OpaqueSpans;
class PaintTarget;
class UserDialogs;
struct Palette;

class CDIB {
 public:
  static constexpr size_t kInfoHeaderSize = 40;
  static constexpr size_t kHeaderBlockSize = kInfoHeaderSize + 256 * 4;  // 1064
  static constexpr size_t kFileHeaderSize = 14;
  // Largest pixel storage an image may have. Larger sizes in a file are refused as absurd.
  static constexpr size_t kMaxPixelBytes = size_t{1} << 28;
  // Largest image file read: the largest pixel storage with room for a BMP file's headers and
  // colour table. A larger file is refused before it is read.
  static constexpr size_t kMaxFileBytes = kMaxPixelBytes + (size_t{1} << 20);

  CDIB();                       // a blank 16 x 16 image of 8 bits per pixel
  CDIB(int width, int height);  // a blank image of 8 bits per pixel
  virtual ~CDIB() = default;
  CDIB(const CDIB&) = delete;
  CDIB& operator=(const CDIB&) = delete;

  // Makes a blank image: width rounded up to a multiple of 4, a grey-ramp colour table, every
  // pixel 0. 1, or 0 (the image unchanged) for negative or absurd sizes and when out of memory.
  int Create(int width, int height, int bitsPerPixel);

  // Loads a BMP or GIF file; a path containing ".gif" in any case is read as GIF. An empty name
  // asks the user through the dialogs (none given: the load fails). Only a regular file of at
  // most kMaxFileBytes is read. 1 / 0 (pixels and colours unchanged), no message.
  int Load(const std::string& name, UserDialogs* dialogs = nullptr);
  // Loads the BMP file image stored as resource ("DIB", number) in this library. Its pixel
  // rows are used where they are and never released. 1 / 0.
  int LoadFromResource(int number);
  // BMP reader. On failure the image keeps its previous contents. 1 / 0.
  int Read(ImageFile& file);
  // GIF reader (GIF87a and GIF89a); the last image of the file stays. 1 / 0.
  int ReadGIF(ImageFile& file);
  // Decodes one image's LZW data into the rows of the image just made, writing every byte of
  // them: rows the data do not fill, and the padding of every row, become 0. 1 on the end code,
  // else 0.
  int DecodeLZW(ImageFile& file, uint8_t packed);
  // Writes the image as a BMP file with the whole 256-entry colour table. 1 / 0.
  int Write(std::FILE* file) const;
  // Saves the image as a BMP file; an empty name asks the user. Shows "Failed to open file" or
  // "Failed to save file" through the dialogs when it fails. 1 / 0.
  int Save(const std::string& name, UserDialogs* dialogs = nullptr) const;

  // Sends the image, or the w x h part of it whose top-left image pixel is (x, y), to the target at
  // the same place, plus (x, y) for the whole image.
  void Paint(PaintTarget& target, int x, int y) const;
  void PaintRect(PaintTarget& target, int x, int y, int w, int h) const;

  // Replaces every pixel by the index of the palette colour nearest to its colour and takes the
  // palette as colour table. 0 without a palette.
  int MapToPalette(const Palette* palette);

  // Copies the w x h rectangle at source pixel (sx, sy) to (x, y) in dest. key -1 copies every
  // byte; any other key is a byte value that is skipped (transparent). Clipped to both images.
  // spans, when given, are this image's SpansFor(key): only the bytes inside them are read and
  // copied, with the same result.
  void CopyTo(CDIB& dest, int x, int y, int w, int h, int sx, int sy, int key,
              const OpaqueSpans* spans = nullptr) const;
  // Scales the sw x sh rectangle at (sx, sy) to dw x dh at (x, y) in dest, nearest pixel, with
  // the same key and spans rule. Clipped to both images.
  void StretchCopyTo(CDIB& dest, int x, int y, int dw, int dh, int sx, int sy, int sw, int sh,
                     int key, const OpaqueSpans* spans = nullptr) const;

  // The runs of bytes that differ from key in each pixel row, worked out on first use and kept
  // until the pixels change; images sharing pixel rows share them. nullptr when out of memory.
  const OpaqueSpans* SpansFor(uint8_t key) const;
  // Forgets what was worked out from the pixels. The loaders, MapToPalette and the copies call it
  // for the image they write; code writing pixels through PixelAddress or Bits calls it before
  // the image is drawn with its spans again.
  void PixelsChanged();

  int GetWidth() const;
  int GetHeight() const;
  Rect GetRect() const { return {0, 0, GetWidth(), GetHeight()}; }
  int BitsPerPixel() const;
  int RowBytes() const;
  // The address of pixel (x, y) counted from the top-left corner, or nullptr outside the image.
  uint8_t* PixelAddress(int x, int y) const;
  // Number of colour-table entries that belong to the image described by a header (info or
  // core), never more than 256.
  static int NumColors(const uint8_t* header);
  int NumColors() const { return NumColors(m_info.get()); }

  // The header block: info header, then the colour table at ColorTable().
  const uint8_t* Header() const { return m_info.get(); }
  uint8_t* Header() { return m_info.get(); }
  const uint8_t* ColorTable() const { return m_info.get() + kInfoHeaderSize; }
  uint8_t* ColorTable() { return m_info.get() + kInfoHeaderSize; }
  uint8_t* Bits() const { return m_bits; }
  size_t BitsSize() const { return m_bitsSize; }
  bool OwnsBits() const { return m_ownsBits; }
  // The name last given to Load (empty when the user picked the file or for a new image).
  const std::string& Name() const { return m_name; }
  // True when both images use the same header block (a sprite and its clones).
  bool SharesImageWith(const CDIB& other) const { return m_info == other.m_info; }

 protected:
  // Makes this image use other's header block and pixel rows, without owning the rows.
  void ShareImageOf(const CDIB& other);

 private:
  using Block = std::shared_ptr<uint8_t[]>;
  static Block NewHeaderBlock();
  // Zero-filled pixel storage of n bytes (pages the image never touches cost nothing).
  static Block NewPixelBlock(size_t n);
  void Install(Block info, Block bits, size_t bitsSize);
  // A fresh cache of opaque spans for newly installed pixel rows.
  void NewSpansCache();
  // A header block and n bytes of pixel storage for an image about to be read: this image's own
  // when nothing else uses them and the storage has that size, so that reading a picture again
  // costs no allocation, else new zero-filled ones. Reused blocks keep their old bytes: the
  // reader writes every one. False when out of memory.
  bool StorageForRead(size_t n, Block& info, Block& bits);

  std::string m_name;
  Block m_info;       // the 1064-byte header block
  Block m_bitsBlock;  // keeps owned pixel rows alive; shared with clones
  uint8_t* m_bits = nullptr;
  size_t m_bitsSize = 0;
  bool m_ownsBits = false;
  // The opaque spans of the pixel rows, shared with the images that share them.
  std::shared_ptr<OpaqueSpans> m_spans;
  // The column tables of the last scaled copy from this image, and the drawn runs of the last
  // keyed one.
  mutable StretchColumns m_stretchColumns;
  mutable StretchRuns m_stretchRuns;
};

// Offsets of the info header's fields.
namespace bmi {
inline constexpr size_t kSize = 0;
inline constexpr size_t kWidth = 4;
inline constexpr size_t kHeight = 8;
inline constexpr size_t kPlanes = 12;
inline constexpr size_t kBitCount = 14;
inline constexpr size_t kCompression = 16;
inline constexpr size_t kSizeImage = 20;
inline constexpr size_t kXPelsPerMeter = 24;
inline constexpr size_t kYPelsPerMeter = 28;
inline constexpr size_t kClrUsed = 32;
inline constexpr size_t kClrImportant = 36;
}  // namespace bmi

}  // namespace zarvel
