// The pictures of the pic/ folder as the game expects them: every file it loads, with the size
// of the whole picture (its frames side by side), and a check of a file against it. The check
// reads the GIF's layout only, not its pixels: that the file is a GIF of that size, and whole,
// every block of it there up to the trailer. The stage takes a picture cut short or of another
// size without a word, and a game on it may be lost before it starts; the check names it.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace kelvane {

struct ExpectedPicture {
  const char* file;   // in pic/
  int width, height;  // of the whole picture
};
std::span<const ExpectedPicture> ExpectedPictures();

// Why the game cannot be played on a picture folder: there is none, or it holds none of the
// game's pictures. Empty when it can.
std::string PictureFolderProblem(const std::filesystem::path& folder);

struct PictureCheck {
  bool usable = true;   // false: no picture can be read from the file at all
  std::string problem;  // what is wrong, "is cut short" or so; empty when nothing is
};
// Checks a picture file against the size the game expects of it. A missing file, one that is not
// a regular file or cannot be read, or one that is not a GIF is not usable; a GIF cut short or of
// another size is, as far as the stage takes it.
PictureCheck CheckPicture(const std::filesystem::path& file, int width, int height);

}  // namespace kelvane
