/*
 * Writes an Indexed picture as a single-image GIF through giflib, row by row. Its own colour
 * table, or else the game palette, becomes the 256-entry global map. File permissions are widened
 * afterwards.
 */
#include "assets/generator/gif_file.h"

#include <gif_lib.h>

#include <filesystem>

namespace kelvane::assets {

bool WriteGif(const std::string& path, const Indexed& picture, std::string* error) {
  int code = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &code);
  if (!gif) {
    if (error) *error = "cannot create " + path + ": " + GifErrorString(code);
    return false;
  }
  GifColorType colors[256];
  const Palette& palette = picture.colors ? *picture.colors : GamePalette();
  for (int i = 0; i < 256; ++i)
    colors[i] = {static_cast<GifByteType>(palette[i].r), static_cast<GifByteType>(palette[i].g),
                 static_cast<GifByteType>(palette[i].b)};
  ColorMapObject* map = GifMakeMapObject(256, colors);
  // The screen descriptor uses colour resolution 8 and background 0; the image covers the whole
  // screen, is not interlaced and has no local map, so the global map applies.
  bool ok = map && EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(picture.width);
  for (int y = 0; ok && y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x)
      row[x] = picture.At(x, y);
    ok = EGifPutLine(gif, row.data(), picture.width) == GIF_OK;
  }
  // The file is closed and the map freed even after a failed step; permissions are then set
  // whatever the outcome, and their error is ignored.
  if (EGifCloseFile(gif, &code) != GIF_OK) ok = false;
  if (map) GifFreeMapObject(map);
  if (!ok && error) *error = "cannot write " + path;
  // giflib creates files readable by their owner only; pictures are for everyone to read.
  std::error_code ec;
  std::filesystem::permissions(
      path,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
          std::filesystem::perms::group_read | std::filesystem::perms::others_read,
      ec);
  return ok;
}

}  // namespace kelvane::assets
