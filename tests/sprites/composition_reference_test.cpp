// The stage's composition against the plain reference composer: random copies of every depth and
// clipping, and random scenes composed frame after frame, compared byte for byte. Seeds are fixed,
// so a failure names a scene that fails again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "reference_composer.h"
#include "stage/image/palette.h"
#include "stage/sprites/stage.h"
#include "tests/support/fixtures.h"

using namespace testing_support;
using zarvel::CDIB;

namespace {

constexpr uint32_t kSeed = 20261214;

// Small helpers over one random source, so that every draw is a plain modulo of the generator's
// output and the same on every platform.
class Random {
 public:
  explicit Random(uint32_t seed) : m_rng(seed) {}
  // An integer in [lo, hi].
  int In(int lo, int hi) {
    return lo + static_cast<int>(m_rng() % static_cast<uint32_t>(hi - lo + 1));
  }
  bool Chance(int percent) { return In(0, 99) < percent; }
  template <typename T, size_t N>
  T Pick(const T (&values)[N]) {
    return values[In(0, static_cast<int>(N) - 1)];
  }

 private:
  std::mt19937 m_rng;
};

// Fills an image's bytes with runs of the key (clearCount in 10 of them) between runs of other
// values, some of them one away from the key; the top-left byte is the key.
void FillWithHoles(CDIB& image, uint8_t key, int clearTenths, Random& random) {
  const int rowBytes = image.RowBytes();
  for (int y = 0; y < image.GetHeight(); ++y) {
    uint8_t* row = image.PixelAddress(0, y);
    int x = 0;
    while (x < rowBytes) {
      const int run = random.Chance(20) ? random.In(20, 90) : random.In(1, 8);
      const bool clear = random.In(0, 9) < clearTenths;
      for (int i = 0; i < run && x < rowBytes; ++i, ++x) {
        const int near = key + random.In(-1, 1);
        row[x] = clear               ? key
                 : random.Chance(10) ? static_cast<uint8_t>(near)
                                     : static_cast<uint8_t>(random.In(0, 255));
      }
    }
  }
  *image.PixelAddress(0, 0) = key;
  image.PixelsChanged();
}

std::vector<uint8_t> Bytes(const CDIB& image) {
  return {image.Bits(), image.Bits() + image.BitsSize()};
}

// A copy of image's header and pixel rows, to compose the expected picture in.
void CopyImage(const CDIB& image, CDIB& copy) {
  ASSERT_TRUE(copy.Create(image.GetWidth(), image.GetHeight(), image.BitsPerPixel()));
  ASSERT_EQ(copy.BitsSize(), image.BitsSize());
  std::memcpy(copy.Bits(), image.Bits(), image.BitsSize());
}

// One call of either copy with its arguments, for the failure message.
struct Call {
  bool stretch;
  int x, y, w, h, sx, sy, sw, sh, key;
  bool spans;
};

std::ostream& operator<<(std::ostream& out, const Call& c) {
  return out << (c.stretch ? "StretchCopyTo" : "CopyTo") << " x " << c.x << " y " << c.y << " w "
             << c.w << " h " << c.h << " sx " << c.sx << " sy " << c.sy << " sw " << c.sw << " sh "
             << c.sh << " key " << c.key << (c.spans ? " with spans" : "");
}

// Copies with the image's copies and with the reference, from the same destination bytes.
void ExpectSameCopy(const CDIB& src, CDIB& dest, const Call& c, const std::string& scene) {
  CDIB expected;
  CopyImage(dest, expected);
  const zarvel::OpaqueSpans* spans =
      c.spans && c.key != -1 ? src.SpansFor(static_cast<uint8_t>(c.key)) : nullptr;
  if (c.stretch) {
    src.StretchCopyTo(dest, c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh, c.key, spans);
    reference::StretchCopyTo(src, expected, c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh, c.key);
  } else {
    src.CopyTo(dest, c.x, c.y, c.w, c.h, c.sx, c.sy, c.key, spans);
    reference::CopyTo(src, expected, c.x, c.y, c.w, c.h, c.sx, c.sy, c.key);
  }
  ASSERT_EQ(Bytes(dest), Bytes(expected)) << scene << ": " << c;
}

// Drawn sizes: none, tiny, shrunk, the same, grown, huge, and any.
int DrawnSize(int size, Random& random) {
  const int percents[] = {0, 1, 10, 30, 50, 99, 100, 101, 150, 200, 333, 1000, 3000};
  if (random.Chance(25)) return random.In(-2, 3);
  return random.Chance(70) ? size * random.Pick(percents) / 100 : random.In(1, 400);
}

TEST(CompositionReference, CopiesOfEveryDepthMatchThePlainComposer) {
  const int depths[] = {8, 8, 24, 32};
  Random random(kSeed);
  for (int scene = 0; scene < 400; ++scene) {
    const std::string name = "copy scene " + std::to_string(scene);
    CDIB src;
    ASSERT_TRUE(src.Create(random.In(1, 90), random.In(1, 60), random.Pick(depths)));
    const uint8_t key = static_cast<uint8_t>(random.In(0, 255));
    FillWithHoles(src, key, random.In(0, 10), random);
    CDIB dest;
    ASSERT_TRUE(dest.Create(random.In(1, 120), random.In(1, 80), random.Chance(85) ? 8 : 24));
    FillWithHoles(dest, static_cast<uint8_t>(random.In(0, 255)), 0, random);
    for (int call = 0; call < 12; ++call) {
      Call c{};
      c.stretch = random.Chance(50);
      const int keys[] = {-1, key, key, key, key + 256, random.In(0, 255)};
      c.key = random.Pick(keys);
      c.spans = random.Chance(75);
      // Source rectangles mostly inside the image, some reaching past it or starting outside.
      c.sx = random.Chance(90) ? random.In(0, src.GetWidth() - 1) : random.In(-20, 100);
      c.sy = random.Chance(90) ? random.In(0, src.GetHeight() - 1) : random.In(-20, 70);
      c.sw = random.In(0, src.GetWidth());
      c.sh = random.In(0, src.GetHeight());
      c.w = c.stretch ? DrawnSize(c.sw, random) : c.sw;
      c.h = c.stretch ? DrawnSize(c.sh, random) : c.sh;
      // Places inside, across every edge and wholly outside.
      c.x = random.In(-c.w - 10, dest.GetWidth() + 10);
      c.y = random.In(-c.h - 10, dest.GetHeight() + 10);
      ExpectSameCopy(src, dest, c, name);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(CompositionReference, SpansFollowEveryChangeOfThePixels) {
  // The spans are kept between copies: each way of writing the source's pixels must be seen by
  // the next keyed copy.
  Random random(kSeed + 1);
  CDIB src(40, 30);
  const uint8_t key = 9;
  FillWithHoles(src, key, 5, random);
  CDIB other(40, 30);
  FillWithHoles(other, 200, 3, random);
  zarvel::Palette palette;
  for (int i = 0; i < 256; ++i)
    palette.entries.push_back(
        {static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2), static_cast<uint8_t>(i), 0});
  struct Change {
    const char* name;
    std::function<void()> write;
  };
  const Change changes[] = {
      {"opaque copy into it", [&] { other.CopyTo(src, 5, 3, 20, 20, 0, 0, -1); }},
      {"keyed copy into it", [&] { other.CopyTo(src, -3, 10, 30, 15, 2, 2, 200); }},
      {"scaled copy into it", [&] { other.StretchCopyTo(src, 10, 0, 25, 35, 0, 0, 40, 30, -1); }},
      {"re-indexing", [&] { src.MapToPalette(&palette); }},
      {"writing a byte and saying so",
       [&] {
         *src.PixelAddress(7, 7) = key;
         *src.PixelAddress(8, 7) = static_cast<uint8_t>(key + 1);
         src.PixelsChanged();
       }},
  };
  CDIB dest(64, 48);
  for (const Change& change : changes) {
    // Draw once so that the spans are worked out, change the pixels, then draw again.
    ExpectSameCopy(src, dest, {false, 4, 4, 40, 30, 0, 0, 0, 0, key, true}, change.name);
    change.write();
    ExpectSameCopy(src, dest, {false, 4, 4, 40, 30, 0, 0, 0, 0, key, true}, change.name);
    ExpectSameCopy(src, dest, {true, 1, 2, 61, 23, 0, 0, 40, 30, key, true}, change.name);
  }
}

TEST(CompositionReference, AScaledCopyMadeAgainFollowsEveryChange) {
  // A keyed scaled copy made twice in a row keeps what it drew for the next one: a copy that
  // differs in any one respect, or whose source pixels changed, must draw its own.
  Random random(kSeed + 4);
  const uint8_t key = 9;
  const Call base{true, 3, 2, 30, 25, 4, 5, 40, 30, key, true};
  auto with = [&](auto change) {
    Call c = base;
    change(c);
    return c;
  };
  struct Variant {
    const char* name;
    Call call;
    bool rewritePixels;
  };
  const Variant variants[] = {
      {"the same copy", base, false},
      {"the same copy elsewhere", with([](Call& c) { c.x += 7, c.y += 3; }), false},
      {"another source column", with([](Call& c) { c.sx += 1; }), false},
      {"another source row", with([](Call& c) { c.sy += 1; }), false},
      {"a wider source", with([](Call& c) { c.sw += 3; }), false},
      {"a taller source", with([](Call& c) { c.sh += 3; }), false},
      {"a wider drawing", with([](Call& c) { c.w += 2; }), false},
      {"a taller drawing", with([](Call& c) { c.h += 2; }), false},
      {"clipped on the left", with([](Call& c) { c.x = -5; }), false},
      {"clipped at the top", with([](Call& c) { c.y = -4; }), false},
      {"clipped on the right", with([](Call& c) { c.x = 64 - 12; }), false},
      {"clipped at the bottom", with([](Call& c) { c.y = 48 - 9; }), false},
      {"another key", with([](Call& c) { c.key = key + 1; }), false},
      {"without a key", with([](Call& c) { c.key = -1; }), false},
      {"rewritten pixels", base, true},
  };
  for (const int depth : {8, 24, 32}) {
    for (const Variant& v : variants) {
      const std::string name = std::string(v.name) + ", " + std::to_string(depth) + " bits";
      CDIB src;
      ASSERT_TRUE(src.Create(48, 40, depth));
      FillWithHoles(src, key, 4, random);
      CDIB dest(64, 48);
      FillWithHoles(dest, 200, 0, random);
      ExpectSameCopy(src, dest, base, name);
      ExpectSameCopy(src, dest, base, name);
      if (v.rewritePixels) FillWithHoles(src, key, 6, random);
      ExpectSameCopy(src, dest, v.call, name);
      if (HasFatalFailure()) return;
    }
  }
}

// A BMP file of 24 or 32 bits per pixel whose bytes are the image's bytes, rows bottom-up.
std::vector<uint8_t> DeepBmpBytes(const CDIB& image) {
  const uint32_t offset = static_cast<uint32_t>(CDIB::kFileHeaderSize + CDIB::kInfoHeaderSize);
  std::vector<uint8_t> bytes(offset + image.BitsSize(), 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<uint32_t>(bytes.size()));
  put32(10, offset);
  std::memcpy(&bytes[CDIB::kFileHeaderSize], image.Header(), CDIB::kInfoHeaderSize);
  put32(CDIB::kFileHeaderSize + zarvel::bmi::kClrUsed, 0);
  std::memcpy(&bytes[offset], image.Bits(), image.BitsSize());
  return bytes;
}

// A random stage composed frame after frame by UpdateStage and by the reference.
class SceneTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const Picture& p) {
    const std::string path = dir.Path(name);
    const bool gif = name.ends_with(".gif");
    EXPECT_TRUE(gif ? WriteGif(path, p) : WriteBmp(path, p));
    return path;
  }
  std::string WriteDeep(const std::string& name, const CDIB& image) {
    const std::string path = dir.Path(name);
    EXPECT_TRUE(WriteFile(path, DeepBmpBytes(image)));
    return path;
  }

  // A sprite sheet of random frames and holes, of the given depth, written as a file.
  std::string SheetFile(Random& random, int depth, int index, int& fw, int& fh) {
    fw = random.In(1, 40);
    fh = random.In(1, 30);
    const int w = fw * random.In(1, 4) + random.In(0, 3);
    const int h = fh * random.In(1, 3) + random.In(0, 2);
    CDIB sheet;
    EXPECT_TRUE(sheet.Create(w, h, depth));
    FillWithHoles(sheet, static_cast<uint8_t>(random.In(0, 255)), random.In(0, 10), random);
    const std::string name = "sheet" + std::to_string(index);
    if (depth != 8) return WriteDeep(name + ".bmp", sheet);
    Picture p = SolidPicture(w, h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        p.At(x, y) = *sheet.PixelAddress(x, y);
    return Write(name + (random.Chance(50) ? ".gif" : ".bmp"), p);
  }

  // An 8-bit background, or now and then one of 24 or 32 bits.
  std::string BackgroundFile(Random& random, int w, int h, int index, bool deepAllowed) {
    if (deepAllowed && random.Chance(15)) {
      CDIB deep;
      EXPECT_TRUE(deep.Create(w, h, random.Chance(50) ? 24 : 32));
      FillWithHoles(deep, 0, 0, random);
      return WriteDeep("bg" + std::to_string(index) + ".bmp", deep);
    }
    return Write("bg" + std::to_string(index) + ".gif",
                 PatternPicture(w, h, 256, static_cast<uint32_t>(random.In(0, 1 << 20))));
  }

  // Moves, frames, scales and orders the sprites at random, and sometimes scrolls or pastes.
  void Shuffle(Random& random) {
    const int scales[] = {0, 1, 3, 30, 50, 64, 99, 100, 100, 100, 101, 150, 200, 333, 1000, 32767};
    const int total = stage->GetSpriteTotal();
    const int w = stage->GetWidth();
    const int h = stage->GetHeight();
    for (int i = 1; i <= total; ++i) {
      const zarvel::CSprite& s = *stage->Sprite(i);
      const int sw = std::max(s.ScaledWidth(), s.frameWidth);
      const int sh = std::max(s.ScaledHeight(), s.frameHeight);
      // Inside, across an edge or a corner, or wholly off the stage.
      const int x = random.Chance(15) ? random.Pick({-sw - 5, w + 3, -sw, w}) : random.In(-sw, w);
      const int y = random.Chance(15) ? random.Pick({-sh - 5, h + 3, -sh, h}) : random.In(-sh, h);
      const int frame = random.Chance(10) ? random.Pick({-1, s.frameCount})
                                          : random.In(0, 40) % std::max(1, s.frameCount);
      stage->MoveSprite(Short(i), Short(x), Short(y), Short(frame));
      if (random.Chance(40))
        stage->ScaleSprite(Short(i),
                           Short(random.Chance(50) ? random.Pick(scales) : random.In(0, 400)));
    }
    if (total > 1 && random.Chance(30))
      stage->ZOrderSprite(Short(random.In(1, total)), Short(random.In(1, total)));
    if (stage->Scrolling())
      stage->MoveBackground(Short(random.In(-5, stage->Background()->GetWidth())),
                            Short(random.In(-5, stage->Background()->GetHeight())));
    if (total > 0 && random.Chance(20))
      stage->PasteSprite(Short(random.In(1, total)), Short(random.In(-20, w)),
                         Short(random.In(-20, h)), Short(random.In(-1, 3)));
  }
  static int16_t Short(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

  // Composes one frame both ways and compares the whole stage buffer.
  void ExpectSameFrame(const std::string& scene) {
    CDIB expected;
    CopyImage(*stage->StageBuffer(), expected);
    reference::UpdateStage(*stage, expected);
    ASSERT_TRUE(stage->UpdateStage());
    ASSERT_EQ(Bytes(*stage->StageBuffer()), Bytes(expected)) << scene;
  }

  TempDir dir;
  RecordingSite site;
  RecordingTimer timer;
  std::optional<zarvel::Stage> stage;
};

TEST_F(SceneTest, RandomScenesComposeAsThePlainComposerDoes) {
  EmulatedPaletteScreen screen;
  const int depths[] = {8, 8, 8, 24, 32};
  Random random(kSeed + 2);
  for (int scene = 0; scene < 60; ++scene) {
    // A new stage for every scene: the stage buffer keeps the size of its first background.
    stage.emplace(&site, &timer);
    const bool palette = random.Chance(25);
    site.displayBits = palette ? 8 : 32;
    site.screen = palette ? &screen : nullptr;
    const int bw = random.In(8, 300);
    const int bh = random.In(8, 200);
    const bool scrolling = random.Chance(50);
    const int16_t vw = static_cast<int16_t>(random.In(4, bw + (random.Chance(20) ? 40 : 0)));
    const int16_t vh = static_cast<int16_t>(random.In(4, bh + (random.Chance(20) ? 30 : 0)));
    const std::string bg = BackgroundFile(random, bw, bh, scene, !palette);
    ASSERT_TRUE(scrolling ? stage->LoadScrollingBackground(bg, false, vw, vh)
                          : stage->LoadBackground(bg, false));
    const int sheets = random.In(1, 4);
    for (int i = 0; i < sheets; ++i) {
      int fw, fh;
      const std::string file = SheetFile(random, random.Pick(depths), i, fw, fh);
      const int16_t index = stage->CreateSprite(file, Short(fw), Short(fh));
      ASSERT_EQ(index, stage->GetSpriteTotal());
      // Some sprites are drawn without a transparent value.
      if (random.Chance(15)) stage->Sprite(index)->transparentIndex = -1;
    }
    if (random.Chance(10)) stage->CreateSprite(dir.Path("missing.gif"), 10, 10);
    const int clones = random.In(0, 12);
    for (int i = 0; i < clones; ++i)
      stage->CloneSprite(Short(random.In(1, stage->GetSpriteTotal())), Short(random.In(-50, 300)),
                         Short(random.In(-50, 200)));
    const std::string name = "scene " + std::to_string(scene);
    for (int frame = 0; frame < 4; ++frame) {
      Shuffle(random);
      ExpectSameFrame(name + " frame " + std::to_string(frame));
      if (HasFatalFailure()) return;
    }
    // A new background that keeps the sprites: on a palette display their pictures are
    // re-indexed, and what was worked out from the old pixels must not be drawn.
    const std::string next = BackgroundFile(random, bw, bh, 1000 + scene, !palette);
    ASSERT_TRUE(scrolling ? stage->LoadScrollingBackground(next, true, vw, vh)
                          : stage->LoadBackground(next, true));
    for (int frame = 0; frame < 2; ++frame) {
      Shuffle(random);
      ExpectSameFrame(name + " after a new background, frame " + std::to_string(frame));
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
