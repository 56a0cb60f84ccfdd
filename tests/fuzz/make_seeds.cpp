// Writes the seed corpus: make_seeds FOLDER puts the BMP seeds in FOLDER/bmp and the GIF seeds in
// FOLDER/gif.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/seed_images.h"

namespace {

// Writes each seed to a file under folder named after the seed, stopping at the first seed that is
// empty or cannot be written, and returns false in that case.
bool WriteAll(const std::filesystem::path& folder,
              const std::vector<zarvel::fuzz::SeedImage>& seeds) {
  std::filesystem::create_directories(folder);
  for (const auto& seed : seeds) {
    // An empty byte vector means the seed could not be built.
    if (seed.bytes.empty()) {
      std::fprintf(stderr, "make_seeds: could not make %s\n", seed.name.c_str());
      return false;
    }
    std::ofstream out(folder / seed.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()),
              static_cast<std::streamsize>(seed.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "make_seeds: could not write %s\n", seed.name.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // The && skips the GIF seeds when the BMP seeds fail. Exit codes: 0 all written, 1 a write
  // failed, 2 wrong usage.
  return WriteAll(folder / "bmp", zarvel::fuzz::BmpSeeds()) &&
                 WriteAll(folder / "gif", zarvel::fuzz::GifSeeds())
             ? 0
             : 1;
}
