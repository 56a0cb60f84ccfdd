// Composing one game frame: a 672 x 550 view of a scrolling 2688 x 550 background, two 2688 x 462
// transparent-keyed hill layers at full size and 100 small figures (45 x 73 frames, clones of four
// sheets) at scales from 30 to 100 %. Our Stage::UpdateStage against the same scene blitted by
// SDL2 on 8-bit surfaces from the same pixels, and a plain copy of the stage buffer as the floor.
// A figure drawn as it was the frame before is copied from the runs its picture kept; a second
// measure of ours moves every figure on to a new frame before each composition, so that none is.
//
// SDL_BlitScaled cannot draw from an 8-bit indexed surface (it reports "Blit combination not
// supported" and draws nothing; the program shows this at start-up), so SDL draws a scaled figure
// the way an SDL program on 8-bit surfaces has to: SDL_SoftStretch of the frame into a scratch
// surface, then SDL_BlitSurface of that with the colour key.
#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_pictures.h"
#include "bench/ratio_report.h"
#include "stage/image/dib.h"
#include "stage/sprites/stage.h"

namespace {

constexpr int kStageWidth = 672;
constexpr int kStageHeight = 550;
constexpr int kWorldWidth = 2688;
constexpr int kLayerHeight = 462;
constexpr int kLayerY = kStageHeight - kLayerHeight;
constexpr int kOffset = 1008;  // the view's left edge in the background, mid-level
constexpr int kFrameWidth = 45;
constexpr int kFrameHeight = 73;
constexpr int kSheetColumns = 8;
constexpr int kSheetRows = 4;
constexpr int kSheets = 4;
constexpr int kFigures = 100;  // the sheets themselves and 96 clones
constexpr uint32_t kSeed = 0x5a617276;

uint8_t SheetKey(int sheet) {
  return sheet == kSheets - 1 ? bench::kAltKey : bench::kKey;
}

// One small figure: its sheet, where it stands, its frame and scale. Drawn in list order.
struct Figure {
  int sheet;
  int x, y, frame, scale;
};

// Figures scattered over the stage, some cut by its edges; every fourth at full size.
std::vector<Figure> PlaceFigures() {
  std::mt19937 rng(kSeed);
  std::vector<Figure> figures;
  for (int i = 0; i < kFigures; ++i) {
    Figure f;
    f.sheet = i < kSheets ? i : static_cast<int>(rng() % kSheets);
    f.x = static_cast<int>(rng() % (kStageWidth + 30)) - 30;
    f.y = static_cast<int>(rng() % (kStageHeight + 20)) - 20;
    f.frame = static_cast<int>(rng() % (kSheetColumns * kSheetRows));
    f.scale = i % 4 == 0 ? 100 : 30 + static_cast<int>(rng() % 70);
    figures.push_back(f);
  }
  return figures;
}

struct Pictures {
  bench::Picture background = bench::DrawLandscape(kWorldWidth, kStageHeight, kSeed + 1);
  bench::Picture farHills = bench::DrawHillLayer(kWorldWidth, kLayerHeight, kSeed + 2, false);
  bench::Picture nearHills = bench::DrawHillLayer(kWorldWidth, kLayerHeight, kSeed + 3, true);
  std::vector<bench::Picture> sheets;
  Pictures() {
    for (int i = 0; i < kSheets; ++i)
      sheets.push_back(bench::DrawFigureSheet(kFrameWidth, kFrameHeight, kSheetColumns, kSheetRows,
                                              kSeed + 10 + i, SheetKey(i)));
  }
};

bool SamePixels(const zarvel::CDIB& image, const bench::Picture& picture) {
  if (image.GetWidth() != picture.width || image.GetHeight() != picture.height) return false;
  for (int y = 0; y < picture.height; ++y)
    if (std::memcmp(image.PixelAddress(0, y), picture.Row(y), picture.width) != 0) return false;
  return true;
}

// Our stage, loaded from GIF files written to a temporary folder.
class OurScene {
 public:
  OurScene(const Pictures& pictures, const std::vector<Figure>& figures) : m_figures(figures) {
    const bench::Palette& palette = bench::GamePalette();
    auto write = [&](const std::string& name, const bench::Picture& picture) {
      const std::string path = m_folder.Path(name);
      bench::WriteFileOrDie(path, bench::EncodeGif(picture, palette));
      return path;
    };
    m_ok = m_stage.LoadScrollingBackground(write("background.gif", pictures.background), false,
                                           kStageWidth, kStageHeight);
    m_stage.MoveBackground(kOffset, 0);
    m_ok = m_ok && m_stage.BackgroundOffsetX() == kOffset &&
           SamePixels(*m_stage.Background(), pictures.background);
    int16_t layers[2] = {
        m_stage.CreateSprite(write("far.gif", pictures.farHills), kWorldWidth, kLayerHeight),
        m_stage.CreateSprite(write("near.gif", pictures.nearHills), kWorldWidth, kLayerHeight)};
    for (int16_t layer : layers)
      m_ok = m_ok && layer && m_stage.MoveSprite(layer, -kOffset, kLayerY, 0);
    m_ok = m_ok && SamePixels(*m_stage.Sprite(layers[0]), pictures.farHills) &&
           SamePixels(*m_stage.Sprite(layers[1]), pictures.nearHills);
    int16_t sheets[kSheets];
    for (int i = 0; i < kSheets; ++i) {
      sheets[i] =
          m_stage.CreateSprite(write("sheet" + std::to_string(i) + ".gif", pictures.sheets[i]),
                               kFrameWidth, kFrameHeight);
      m_ok = m_ok && sheets[i] && SamePixels(*m_stage.Sprite(sheets[i]), pictures.sheets[i]) &&
             m_stage.Sprite(sheets[i])->transparentIndex == SheetKey(i);
    }
    for (size_t i = 0; i < figures.size(); ++i) {
      const Figure& f = figures[i];
      const int16_t index =
          i < kSheets ? sheets[i] : m_stage.CloneSprite(sheets[f.sheet], f.x, f.y);
      m_ok = m_ok && index && m_stage.MoveSprite(index, f.x, f.y, f.frame) &&
             m_stage.ScaleSprite(index, f.scale);
      m_figureIndex.push_back(index);
    }
  }

