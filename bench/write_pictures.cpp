// Writes the benchmark pictures as GIF files into a folder, to look at them or to load them into
// the test host: background.gif (2688 x 550), far.gif and near.gif (hill layers, 2688 x 462) and
// figures.gif (8 x 4 walking figures of 45 x 73).
//
//   write_pictures DIR
#include <cstdio>
#include <filesystem>

#include "bench/bench_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_pictures DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  const bench::Palette& palette = bench::GamePalette();
  auto write = [&](const char* name, const bench::Picture& picture) {
    bench::WriteFileOrDie((dir / name).string(), bench::EncodeGif(picture, palette));
  };
  write("background.gif", bench::DrawLandscape(2688, 550, 11));
  write("far.gif", bench::DrawHillLayer(2688, 462, 21, false));
  write("near.gif", bench::DrawHillLayer(2688, 462, 22, true));
  write("figures.gif", bench::DrawFigureSheet(45, 73, 8, 4, 31, bench::kKey));
  return 0;
}
