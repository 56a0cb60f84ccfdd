// kelvane-assets: makes the game's pictures, sounds and default record files from code.
//
//   kelvane-assets OUTDIR [--contact-sheet FILE.bmp]
//
// writes OUTDIR/pic/*.gif, OUTDIR/ui/*.gif and OUTDIR/oth/*.mbr, and on request one BMP that
// shows every picture with its frames numbered.
#include <filesystem>
#include <iostream>

#include "assets/generator/contact_sheet.h"
#include "assets/generator/contract.h"
#include "assets/generator/gif_file.h"
#include "assets/generator/pictures.h"
#include "assets/generator/records.h"

namespace fs = std::filesystem;
using namespace kelvane::assets;

int main(int argc, char** argv) {
  const bool sheet = argc == 4 && std::string(argv[2]) == "--contact-sheet";
  if (argc != 2 && !sheet) {
    std::cerr << "usage: kelvane-assets OUTDIR [--contact-sheet FILE.bmp]\n";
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
  if (sheet && !WriteContactSheet(argv[3], &error)) {
    std::cerr << "kelvane-assets: " << error << '\n';
    return 1;
  }
  return 0;
}
