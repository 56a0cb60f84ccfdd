// kelvane-assets: makes the game's pictures, sounds and default record files from code.
//
//   kelvane-assets OUTDIR [--sounds DIR] [--contact-sheet FILE.bmp] [--icons DIR]
//
// writes OUTDIR/pic/*.gif, OUTDIR/ui/*.gif and OUTDIR/oth/*.mbr; on request the fourteen sounds
// DIR/101.wav .. DIR/114.wav, one BMP that shows every picture with its frames numbered, and the
// program's icon in the icon theme's layout, DIR/hicolor/<N>x<N>/apps/kelvane.png and
// DIR/hicolor/scalable/apps/kelvane.svg.
#include <filesystem>
#include <iostream>

#include "assets/generator/contact_sheet.h"
#include "assets/generator/contract.h"
#include "assets/generator/gif_file.h"
#include "assets/generator/icon.h"
#include "assets/generator/pictures.h"
#include "assets/generator/records.h"
#include "assets/sounds/sounds.h"

namespace fs = std::filesystem;
using namespace kelvane::assets;
using kelvane::assets::WriteSounds;

int main(int argc, char** argv) {
  std::string soundsDir, sheetPath, iconDir;
  bool usage = argc < 2;
  for (int i = 2; i + 1 < argc && !usage; i += 2) {
    const std::string option = argv[i];
    if (option == "--sounds")
      soundsDir = argv[i + 1];
    else if (option == "--contact-sheet")
      sheetPath = argv[i + 1];
    else if (option == "--icons")
      iconDir = argv[i + 1];
    else
      usage = true;
  }
  if (usage || argc % 2 != 0) {
    std::cerr << "usage: kelvane-assets OUTDIR [--sounds DIR] [--contact-sheet FILE.bmp] "
                 "[--icons DIR]\n";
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
  if (!iconDir.empty() && !WriteIcons(iconDir, &error)) {
    std::cerr << "kelvane-assets: " << error << '\n';
    return 1;
  }
  return 0;
}
