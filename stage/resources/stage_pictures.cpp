// Build tool: draws the control's own pictures (the toolbox picture and the property page's
// picture) and writes them as 8-bit BMP files into the folder given.
//
//   stage_pictures OUTDIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// A small warm palette shared by both pictures.
const std::vector<Rgb> kColors = {
    {255, 255, 255},  // 0 white
    {74, 48, 34},     // 1 dark brown outline
    {150, 196, 228},  // 2 sky high
    {196, 222, 236},  // 3 sky low
    {112, 164, 84},   // 4 grass
    {78, 126, 62},    // 5 grass shade
    {214, 92, 64},    // 6 red coat
    {246, 214, 170},  // 7 skin
    {252, 214, 96},   // 8 sun
    {132, 96, 66},    // 9 trunk
    {238, 228, 204},  // 10 frame light
};

class Canvas {
 public:
  Canvas(int w, int h) : m_w(w), m_h(h), m_px(w * h, 0) {}
  void Set(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < m_w && y < m_h) m_px[y * m_w + x] = c;
  }
  void Fill(int x0, int y0, int x1, int y1, uint8_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        Set(x, y, c);
  }
  void Disc(double cx, double cy, double r, uint8_t c) {
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x)
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) Set(x, y, c);
  }
  // Sky, a rolling hill with a shaded rim, a sun, a tree and a child, scaled to the canvas.
  void Landscape() {
    const double s = m_w / 16.0;
    for (int y = 0; y < m_h; ++y)
      Fill(0, y, m_w, y + 1, y < m_h / 3 ? 2 : 3);
    Disc(12 * s, 3.5 * s, 1.8 * s, 8);
    for (int x = 0; x < m_w; ++x) {
      int top = static_cast<int>(m_h * 0.62 - std::sin(x / (m_w / 3.1)) * m_h * 0.08);
      Fill(x, top, x + 1, m_h, 4);
      Fill(x, top, x + 1, top + std::max(1, static_cast<int>(s / 2)), 5);
    }
    Fill(static_cast<int>(3 * s), static_cast<int>(5.5 * s), static_cast<int>(3.8 * s),
         static_cast<int>(9.5 * s), 9);
    Disc(3.4 * s, 5 * s, 2.1 * s, 5);
    Disc(3.2 * s, 4.6 * s, 1.6 * s, 4);
    Disc(9 * s, 7.2 * s, 0.9 * s, 7);
    Fill(static_cast<int>(8.2 * s), static_cast<int>(8 * s), static_cast<int>(9.8 * s),
         static_cast<int>(10.6 * s), 6);
    for (int x = 0; x < m_w; ++x)
      Set(x, 0, 1), Set(x, m_h - 1, 1);
    for (int y = 0; y < m_h; ++y)
      Set(0, y, 1), Set(m_w - 1, y, 1);
  }
  bool WriteBmp(const std::string& path) const {
    const int rowBytes = (m_w + 3) & ~3;
    const uint32_t offset = 14 + 40 + 1024;
    std::vector<uint8_t> f(offset + rowBytes * m_h, 0);
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i)
        f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B', f[1] = 'M';
    put32(2, static_cast<uint32_t>(f.size()));
    put32(10, offset);
    put32(14, 40);
    put32(18, m_w);
    put32(22, m_h);
    f[26] = 1;
    f[28] = 8;
    put32(34, rowBytes * m_h);
    put32(46, 256);
    put32(50, 256);
    for (size_t i = 0; i < kColors.size(); ++i) {
      f[54 + i * 4] = kColors[i].b;
      f[55 + i * 4] = kColors[i].g;
      f[56 + i * 4] = kColors[i].r;
    }
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x)
        f[offset + (m_h - 1 - y) * rowBytes + x] = m_px[y * m_w + x];
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(f.data(), 1, f.size(), out) == f.size();
    return std::fclose(out) == 0 && ok;
  }

 private:
  int m_w, m_h;
  std::vector<uint8_t> m_px;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: stage_pictures OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  Canvas toolbox(16, 15);
  toolbox.Landscape();
  Canvas page(96, 96);
  page.Landscape();
  return toolbox.WriteBmp(dir + "/toolbox.bmp") && page.WriteBmp(dir + "/proppage.bmp") ? 0 : 1;
}
