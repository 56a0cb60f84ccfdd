// One ground test of the game: a child's shadow, scaled to its depth, against the 2688 x 462
// ground mask, by CollisionCheck (the mask's pixels decide, whatever frame the shadow shows).
// Accurate where it touches at once, accurate where it floats above the ground (the whole overlap
// is scanned), and by rectangles. Times are per call.
//
// Also a large frame at a large scale against itself, where the whole overlap is scanned: its cost
// follows the frame's source pixels, not the stage pixels the scale covers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

#include "bench/bench_pictures.h"
#include "stage/collision/collision.h"
#include "stage/sprites/stage.h"

namespace {

constexpr int kMaskWidth = 2688;
constexpr int kMaskHeight = 462;
constexpr int kShadowWidth = 25;
constexpr int kShadowHeight = 10;

// A soft oval shadow in frames 0..15 and an empty frame 16, on the key value.
bench::Picture ShadowSheet() {
  bench::Picture sheet(kShadowWidth * 17, kShadowHeight, bench::kKey);
  for (int f = 0; f < 16; ++f)
    for (int y = 0; y < kShadowHeight; ++y)
      for (int x = 0; x < kShadowWidth; ++x) {
        const double dx = (x - 12.0) / 12.0, dy = (y - 4.5) / 4.5;
        if (dx * dx + dy * dy < 1.0) sheet.At(f * kShadowWidth + x, y) = 40;
      }
  return sheet;
}

class Scene {
 public:
  Scene() {
    const bench::Palette& palette = bench::GamePalette();
    auto write = [&](const char* name, const bench::Picture& p) {
      const std::string path = m_folder.Path(name);
      bench::WriteFileOrDie(path, bench::EncodeGif(p, palette));
      return path;
    };
    bench::Picture mask = bench::DrawHillLayer(kMaskWidth, kMaskHeight, 0x6d61736b, false);
    // With a scaled shadow both pixels come from the mask: one under the shadow, one at the
    // shadow's frame position in the mask's top-left corner, which is kept opaque for that.
    for (int y = 0; y < kShadowHeight * 2; ++y)
      for (int x = 1; x < kShadowWidth * 18; ++x)
        mask.At(x, y) = 1;
    m_ok = m_stage.LoadScrollingBackground(
        write("background.gif", bench::DrawLandscape(kMaskWidth, 550, 7)), false, 672, 550);
    m_mask = m_stage.CreateSprite(write("mask.gif", mask), kMaskWidth, kMaskHeight);
    m_shadow =
        m_stage.CreateSprite(write("shadow.gif", ShadowSheet()), kShadowWidth, kShadowHeight);
    m_ok = m_ok && m_mask > 0 && m_shadow > 0;
    m_stage.MoveSprite(static_cast<int16_t>(m_mask), -1000, 88, 0);
    m_stage.ScaleSprite(static_cast<int16_t>(m_shadow), 60);
    // The ridge under the shadow's middle column: the first opaque row of the mask there.
    const int column = 1000 + 300 + kShadowWidth * 60 / 200;
    m_ground = 0;
    while (m_ground < kMaskHeight && mask.pixels[m_ground * kMaskWidth + column] == bench::kKey)
      ++m_ground;
  }
  bool Ok() const { return m_ok && m_ground < kMaskHeight; }
  // Puts the shadow with its bottom on the ridge, or `above` pixels higher, in frame `frame`.
  void Place(int above, int frame) {
    m_stage.MoveSprite(static_cast<int16_t>(m_shadow), 300,
                       static_cast<int16_t>(88 + m_ground - 5 - above),
                       static_cast<int16_t>(frame));
  }
  bool Check(bool accurate) {
    return zarvel::CollisionCheck(m_stage, static_cast<int16_t>(m_shadow),
                                  static_cast<int16_t>(m_mask), accurate);
  }

 private:
  bench::TempFolder m_folder;
  zarvel::Stage m_stage;
  int m_mask = 0, m_shadow = 0, m_ground = 0;
  bool m_ok = false;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Run(benchmark::State& state, int above, int frame, bool accurate, bool expected) {
  Scene& scene = TheScene();
  scene.Place(above, frame);
  if (scene.Check(accurate) != expected) {
    state.SkipWithError("the collision gave an unexpected answer");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(scene.Check(accurate));
}

// A sheet of two size x size frames: frame 0 a hill layer (transparent sky, opaque hills), frame
// 1 transparent. The first sprite is a clone showing frame 1, so with both scaled every pixel pair
// read from the sheet has a transparent first pixel and the check scans the whole overlap.
class LargeScene {
 public:
  explicit LargeScene(int size) {
    bench::Picture sheet(size * 2, size, bench::kKey);
    const bench::Picture hills = bench::DrawHillLayer(size, size, 0x6c617267, false);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        sheet.At(x, y) = hills.pixels[static_cast<size_t>(y) * size + x];
    const std::string bg = m_folder.Path("background.gif");
    const std::string frames = m_folder.Path("frames.gif");
    bench::WriteFileOrDie(bg, bench::EncodeGif(bench::Picture(64, 64, 1), bench::GamePalette()));
    bench::WriteFileOrDie(frames, bench::EncodeGif(sheet, bench::GamePalette()));
    const auto n = static_cast<int16_t>(size);
    m_ok = m_stage.LoadBackground(bg, false) && m_stage.CreateSprite(frames, n, n) == 1 &&
           m_stage.CloneSprite(1, 0, 0) == 2;
    m_stage.MoveSprite(1, 0, 0, 0);
    m_stage.MoveSprite(2, 0, 0, 1);
  }
  bool Ok() const { return m_ok; }
  bool Check(int scale) {
    m_stage.ScaleSprite(1, static_cast<int16_t>(scale));
    m_stage.ScaleSprite(2, static_cast<int16_t>(scale));
    return zarvel::CollisionCheck(m_stage, 2, 1, true);
  }

 private:
  bench::TempFolder m_folder;
  zarvel::Stage m_stage;
  bool m_ok = false;
};

void BM_LargeScaled(benchmark::State& state) {
  static std::map<int, std::unique_ptr<LargeScene>> scenes;
  const int size = static_cast<int>(state.range(0));
  const int scale = static_cast<int>(state.range(1));
  auto& scene = scenes[size];
  if (!scene) scene = std::make_unique<LargeScene>(size);
  if (!scene->Ok() || scene->Check(scale)) {
    state.SkipWithError("the large scene could not be built or gave an unexpected answer");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(scene->Check(scale));
}

void BM_AccurateTouching(benchmark::State& s) {
  Run(s, 0, 16, true, true);
}
void BM_AccurateInTheAir(benchmark::State& s) {
  Run(s, 20, 3, true, false);
}
void BM_Rectangles(benchmark::State& s) {
  Run(s, 0, 3, false, true);
}

BENCHMARK(BM_AccurateTouching)->Name("collision/accurate_touching");
BENCHMARK(BM_AccurateInTheAir)->Name("collision/accurate_in_the_air");
BENCHMARK(BM_Rectangles)->Name("collision/rectangles");
BENCHMARK(BM_LargeScaled)
    ->Name("collision/large_scaled")
    ->ArgNames({"frame", "scale"})
    ->Args({400, 2000})
    ->Args({2000, 3000})
    ->Args({2000, 32767})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!TheScene().Ok()) {
    std::fprintf(stderr, "the collision scene could not be built\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
