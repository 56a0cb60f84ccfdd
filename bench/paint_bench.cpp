// Painting one full game frame of 672 x 550 into a top-level window under the offscreen platform,
// at the stage's own size and at 200 % (each stage pixel a 2 x 2 block, as a window scaled up on
// a large screen shows it):
// our stage widget (an 8-bit landscape background with 40 small figures composed over it,
// converted through its colour table into the window's backing store) against a plain QWidget
// whose paintEvent draws the same pixels as a QImage::Format_Indexed8 with the same colour table
// through QPainter::drawImage. Both widgets are opaque and are painted by repaint(), so the
// window system's part of the work is the same for both.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBackingStore>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>

#include "bench/bench_pictures.h"
#include "bench/ratio_report.h"
#include "stage/control/zarvel_ctrl.h"

namespace {

constexpr int kWidth = 672;
constexpr int kHeight = 550;
constexpr int kFrameWidth = 45;
constexpr int kFrameHeight = 73;
constexpr int kSheetColumns = 8;
constexpr int kSheetRows = 4;
constexpr int kFigures = 40;  // the sheet itself and 39 clones
constexpr uint32_t kSeed = 0x7061696e;

// The peer: the frame as an 8-bit QImage, drawn whole by the painter, scaled by a whole number.
class DrawImageWidget : public QWidget {
 public:
  explicit DrawImageWidget(QImage frame, int scale = 1)
      : m_frame(std::move(frame)), m_scale(scale) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(m_frame.size() * scale);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.scale(m_scale, m_scale);
    painter.drawImage(0, 0, m_frame);
  }

 private:
  QImage m_frame;
  int m_scale;
};

// The stage buffer as an 8-bit QImage with the stage's colour table.
QImage IndexedCopy(const zarvel::CDIB& buffer) {
  QImage image(buffer.GetWidth(), buffer.GetHeight(), QImage::Format_Indexed8);
  QList<QRgb> colors;
  for (int i = 0; i < 256; ++i) {
    const uint8_t* e = buffer.ColorTable() + i * 4;
    colors.push_back(qRgb(e[2], e[1], e[0]));
  }
  image.setColorTable(colors);
  for (int y = 0; y < buffer.GetHeight(); ++y)
    std::copy_n(buffer.PixelAddress(0, y), buffer.GetWidth(), image.scanLine(y));
  return image;
}

// A top-level window's backing store as an image; null when it is not one.
QImage Shown(QWidget& window, int scale = 1) {
  QPaintDevice* device = window.backingStore() ? window.backingStore()->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return {};
  return static_cast<QImage*>(device)
      ->copy(0, 0, kWidth * scale, kHeight * scale)
      .convertToFormat(QImage::Format_RGB32);
}

// Our widget with the frame composed: the background and the figures, scattered with a fixed seed.
bool SetUpStage(zarvel::CZarvelCtrl& control, const bench::TempFolder& folder) {
  const bench::Palette& palette = bench::GamePalette();
  const std::string background = folder.Path("background.gif");
  const std::string sheet = folder.Path("sheet.gif");
  bench::WriteFileOrDie(background,
                        bench::EncodeGif(bench::DrawLandscape(kWidth, kHeight, kSeed), palette));
  bench::WriteFileOrDie(
      sheet, bench::EncodeGif(bench::DrawFigureSheet(kFrameWidth, kFrameHeight, kSheetColumns,
                                                     kSheetRows, kSeed + 1, bench::kKey),
                              palette));
  zarvel::Stage& stage = control.GetStage();
  if (!stage.LoadBackground(background, false)) return false;
  const int16_t first = stage.CreateSprite(sheet, kFrameWidth, kFrameHeight);
  if (!first) return false;
  std::mt19937 rng(kSeed);
  for (int i = 0; i < kFigures; ++i) {
    const auto x = static_cast<int16_t>(rng() % (kWidth - kFrameWidth));
    const auto y = static_cast<int16_t>(rng() % (kHeight - kFrameHeight));
    const int16_t index = i == 0 ? first : stage.CloneSprite(first, x, y);
    const auto frame = static_cast<int16_t>(rng() % (kSheetColumns * kSheetRows));
    if (!index || !stage.MoveSprite(index, x, y, frame)) return false;
  }
  return stage.UpdateStage() && control.StageSize() == QSize(kWidth, kHeight);
}

void RepaintWhole(benchmark::State& state, QWidget& widget) {
  for (auto _ : state) {
    widget.repaint();
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);

  bench::TempFolder folder;
  zarvel::CZarvelCtrl ours;
  if (!SetUpStage(ours, folder)) {
    std::fprintf(stderr, "our stage could not be set up with the benchmark frame\n");
    return 1;
  }
  zarvel::CZarvelCtrl ours200;
  ours200.SetScale(2);
  if (!SetUpStage(ours200, folder)) {
    std::fprintf(stderr, "our stage at 200 %% could not be set up with the benchmark frame\n");
    return 1;
  }
  DrawImageWidget peer(IndexedCopy(*ours.GetStage().StageBuffer()));
  DrawImageWidget peer200(IndexedCopy(*ours.GetStage().StageBuffer()), 2);
  for (QWidget* widget : {static_cast<QWidget*>(&ours), static_cast<QWidget*>(&ours200),
                          static_cast<QWidget*>(&peer), static_cast<QWidget*>(&peer200)})
    widget->show();
  QCoreApplication::processEvents();

  // Both windows must show the same frame, at each scale.
  for (const auto& [mine, theirs, scale] :
       {std::tuple<QWidget*, QWidget*, int>{&ours, &peer, 1}, {&ours200, &peer200, 2}}) {
    mine->repaint();
    theirs->repaint();
    const QImage oursShown = Shown(*mine, scale);
    if (oursShown.isNull() || oursShown != Shown(*theirs, scale)) {
      std::fprintf(stderr, "the two windows do not show the same frame at %d00 %%\n", scale);
      return 1;
    }
  }
  std::printf("check: both windows show the same %d x %d frame; platform %s, backing store %s\n",
              kWidth, kHeight, qPrintable(QGuiApplication::platformName()),
              ours.backingStore()->paintDevice()->devType() == QInternal::Image ? "an image"
                                                                                : "not an image");

  benchmark::RegisterBenchmark("paint/zarvel", [&ours](benchmark::State& state) {
    RepaintWhole(state, ours);
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("paint/drawImage", [&peer](benchmark::State& state) {
    RepaintWhole(state, peer);
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("paint200/zarvel", [&ours200](benchmark::State& state) {
    RepaintWhole(state, ours200);
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("paint200/drawImage", [&peer200](benchmark::State& state) {
    RepaintWhole(state, peer200);
  })->Unit(benchmark::kMicrosecond);

  return bench::RunWithRatios(
      argc, argv,
      {{"ours/drawImage", "paint/zarvel", "paint/drawImage"},
       {"ours/drawImage at 200%", "paint200/zarvel", "paint200/drawImage"}});
}
