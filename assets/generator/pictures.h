// The drawing of each picture, by file name.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "assets/generator/canvas.h"
#include "assets/generator/contract.h"

namespace kelvane::assets {

using Drawer = std::function<Indexed(const PictureContract&)>;

// Every picture that can be drawn so far.
const std::map<std::string, Drawer>& Drawers();

// A sheet for a contract: each frame drawn by `frame(canvas, f)` on its own canvas of the frame
// size, then quantized and placed at its place in the sheet.
Indexed DrawSheet(const PictureContract& contract, const std::function<void(Canvas&, int)>& frame,
                  bool dither = true);

// A drawer of a sheet whose frames are drawn one by one by `frame`.
Drawer SheetDrawer(std::function<void(Canvas&, int)> frame, bool dither);

// Pictures by family, each adding its drawers to the map.
void AddFigurePictures(std::map<std::string, Drawer>& drawers);
void AddChildPictures(std::map<std::string, Drawer>& drawers);
void AddLandscapePictures(std::map<std::string, Drawer>& drawers);
void AddSceneryPictures(std::map<std::string, Drawer>& drawers);
void AddToolPictures(std::map<std::string, Drawer>& drawers);
void AddTitlePictures(std::map<std::string, Drawer>& drawers);

// The helping hand on a 32 x 32 grid times scale: open or gripping, for the left or the right
// button, or crossed out when none is left.
void DrawHand(Canvas& c, bool gripping, bool right, bool none, float scale);

}  // namespace kelvane::assets
