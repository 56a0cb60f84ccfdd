/*
 * Draws every contracted picture that has an entry in Drawers() and lays them out in rows on a
 * page 1400 pixels wide. It outlines each frame and numbers the frames of multi-frame pictures. It
 * then writes the page as an 8-bit bottom-up BMP in the game palette. Layout runs before any
 * drawing, so the page height is known when the page is allocated.
 */
#include "assets/generator/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "assets/generator/contract.h"
#include "assets/generator/pictures.h"

namespace kelvane::assets {

namespace {

constexpr int kSheetWidth = 1400;
constexpr int kGap = 14;

// Digits 0..9 in a 3 x 5 font, one row of bits per line.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

struct Page {
  int width, height;
  std::vector<uint8_t> pixels;
  void Set(int x, int y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = v;
  }
};

// Paints a paper box one pixel larger than the digits on every side, then sets ink where a row's
// bit is set. The bit values 4, 2 and 1 run left to right, and digits sit 4 pixels apart.
void Number(Page& page, int x, int y, int n, uint8_t ink, uint8_t paper) {
  const std::string text = std::to_string(n);
  for (int yy = -1; yy < 6; ++yy)
    for (int xx = -1; xx < static_cast<int>(text.size()) * 4; ++xx)
      page.Set(x + xx, y + yy, paper);
  for (size_t i = 0; i < text.size(); ++i)
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (kDigits[text[i] - '0'][row] & (4 >> col))
          page.Set(x + static_cast<int>(i) * 4 + col, y + row, ink);
}

}  // namespace

bool WriteContactSheet(const std::string& path, std::string* error) {
  struct Placed {
    const PictureContract* contract;
    Indexed picture;
    int scale, x, y;
  };
  std::vector<Placed> placed;
  int x = kGap, y = kGap, rowHeight = 0;
  for (const PictureContract& c : PictureContracts()) {
    auto drawer = Drawers().find(c.file);
    if (drawer == Drawers().end()) continue;
    Indexed picture = drawer->second(c);
    // Pictures wider than the 1372 pixels inside the margins, such as the 2700-pixel backgrounds,
    // are shown at half size by sampling every second pixel.
    const int scale = picture.width > kSheetWidth - 2 * kGap ? 2 : 1;
    const int w = picture.width / scale, h = picture.height / scale;
    // Starts a new row when the picture would pass the right margin; each row is as tall as its
    // tallest picture.
    if (x + w > kSheetWidth - kGap) x = kGap, y += rowHeight + kGap, rowHeight = 0;
    placed.push_back({&c, std::move(picture), scale, x, y});
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  const auto& palette = GamePalette();
  const uint8_t white = NearestIndex({255, 255, 255}), black = 1;
  // A warm grey behind the pictures, so that their transparent parts show.
  const uint8_t kBackdrop = NearestIndex({150, 140, 134});
  Page page{kSheetWidth, y + rowHeight + kGap, {}};
  page.pixels.assign(static_cast<size_t>(page.width) * page.height, kBackdrop);
  for (const Placed& p : placed) {
    const PictureContract& c = *p.contract;
    for (int yy = 0; yy < p.picture.height / p.scale; ++yy)
      for (int xx = 0; xx < p.picture.width / p.scale; ++xx) {
        const uint8_t v = p.picture.At(xx * p.scale, yy * p.scale);
        // Key pixels of sprites are skipped so the backdrop shows through; other pictures show
        // their key index as an ordinary colour.
        if (v != kKeyIndex || !c.sprite) page.Set(p.x + xx, p.y + yy, v);
      }
    for (int f = 0; f < c.frames; ++f) {
      // Frame boxes follow the contract's column layout, divided by the same scale as the picture.
      const int fx = p.x + (f % c.columns) * c.frameWidth / p.scale;
      const int fy = p.y + (f / c.columns) * c.frameHeight / p.scale;
      const int fw = c.frameWidth / p.scale, fh = c.frameHeight / p.scale;
      for (int i = 0; i < fw; ++i)
        page.Set(fx + i, fy, black), page.Set(fx + i, fy + fh - 1, black);
      for (int i = 0; i < fh; ++i)
        page.Set(fx, fy + i, black), page.Set(fx + fw - 1, fy + i, black);
      if (c.frames > 1) Number(page, fx + 2, fy + 2, f, white, black);
    }
  }
  // An 8-bit bottom-up BMP with the palette as its colour table.
  const int rowBytes = (page.width + 3) & ~3;
  // A 14-byte file header, a 40-byte info header, then 256 four-byte palette entries.
  const uint32_t offset = 14 + 40 + 1024;
  std::vector<uint8_t> file(offset + static_cast<size_t>(rowBytes) * page.height, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  file[0] = 'B', file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, offset);
  put32(14, 40);
  put32(18, page.width);
  // A positive height means bottom-up rows, which is why rows are copied last to first below.
  put32(22, page.height);
  file[26] = 1, file[28] = 8;
  put32(46, 256);
  for (int i = 0; i < 256; ++i) {
    // Entries are stored as blue, green, red, with the fourth byte left 0.
    file[54 + i * 4] = static_cast<uint8_t>(palette[i].b);
    file[55 + i * 4] = static_cast<uint8_t>(palette[i].g);
    file[56 + i * 4] = static_cast<uint8_t>(palette[i].r);
  }
  for (int row = 0; row < page.height; ++row)
    std::copy_n(&page.pixels[static_cast<size_t>(row) * page.width], page.width,
                &file[offset + static_cast<size_t>(page.height - 1 - row) * rowBytes]);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  const bool ok = out && std::fwrite(file.data(), 1, file.size(), out) == file.size();
  if (out && std::fclose(out) != 0) return false;
  if (!ok && error) *error = "cannot write " + path;
  return ok;
}

}  // namespace kelvane::assets
