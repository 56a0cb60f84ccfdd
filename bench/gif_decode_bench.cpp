// Decoding a 2688 x 462 landscape GIF held in memory: our reader (CDIB::ReadGIF over an
// ImageFile) against giflib's DGifSlurp (DGifOpen with a memory read function). giflib allocates
// its image and releases it inside the timed loop. Ours is timed twice: decoding again into the
// same image, as a picture loaded anew over one of its size, and into a new image each time, as
// a picture loaded once at start.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bench_pictures.h"
#include "bench/ratio_report.h"
#include "stage/image/dib.h"
#include "stage/image/image_file.h"

namespace {

constexpr int kWidth = 2688;
constexpr int kHeight = 462;
constexpr uint32_t kSeed = 0x4b656c76;
constexpr int64_t kPixels = int64_t{kWidth} * kHeight;

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int n) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const size_t count = std::min(static_cast<size_t>(n), reader->size - reader->pos);
  std::memcpy(buffer, reader->data + reader->pos, count);
  reader->pos += count;
  return static_cast<int>(count);
}

// Decodes with giflib; copies the first image's pixels (top row first) when pixels is given.
bool DecodeWithGiflib(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* pixels) {
  MemoryReader reader{bytes.data(), bytes.size(), 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
  if (!gif) return false;
  bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1;
  if (ok && pixels) {
    const SavedImage& image = gif->SavedImages[0];
    const size_t n = static_cast<size_t>(image.ImageDesc.Width) * image.ImageDesc.Height;
    pixels->assign(image.RasterBits, image.RasterBits + n);
  }
  DGifCloseFile(gif, &error);
  return ok;
}

// Both decoders must give back exactly the pixels that were drawn.
bool CheckDecoders(const std::vector<uint8_t>& gif, const bench::Picture& picture) {
  zarvel::CDIB dib;
  zarvel::ImageFile file(gif);
  if (!dib.ReadGIF(file) || dib.GetWidth() != picture.width || dib.GetHeight() != picture.height) {
    std::fprintf(stderr, "our reader failed on the benchmark GIF\n");
    return false;
  }
  for (int y = 0; y < picture.height; ++y) {
    if (std::memcmp(dib.PixelAddress(0, y), picture.Row(y), picture.width) != 0) {
      std::fprintf(stderr, "our reader decoded row %d differently\n", y);
      return false;
    }
  }
  std::vector<uint8_t> pixels;
  if (!DecodeWithGiflib(gif, &pixels) || pixels != picture.pixels) {
    std::fprintf(stderr, "giflib did not decode the benchmark GIF to the drawn pixels\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Picture picture = bench::DrawLandscape(kWidth, kHeight, kSeed);
  const std::vector<uint8_t> gif = bench::EncodeGif(picture, bench::GamePalette());
  std::printf("GIF %d x %d, 8 bits: %zu bytes, %.1f:1 against the raw pixels\n", kWidth, kHeight,
              gif.size(), static_cast<double>(picture.pixels.size()) / gif.size());
  if (!CheckDecoders(gif, picture)) return 1;
  std::printf("check: our reader and giflib both decode it to the drawn pixels\n");

  benchmark::RegisterBenchmark("decode/zarvel", [&gif](benchmark::State& state) {
    zarvel::CDIB dib;
    for (auto _ : state) {
      zarvel::ImageFile file(gif);
      benchmark::DoNotOptimize(dib.ReadGIF(file));
      benchmark::DoNotOptimize(dib.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("decode/zarvel_new_image", [&gif](benchmark::State& state) {
    for (auto _ : state) {
      zarvel::CDIB dib;
      zarvel::ImageFile file(gif);
      benchmark::DoNotOptimize(dib.ReadGIF(file));
      benchmark::DoNotOptimize(dib.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("decode/giflib", [&gif](benchmark::State& state) {
    for (auto _ : state)
      benchmark::DoNotOptimize(DecodeWithGiflib(gif, nullptr));
    state.SetItemsProcessed(state.iterations() * kPixels);
  })->Unit(benchmark::kMillisecond);

  return bench::RunWithRatios(
      argc, argv,
      {{"decode zarvel/giflib", "decode/zarvel", "decode/giflib"},
       {"decode new image zarvel/giflib", "decode/zarvel_new_image", "decode/giflib"}});
}