  bool ok() const { return m_ok; }
  zarvel::Stage& stage() { return m_stage; }
  const zarvel::CDIB& buffer() const { return *m_stage.StageBuffer(); }
  // Sets every figure to full size, or back to its own scale.
  void AllAtFullSize(bool full) {
    for (size_t i = 0; i < m_figures.size(); ++i)
      m_stage.ScaleSprite(m_figureIndex[i], full ? 100 : m_figures[i].scale);
  }
  // Moves every figure on to its next frame, in place: its next copy is not the one before.
  void StepFrames() {
    ++m_step;
    for (size_t i = 0; i < m_figures.size(); ++i) {
      const Figure& f = m_figures[i];
      m_stage.MoveSprite(m_figureIndex[i], static_cast<int16_t>(f.x), static_cast<int16_t>(f.y),
                         static_cast<int16_t>((f.frame + m_step) % (kSheetColumns * kSheetRows)));
    }
  }

 private:
  bench::TempFolder m_folder;
  zarvel::Stage m_stage;
  std::vector<Figure> m_figures;
  std::vector<int16_t> m_figureIndex;
  int m_step = 0;
  bool m_ok = false;
};

// The same scene on SDL 8-bit surfaces sharing one palette (so every blit is an identity copy).
class SdlScene {
 public:
  SdlScene(const Pictures& pictures, const std::vector<Figure>& figures, bool allAtFullSize)
      : m_figures(figures) {
    const bench::Palette& colors = bench::GamePalette();
    m_palette = SDL_AllocPalette(256);
    SDL_Color entries[256];
    for (int i = 0; i < 256; ++i)
      entries[i] = {colors[i].r, colors[i].g, colors[i].b, 255};
    SDL_SetPaletteColors(m_palette, entries, 0, 256);
    m_stage = NewSurface(kStageWidth, kStageHeight);
    m_background = FromPicture(pictures.background);
    m_layers[0] = FromPicture(pictures.farHills);
    m_layers[1] = FromPicture(pictures.nearHills);
    for (SDL_Surface* layer : m_layers)
      SDL_SetColorKey(layer, SDL_TRUE, bench::kKey);
    for (int i = 0; i < kSheets; ++i) {
      m_sheets[i] = FromPicture(pictures.sheets[i]);
      SDL_SetColorKey(m_sheets[i], SDL_TRUE, SheetKey(i));
      m_scratch[i] = NewSurface(kFrameWidth, kFrameHeight);
      SDL_SetColorKey(m_scratch[i], SDL_TRUE, SheetKey(i));
    }
    if (allAtFullSize)
      for (Figure& f : m_figures)
        f.scale = 100;
  }
  ~SdlScene() {
    for (SDL_Surface* s : m_scratch)
      SDL_FreeSurface(s);
    for (SDL_Surface* s : m_sheets)
      SDL_FreeSurface(s);
    for (SDL_Surface* s : m_layers)
      SDL_FreeSurface(s);
    SDL_FreeSurface(m_background);
    SDL_FreeSurface(m_stage);
    SDL_FreePalette(m_palette);
  }
  SdlScene(const SdlScene&) = delete;
  SdlScene& operator=(const SdlScene&) = delete;

