// kelvane-assets: makes the game's pictures, sounds and default record files from code.
//
//   kelvane-assets OUTDIR     writes OUTDIR/pic/*.gif, OUTDIR/ui/*.gif and OUTDIR/oth/*.mbr
#include <filesystem>
#include <iostream>

#include "assets/generator/contract.h"
#include "assets/generator/gif_file.h"
#include "assets/generator/pictures.h"
#include "assets/generator/records.h"

namespace fs = std::filesystem;
using namespace kelvane::assets;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kelvane-assets OUTDIR\n";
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
  return 0;
}
