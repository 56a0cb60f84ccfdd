/*
 * Builds picture sheets from per-frame drawing functions and holds the table of drawers by file
 * name; SheetDrawer wraps a frame function for DrawSheet, and Drawers fills its table once.
 */
#include "assets/generator/pictures.h"

namespace kelvane::assets {

Indexed DrawSheet(const PictureContract& c, const std::function<void(Canvas&, int)>& frame,
                  bool dither) {
  // Pixels that no frame covers, such as unused grid cells, stay transparent.
  Indexed sheet{
      SheetWidth(c), SheetHeight(c),
      std::vector<uint8_t>(static_cast<size_t>(SheetWidth(c)) * SheetHeight(c), kKeyIndex),
      nullptr};
  for (int f = 0; f < c.frames; ++f) {
    Canvas canvas(c.frameWidth, c.frameHeight);
    frame(canvas, f);
    const Indexed part = canvas.Quantize(dither);
    // Frames fill rows left to right: with 4 columns of 45 x 80, frame 5 lands at (45, 80).
    const int ox = (f % c.columns) * c.frameWidth, oy = (f / c.columns) * c.frameHeight;
    for (int y = 0; y < c.frameHeight; ++y)
      for (int x = 0; x < c.frameWidth; ++x)
        sheet.At(ox + x, oy + y) = part.At(x, y);
  }
  // The top-left pixel of a sprite is its transparent colour.
  if (c.sprite) sheet.At(0, 0) = kKeyIndex;
  return sheet;
}

Drawer SheetDrawer(std::function<void(Canvas&, int)> frame, bool dither) {
  return [frame, dither](const PictureContract& c) { return DrawSheet(c, frame, dither); };
}

const std::map<std::string, Drawer>& Drawers() {
  // Built on the first call only; the map stays fixed after that.
  static const std::map<std::string, Drawer> drawers = [] {
    std::map<std::string, Drawer> d;
    AddFigurePictures(d);
    AddChildPictures(d);
    AddLandscapePictures(d);
    AddSceneryPictures(d);
    AddToolPictures(d);
    AddTitlePictures(d);
    return d;
  }();
  return drawers;
}

}  // namespace kelvane::assets