  // Composes one frame; false when a blit fails.
  bool Compose() {
    bool ok = true;
    SDL_Rect view{kOffset, 0, kStageWidth, kStageHeight};
    SDL_Rect origin{0, 0, 0, 0};
    ok &= SDL_BlitSurface(m_background, &view, m_stage, &origin) == 0;
    for (SDL_Surface* layer : m_layers) {
      SDL_Rect at{-kOffset, kLayerY, 0, 0};
      ok &= SDL_BlitSurface(layer, nullptr, m_stage, &at) == 0;
    }
    for (const Figure& f : m_figures) {
      const SDL_Rect frame{(f.frame % kSheetColumns) * kFrameWidth,
                           (f.frame / kSheetColumns) * kFrameHeight, kFrameWidth, kFrameHeight};
      SDL_Rect at{f.x, f.y, 0, 0};
      if (f.scale == 100) {
        ok &= SDL_BlitSurface(m_sheets[f.sheet], &frame, m_stage, &at) == 0;
      } else {
        const SDL_Rect scaled{0, 0, kFrameWidth * f.scale / 100, kFrameHeight * f.scale / 100};
        SDL_Surface* scratch = m_scratch[f.sheet];
        ok &= SDL_SoftStretch(m_sheets[f.sheet], &frame, scratch, &scaled) == 0;
        SDL_Rect part = scaled;
        ok &= SDL_BlitSurface(scratch, &part, m_stage, &at) == 0;
      }
    }
    return ok;
  }

  SDL_Surface* stage() const { return m_stage; }
  SDL_Surface* sheet(int i) const { return m_sheets[i]; }

 private:
  SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    if (!s) {
      std::fprintf(stderr, "SDL_CreateRGBSurfaceWithFormat: %s\n", SDL_GetError());
      std::exit(1);
    }
    SDL_SetSurfacePalette(s, m_palette);
    return s;
  }
  SDL_Surface* FromPicture(const bench::Picture& picture) {
    SDL_Surface* s = NewSurface(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
      std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                  picture.Row(y), picture.width);
    return s;
  }

  std::vector<Figure> m_figures;
  SDL_Palette* m_palette = nullptr;
  SDL_Surface* m_stage = nullptr;
  SDL_Surface* m_background = nullptr;
  SDL_Surface* m_layers[2] = {};
  SDL_Surface* m_sheets[kSheets] = {};
  SDL_Surface* m_scratch[kSheets] = {};
};

// Bytes where our stage buffer and the SDL stage differ; those outside the rectangles of scaled
// figures are counted in outsideScaled.
size_t CountDifferences(const zarvel::CDIB& ours, SDL_Surface* sdl,
                        const std::vector<Figure>& figures, size_t& outsideScaled) {
  std::vector<uint8_t> scaledArea(static_cast<size_t>(kStageWidth) * kStageHeight, 0);
  for (const Figure& f : figures) {
    if (f.scale == 100) continue;
    for (int y = std::max(0, f.y); y < std::min(kStageHeight, f.y + kFrameHeight); ++y)
      for (int x = std::max(0, f.x); x < std::min(kStageWidth, f.x + kFrameWidth); ++x)
        scaledArea[static_cast<size_t>(y) * kStageWidth + x] = 1;
  }
  size_t diffs = 0;
  outsideScaled = 0;
  for (int y = 0; y < kStageHeight; ++y) {
    const uint8_t* a = ours.PixelAddress(0, y);
    const uint8_t* b =
        static_cast<const uint8_t*>(sdl->pixels) + static_cast<size_t>(y) * sdl->pitch;
    for (int x = 0; x < kStageWidth; ++x) {
      if (a[x] == b[x]) continue;
      ++diffs;
      if (!scaledArea[static_cast<size_t>(y) * kStageWidth + x]) ++outsideScaled;
    }
  }
  return diffs;
}

// Shows what SDL_BlitScaled does with a colour-keyed 8-bit surface.
void ProbeBlitScaled(SDL_Surface* sheet) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_SetSurfacePalette(target, sheet->format->palette);
  std::memset(target->pixels, 77, static_cast<size_t>(target->pitch) * target->h);
  SDL_Rect frame{0, 0, kFrameWidth, kFrameHeight};
  SDL_Rect half{0, 0, kFrameWidth / 2, kFrameHeight / 2};
  SDL_ClearError();
  const int result = SDL_BlitScaled(sheet, &frame, target, &half);
  size_t changed = 0;
  for (int y = 0; y < target->h; ++y)
    for (int x = 0; x < target->w; ++x)
      changed += static_cast<const uint8_t*>(target->pixels)[y * target->pitch + x] != 77;
  std::printf(
      "SDL_BlitScaled, 8-bit colour-keyed surface to 8-bit surface at 50 %%: returns %d (\"%s\"), "
      "%zu pixels drawn\n",
      result, SDL_GetError(), changed);
  std::printf(
      "SDL path measured: SDL_BlitSurface (identity copy for the background view, colour-keyed "
      "1-byte copy for the layers and full-size figures); scaled figures: SDL_SoftStretch "
      "(nearest, 8-bit) into a scratch surface, then SDL_BlitSurface with the colour key\n");
  SDL_FreeSurface(target);
}

