// The landscape: the picture of every surface a child may stand on, the mask of ledges, edges
// and branches, and the three backgrounds (day, evening, night) that scroll behind them with the
// sky, the distant hills, the cliff faces and the trees.
#include <algorithm>
#include <cmath>

#include "assets/generator/pictures.h"
#include "assets/generator/pictures/world.h"

namespace kelvane::assets {

namespace {

using namespace world;

const Rgb kGrassDark{44, 88, 32};
const Rgb kGrassLight{156, 200, 86};

Rgb Grass(float x, float y) {
  const float broad = ValueNoise(x, y * 1.6f, 56, 11);
  const float fine = ValueNoise(x, y * 2.0f, 7, 12);
  float t = 0.35f + 0.45f * broad + 0.18f * (fine - 0.5f);
  // Nearer ground (lower in the picture) is richer, farther ground paler and hazier.
  t += 0.12f * (1.0f - y / kHeight);
  Rgb c = Mix(kGrassDark, kGrassLight, std::clamp(t, 0.0f, 1.0f));
  c = Mix(c, {188, 212, 176}, 0.18f * (1.0f - y / kHeight));
  // Sparse flowers.
  const int cx = static_cast<int>(x) / 3, cy = static_cast<int>(y) / 3;
  const float h = Hash(cx, cy, 13);
  if (h > 0.9965f) return Hash(cx, cy, 14) > 0.5f ? Rgb{246, 156, 196} : Rgb{252, 232, 120};
  return c;
}

// Warm sandstone: soft layers, vertical cracks and a light from the upper left.
Rgb Rock(float x, float y, float light) {
  const float layers = ValueNoise(x * 0.15f, y, 14, 21);
  const float blotch = ValueNoise(x, y, 23, 22);
  const float crack = std::fabs(ValueNoise(x, y * 0.12f, 13, 23) - 0.5f) < 0.012f ? 0.78f : 1.0f;
  const float t = 0.25f + 0.35f * layers + 0.4f * blotch;
  const Rgb base = Mix({116, 100, 88}, {208, 192, 168}, std::clamp(t, 0.0f, 1.0f));
  const float f = light * crack;
  return {base.r * f, base.g * f, base.b * f};
}

// The wooden shelf under the tool bar along the top rows; opaque in both masks over the whole
// width, it frames the view like the edge of a toy theatre.
void TopBand(Canvas& c) {
  const float bottom = kTopBandRows;
  c.Fill(Box(0, 0, kWidth, bottom + 1.5f), Solid(kOutline));
  c.Fill(Box(0, 0, kWidth, bottom), [bottom](float x, float y) {
    const float grain = ValueNoise(x * 0.08f, y * 1.5f, 2, 33);
    const float board = std::fmod(x, 224.0f) < 2.0f ? 0.55f : 1.0f;  // joints between boards
    const float lit = 1.05f - 0.35f * (y / bottom);
    const Rgb wood = Mix({118, 74, 40}, {204, 150, 92}, 0.35f + 0.4f * grain);
    return Rgb{wood.r * lit * board, wood.g * lit * board, wood.b * lit * board};
  });
  // Pegs between the boards.
  for (float x = 112; x < kWidth; x += 224) {
    c.Fill(Circle(x, bottom * 0.5f, 2.2f), Solid({70, 44, 26}));
    c.Fill(Circle(x - 0.6f, bottom * 0.5f - 0.6f, 0.9f), Solid({220, 178, 120}));
  }
}

void Polyline(Canvas& c, const Line& line, const Shader& shader, Rgb outline) {
  for (size_t i = 0; i + 1 < line.points.size(); ++i)
    c.Fill(Capsule(line.points[i], line.points[i + 1], line.width + 2.4f), Solid(outline));
  for (size_t i = 0; i + 1 < line.points.size(); ++i)
    c.Fill(Capsule(line.points[i], line.points[i + 1], line.width), shader);
}

Indexed Landscape(const PictureContract&) {
  Canvas c(kWidth, kHeight);
  TopBand(c);
  for (const auto& area : GroundAreas())
    c.FillOutlined(Polygon(area), Grass, {36, 70, 28}, 1.6f);
  // Worn paths across the meadows.
  const std::vector<std::vector<Point>> paths = {
      {{0, 62}, {60, 60}, {120, 63}, {166, 68}, {166, 76}, {120, 73}, {60, 71}, {0, 73}},
      {{0, 372}, {60, 352}, {120, 338}, {172, 330}, {172, 346}, {120, 356}, {60, 370}, {0, 392}},
      {{500, 306},
       {600, 296},
       {700, 294},
       {790, 286},
       {790, 300},
       {700, 310},
       {600, 312},
       {500, 322}},
      {{1536, 318}, {1640, 300}, {1776, 290}, {1776, 304}, {1640, 316}, {1536, 334}},
      {{1912, 360},
       {2100, 346},
       {2300, 336},
       {2450, 300},
       {2560, 246},
       {2688, 232},
       {2688, 248},
       {2570, 262},
       {2460, 318},
       {2300, 354},
       {2100, 364},
       {1912, 378}},
  };
  for (const auto& p : paths)
    c.Fill(
        Polygon(p),
        [](float x, float y) {
          const float t = 0.55f + 0.35f * ValueNoise(x, y, 6, 41);
          return Mix({150, 112, 72}, {222, 186, 130}, t);
        },
        0.85f);
  Indexed picture = c.Quantize();
  picture.At(0, 0) = kKeyIndex;
  return picture;
}

Indexed GroundLineMask(const PictureContract&) {
  Canvas c(kWidth, kHeight);
  TopBand(c);
  for (const Line& line : GroundLines()) {
    const bool branch = line.width > 4.5f;
    const Shader shader = branch ? Shader([](float x, float y) {
      return Mix({92, 58, 32}, {170, 124, 78}, ValueNoise(x, y, 3, 51));
    })
                                 : Shader([](float x, float y) { return Rock(x, y, 0.9f); });
    Polyline(c, line, shader, kOutline);
  }
  Indexed picture = c.Quantize();
  picture.At(0, 0) = kKeyIndex;
  return picture;
}

struct Phase {
  Rgb skyTop, skyHorizon, hills;
  Rgb light;  // multiplies the colours of everything lit by the sky
  bool stars;
};

void Crown(Canvas& c, float cx, float cy, float r, Rgb light) {
  auto tint = [light](Rgb k) { return Rgb{k.r * light.r, k.g * light.g, k.b * light.b}; };
  // A dark mass first, then leaf clusters from the back (lower right) to the front (upper left),
  // each lit from the upper left.
  c.Fill(Ellipse(cx, cy, r * 0.95f, r * 0.78f), Solid(tint({28, 58, 30})));
  for (int i = 40; i >= 0; --i) {
    const float a = i * 2.39996f;
    const float d = r * std::sqrt((i + 0.5f) / 41.0f) * 0.82f;
    const float x = cx + d * std::cos(a), y = cy + d * std::sin(a) * 0.72f;
    const float rr = r * (0.2f + 0.1f * Hash(i, 0, 62));
    c.FillOutlined(
        Circle(x, y, rr),
        [=](float px, float py) {
          const float toward = ((x - rr * 0.5f - px) + (y - rr * 0.5f - py)) / (2 * rr);
          const float t = std::clamp(
              0.45f + 0.5f * toward + 0.25f * (ValueNoise(px, py, 3, 61) - 0.5f), 0.0f, 1.0f);
          return tint(Mix({40, 84, 38}, {142, 188, 84}, t));
        },
        tint({30, 60, 30}), 0.8f);
  }
}

Indexed Background(const Phase& phase) {
  Canvas c(kBackgroundWidth, kBackgroundHeight);
  const float horizon = kBackgroundDrop + 240.0f;
  c.Fill(Box(0, 0, kBackgroundWidth, kBackgroundHeight), [&](float, float y) {
    return Mix(phase.skyTop, phase.skyHorizon, std::clamp(y / horizon, 0.0f, 1.0f));
  });
  if (phase.stars) {
    for (int i = 0; i < 420; ++i) {
      const float x = Hash(i, 1, 71) * kBackgroundWidth, y = Hash(i, 2, 71) * horizon * 0.9f;
      const float r = 0.6f + 0.9f * Hash(i, 3, 71);
      c.Fill(Circle(x, y, r), Solid({250, 246, 220}), 0.6f + 0.4f * Hash(i, 4, 71));
    }
    c.Fill(Circle(2210, 80, 26), Solid({250, 244, 214}));
    c.Fill(Circle(2222, 72, 24), Solid(phase.skyTop), 0.95f);
  }
  // Two rows of distant hills, hazier behind.
  for (int row = 0; row < 2; ++row) {
    const float base = horizon - 40 + row * 34;
    const Rgb tone = Mix(phase.hills, phase.skyHorizon, row == 0 ? 0.45f : 0.15f);
    for (int x = 0; x < kBackgroundWidth; ++x) {
      const float top = base - 70 * ValueNoise(static_cast<float>(x), 0, 180 - row * 60, 80 + row) -
                        18 * ValueNoise(static_cast<float>(x), 0, 37, 90 + row);
      for (int y = static_cast<int>(top); y < kBackgroundHeight; ++y)
        c.Blend(x, y, tone, 1.0f);
    }
  }
  auto lit = [&](Rgb color) {
    return Rgb{color.r * phase.light.r, color.g * phase.light.g, color.b * phase.light.b};
  };
  const float drop = kBackgroundDrop;
  for (const auto& face : CliffFaces()) {
    std::vector<Point> moved;
    for (Point p : face)
      moved.push_back({p.x, p.y + drop});
    c.FillOutlined(
        Polygon(moved), [&](float x, float y) { return lit(Rock(x, y, 1.0f)); }, lit(kOutline),
        1.4f);
    // A grassy lip along the top of the face.
    for (size_t i = 1; i + 1 < moved.size(); ++i)
      c.Fill(Capsule(moved[i], moved[i + 1], 6.0f), [&](float x, float y) {
        return lit(Mix(kGrassDark, kGrassLight, 0.4f + 0.4f * ValueNoise(x, y, 4, 24)));
      });
  }
  // The ground behind the meadows, seen where the landscape picture leaves gaps.
  c.Fill(Box(0, drop + 250, kBackgroundWidth, kBackgroundHeight), [&](float x, float y) {
    return lit(Mix(Grass(x, y - drop), {60, 50, 40}, 0.35f));
  });
  for (const Tree& t : Trees()) {
    const Point foot{t.foot.x, t.foot.y + drop};
    const float trunk = t.crown * 0.16f;
    c.FillOutlined(
        Box(foot.x - trunk, foot.y - t.height, foot.x + trunk, foot.y, trunk * 0.5f),
        [&](float x, float y) {
          const float side = (x - (foot.x - trunk)) / (2 * trunk);
          const float bark = ValueNoise(x * 2, y * 0.5f, 4, 101);
          return lit(Mix({150, 104, 64}, {64, 38, 22}, 0.3f + 0.5f * side + 0.2f * bark));
        },
        lit(kOutline), 1.3f);
    Crown(c, foot.x, foot.y - t.height - t.crown * 0.2f, t.crown, phase.light);
  }
  // The picture carries the game palette in its phase's light (daylight leaves it as it is),
  // through which the stage shows every picture while it is the background. Its own colours,
  // drawn as they should look, are matched to that table.
  return c.Quantize(LitPalette(phase.light));
}

}  // namespace

void AddLandscapePictures(std::map<std::string, Drawer>& d) {
  d["Mainpic54.gif"] = Landscape;
  d["Mainline.gif"] = GroundLineMask;
  d["BGhiru22.gif"] = [](const PictureContract&) {
    return Background({{96, 150, 214}, {224, 240, 250}, {128, 156, 186}, {1, 1, 1}, false});
  };
  d["BGyuu23.gif"] = [](const PictureContract&) {
    return Background(
        {{94, 64, 114}, {255, 190, 122}, {140, 92, 112}, {1.0f, 0.84f, 0.72f}, false});
  };
  d["BGyoru23.gif"] = [](const PictureContract&) {
    return Background({{8, 12, 34}, {70, 82, 140}, {30, 38, 74}, {0.45f, 0.5f, 0.72f}, true});
  };
}

}  // namespace kelvane::assets
