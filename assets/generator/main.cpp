// kelvane-assets: makes the game's pictures, sounds and default record files from code.
//
//   kelvane-assets OUTDIR [--sounds DIR] [--contact-sheet FILE.bmp]
//
// writes OUTDIR/pic/*.gif, OUTDIR/ui/*.gif and OUTDIR/oth/*.mbr; on request the fourteen sounds
// DIR/101.wav .. DIR/114.wav, and one BMP that shows every picture with its frames numbered.
#include <filesystem>
#include <iostream>

#include "assets/generator/contact_sheet.h"
#include "assets/generator/contract.h"
#include "assets/generator/gif_file.h"
#include "assets/generator/pictures.h"
#include "assets/generator/records.h"
#include "assets/sounds/sounds.h"

namespace fs = std::filesystem;
using namespace kelvane::assets;
using kelvane::assets::WriteSounds;

int main(int argc, char** argv) {
  std::string soundsDir, sheetPath;
  bool usage = argc < 2;
  for (int i = 2; i + 1 < argc && !usage; i += 2) {
    const std::string option = argv[i];
    if (option == "--sounds")
      soundsDir = argv[i + 1];
    else if (option == "--contact-sheet")
      sheetPath = argv[i + 1];
    else
      usage = true;
  }
  if (usage || argc % 2 != 0) {
    std::cerr << "usage: kelvane-assets OUTDIR [--sounds DIR] [--contact-sheet FILE.bmp]\n";
    return 2;
  }
  const fs::path out = argv[1];
  std::error_code ec;
  for (const char* folder : {"pic", "ui", "oth"})
    fs::create_directories(out / folder, ec);
  std::string error;
  if (!WriteRecords((out / "oth").string(), &error)) {
    std::cerr << "kelvane-assets: " << error << '\n';
    return 1;
  }
  for (const PictureContract& contract : PictureContracts()) {
    auto drawer = Drawers().find(contract.file);
    if (drawer == Drawers().end()) continue;
    const fs::path path = out / (contract.folder == Folder::Pic ? "pic" : "ui") / contract.file;
    if (!WriteGif(path.string(), drawer->second(contract), &error)) {
      std::cerr << "kelvane-assets: " << error << '\n';
      return 1;
    }
  }
  if (!soundsDir.empty() && !WriteSounds(soundsDir, &error)) {
    std::cerr << "kelvane-assets: " << error << '\n';
    return 1;
  }
  if (!sheetPath.empty() && !WriteContactSheet(sheetPath, &error)) {
    std::cerr << "kelvane-assets: " << error << '\n';
    return 1;
  }
  return 0;
}