bool WriteFrames(const std::string& folder, OurScene& ours, SdlScene& sdl) {
  return ours.buffer().Save(folder + "/zarvel.bmp") &&
         SDL_SaveBMP(sdl.stage(), (folder + "/sdl2.bmp").c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // --frames_out=DIR writes both composed frames there as BMP files for a look.
  std::string framesOut;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--frames_out=", 13) == 0) {
      framesOut = argv[i] + 13;
      for (int j = i; j < argc; ++j)
        argv[j] = argv[j + 1];
      --argc;
      --i;
    }
  }

  SDL_version version;
  SDL_GetVersion(&version);
  std::printf("SDL %d.%d.%d\n", version.major, version.minor, version.patch);

  const Pictures pictures;
  const std::vector<Figure> figures = PlaceFigures();
  OurScene ours(pictures, figures);
  if (!ours.ok()) {
    std::fprintf(stderr, "our stage could not be set up with the benchmark scene\n");
    return 1;
  }
  SdlScene sdl(pictures, figures, false);
  SdlScene sdlFull(pictures, figures, true);
  ProbeBlitScaled(sdl.sheet(0));

  // The two frames must agree: exactly with every figure at full size; with the scaled figures,
  // only inside their rectangles (SDL samples the source at pixel centres in 16.16 fixed point,
  // our stretch at the left and top edges in single-precision sums).
  ours.AllAtFullSize(true);
  if (!ours.stage().UpdateStage() || !sdlFull.Compose()) {
    std::fprintf(stderr, "composition failed: %s\n", SDL_GetError());
    return 1;
  }
  size_t outside = 0;
  const size_t fullDiffs = CountDifferences(ours.buffer(), sdlFull.stage(), {}, outside);
  ours.AllAtFullSize(false);
  if (!ours.stage().UpdateStage() || !sdl.Compose()) {
    std::fprintf(stderr, "composition failed: %s\n", SDL_GetError());
    return 1;
  }
  const size_t diffs = CountDifferences(ours.buffer(), sdl.stage(), figures, outside);
  const double total = static_cast<double>(kStageWidth) * kStageHeight;
  std::printf("check, every figure at 100 %%: %zu of %.0f bytes differ between zarvel and SDL\n",
              fullDiffs, total);
  std::printf(
      "check, benchmark scene: %zu bytes differ (%.2f %%), %zu of them outside scaled figures\n",
      diffs, 100.0 * static_cast<double>(diffs) / total, outside);
  if (fullDiffs != 0 || outside != 0) {
    std::fprintf(stderr, "the two compositions disagree\n");
    return 1;
  }
  if (!framesOut.empty() && !WriteFrames(framesOut, ours, sdl)) {
    std::fprintf(stderr, "cannot write the frames to %s\n", framesOut.c_str());
    return 1;
  }

  benchmark::RegisterBenchmark("compose/zarvel", [&ours](benchmark::State& state) {
    for (auto _ : state) {
      benchmark::DoNotOptimize(ours.stage().UpdateStage());
      benchmark::ClobberMemory();
    }
  })->Unit(benchmark::kMicrosecond);
  // The same scene with every figure on a new frame in every composition: no copy repeats the
  // one before, so none is drawn from kept runs (the moves are timed with it).
  benchmark::RegisterBenchmark("compose/zarvel_frames_stepping", [&ours](benchmark::State& state) {
    for (auto _ : state) {
      ours.StepFrames();
      benchmark::DoNotOptimize(ours.stage().UpdateStage());
      benchmark::ClobberMemory();
    }
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("compose/sdl2", [&sdl](benchmark::State& state) {
    for (auto _ : state) {
      benchmark::DoNotOptimize(sdl.Compose());
      benchmark::ClobberMemory();
    }
  })->Unit(benchmark::kMicrosecond);
  std::vector<uint8_t> copy(static_cast<size_t>(kStageWidth) * kStageHeight);
  benchmark::RegisterBenchmark("compose/memcpy_floor", [&ours, &copy](benchmark::State& state) {
    const uint8_t* from = ours.buffer().Bits();
    for (auto _ : state) {
      std::memcpy(copy.data(), from, copy.size());
      benchmark::DoNotOptimize(copy.data());
      benchmark::ClobberMemory();
    }
  })->Unit(benchmark::kMicrosecond);

  return bench::RunWithRatios(
      argc, argv,
      {{"compose zarvel/sdl2", "compose/zarvel", "compose/sdl2"},
       {"compose zarvel/memcpy_floor", "compose/zarvel", "compose/memcpy_floor"}});
}
