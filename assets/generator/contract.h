// What the game expects of each picture: its file, the size of one frame, how many frames it
// must hold (frames run left to right, then top to bottom), and frames that must draw nothing.
// The generator draws to these contracts and the tests check the files against them.
#pragma once

#include <string>
#include <vector>

namespace kelvane::assets {

enum class Folder { Pic, Window };

struct PictureContract {
  std::string file;  // name in its folder
  Folder folder;
  int frameWidth, frameHeight;
  int frames;                     // the highest frame the game uses, plus one
  int columns;                    // frames per row of the sheet
  std::vector<int> hiddenFrames;  // fully transparent
  bool sprite;                    // its top-left pixel is its transparent colour
  std::string role;
};

const std::vector<PictureContract>& PictureContracts();
const PictureContract* FindContract(const std::string& file);

// Sheet size of a contract: columns x rows of frames.
inline int SheetWidth(const PictureContract& c) {
  return c.frameWidth * c.columns;
}
inline int SheetHeight(const PictureContract& c) {
  return c.frameHeight * ((c.frames + c.columns - 1) / c.columns);
}

}  // namespace kelvane::assets
