// Logical palettes, used only when the display shows 8 bits per pixel: every image is then
// re-indexed to one palette that matches the system palette, so painting needs no colour matching.
#pragma once

#include <cstdint>
#include <vector>

namespace zarvel {

class CDIB;

struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};

// Entry flag that keeps the system from folding an entry into an equal static colour.
inline constexpr uint8_t kPaletteNoCollapse = 4;

struct Palette {
  std::vector<PaletteEntry> entries;
  bool empty() const { return entries.empty(); }
};

// The index of the palette colour nearest to (red, green, blue), by squared distance in RGB;
// the first of equally near entries wins. 0 for an empty palette.
int NearestPaletteIndex(const Palette& palette, uint8_t red, uint8_t green, uint8_t blue);

// The screen's palette hardware, as far as building an identity palette needs it.
class PaletteDevice {
 public:
  virtual ~PaletteDevice() = default;
  // Number of static (reserved) colours; negative when the display is not palette-based.
  virtual int StaticColors() const = 0;
  // Number of entries of the system palette.
  virtual int PaletteSize() const = 0;
  // Drops and restores the static colours, which empties the rest of the system palette.
  virtual void ResetSystemPalette() = 0;
  // Selects the palette into the screen, realizes it and selects the previous one back.
  virtual void Realize(const Palette& palette) = 0;
  // The first n entries of the system palette as they are now.
  virtual std::vector<PaletteEntry> SystemPalette(int n) const = 0;
};

// Builds the palette from the image's colour table (its NumColors entries). False for an image
// with no colour table, which leaves the palette as it was.
bool CreateFromDIB(const CDIB& image, Palette& palette);

// Aligns the palette with the system palette: afterwards index i of the palette is index i of the
// system palette, with the static colours at both ends. False when the display has no palette.
bool MakeIdentity(Palette& palette, PaletteDevice& screen);

}  // namespace zarvel
