/*
 * Matches colours to palette entries, turns an image's colour table into a palette, and aligns a
 * palette with the screen's system palette.
 */
#include "stage/image/palette.h"

#include <algorithm>

#include "stage/image/dib.h"

namespace zarvel {

int NearestPaletteIndex(const Palette& palette, uint8_t red, uint8_t green, uint8_t blue) {
  int best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < palette.entries.size(); ++i) {
    const PaletteEntry& e = palette.entries[i];
    long dr = long{e.red} - red, dg = long{e.green} - green, db = long{e.blue} - blue;
    long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
      // An exact match cannot be beaten, so the search stops there.
      if (distance == 0) break;
    }
  }
  return best;
}

bool CreateFromDIB(const CDIB& image, Palette& palette) {
  const int n = image.NumColors();
  if (n == 0) return false;
  const uint8_t* table = image.ColorTable();
  palette.entries.resize(n);
  for (int i = 0; i < n; ++i)
    palette.entries[i] = {table[i * 4 + 2], table[i * 4 + 1], table[i * 4 + 0], 0};
  return true;
}

bool MakeIdentity(Palette& palette, PaletteDevice& screen) {
  const int statics = screen.StaticColors();
  if (statics < 0) return false;
  const int size = screen.PaletteSize();
  // The system palette is emptied down to its statics before realizing, so it takes this palette's
  // colours; reading it back then gives the identity order.
  screen.ResetSystemPalette();
  screen.Realize(palette);
  std::vector<PaletteEntry> entries = screen.SystemPalette(size);
  entries.resize(std::max(size, 0));
  // With 20 statics and 256 entries, entries 0 to 9 and 246 to 255 keep flags 0; every other entry
  // is marked no-collapse.
  const int ends = statics / 2;
  for (int i = 0; i < size; ++i)
    entries[i].flags = (i < ends || i >= size - ends) ? 0 : kPaletteNoCollapse;
  palette.entries = std::move(entries);
  return true;
}

}  // namespace zarvel
