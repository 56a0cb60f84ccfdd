// The water, the castle, the cloud and the apples. A child touches a water hazard where the
// picture is opaque; the contact test of a scaled child also reads a hazard's top rows at the
// child's shadow frame position, so every water picture is water along its top rows.
#include <cmath>

#include "assets/generator/pictures.h"

namespace kelvane::assets {

namespace {

const Rgb kDeep{30, 74, 124};
const Rgb kShallow{120, 186, 214};
const Rgb kFoam{236, 246, 250};

// Water with drifting highlights; t moves the ripples (one animation step per unit).
Rgb Water(float x, float y, float t, float depth) {
  const float ripple = ValueNoise(x * 0.7f, (y - t * 3) * 2.2f, 8, 201);
  const float sheen = ValueNoise(x * 0.3f + t * 5, y * 3.0f, 14, 202);
  Rgb c = Mix(kShallow, kDeep, std::clamp(depth, 0.0f, 1.0f));
  c = Mix(c, kShallow, 0.3f * ripple);
  if (sheen > 0.78f) c = Mix(c, kFoam, (sheen - 0.78f) * 3.0f);
  return c;
}

// The river comes from a wide far water at the back and runs towards the viewer.
void River(Canvas& c, int) {
  const float w = c.Width(), h = c.Height();
  std::vector<Point> shape = {{0, 0},           {w, 0},         {w, 14},        {w * 0.72f, 40},
                              {w * 0.70f, 110}, {w * 0.86f, h}, {w * 0.10f, h}, {w * 0.30f, 110},
                              {w * 0.28f, 40},  {0, 14}};
  c.FillOutlined(
      Polygon(shape), [h](float x, float y) { return Water(x, y, 0, 0.35f + 0.5f * y / h); },
      {60, 84, 70}, 1.4f);
}

// Rapids: foam streaks running down the channel.
// The top rows of a water picture, full width, joined to the shape of its body.
Shape WithTopRows(float w, const Shape& body) {
  return Union(Box(0, 0, w, 12), body);
}

void RiverFlow(Canvas& c, int f) {
  const float w = c.Width(), h = c.Height();
  const Shape channel = Polygon(
      {{0, 6}, {w, 6}, {w * 0.9f, h * 0.6f}, {w * 0.8f, h}, {w * 0.2f, h}, {w * 0.1f, h * 0.6f}});
  c.Fill(WithTopRows(w, channel), [f, h](float x, float y) {
    Rgb water = Water(x, y, static_cast<float>(f), 0.6f + 0.3f * y / h);
    const float streak = ValueNoise(x * 3.0f, y * 0.35f - f * 4.0f, 6, 211);
    return streak > 0.62f ? Mix(water, kFoam, std::min(1.0f, (streak - 0.62f) * 4)) : water;
  });
}

void Sea(Canvas& c, int) {
  const float w = c.Width(), h = c.Height();
  std::vector<Point> shape = {{0, 0},        {w, 0},        {w, h * 0.80f},
                              {w * 0.9f, h}, {w * 0.1f, h}, {0, h * 0.80f}};
  c.FillOutlined(
      Polygon(shape),
      [h](float x, float y) {
        Rgb water = Water(x, y, 0, 0.8f - 0.5f * y / h);
        // Surf along the near shore.
        if (y > h * 0.84f) water = Mix(water, kFoam, 0.5f * ValueNoise(x, y, 5, 221));
        return water;
      },
      {60, 84, 70}, 1.2f);
}

// A big wave rolling in: its crest rises, curls and breaks over sixteen frames.
void Wave(Canvas& c, int f) {
  const float w = c.Width(), h = c.Height();
  const float phase = f / 16.0f;
  const float rise = 0.5f + 0.5f * std::sin(phase * 2 * kPi);
  // The wave's foot rolls up the beach in a wavy line.
  std::vector<Point> body = {{0, 6}, {w, 6}};
  for (int i = 20; i >= 0; --i) {
    const float x = w * i / 20.0f;
    body.push_back({x, h - 5 - 5 * std::sin(x * 0.05f + phase * 2 * kPi) - 3 * (i % 2)});
  }
  c.Fill(WithTopRows(w, Polygon(body)), [&](float x, float y) {
    const float crest = h * (0.55f - 0.35f * rise) + 6 * std::sin(x * 0.03f + phase * 2 * kPi);
    Rgb water = Water(x, y, static_cast<float>(f), 0.3f + 0.6f * y / h);
    if (y < crest)
      water = Mix(water, kFoam, 0.65f);
    else if (y < crest + 5)
      water = Mix(water, kFoam, 0.9f);
    return water;
  });
}

void Waterfall(Canvas& c, int f) {
  const float w = c.Width(), h = c.Height();
  std::vector<Point> shape = {
      {0, 0}, {w, 0}, {w, 12}, {w * 0.86f, h * 0.7f}, {w, h}, {0, h}, {w * 0.14f, h * 0.7f},
      {0, 12}};
  c.Fill(Polygon(shape), [f, h](float x, float y) {
    const float fall = ValueNoise(x * 2.5f, y * 0.12f - f * 3.0f, 5, 231);
    Rgb water = Mix({92, 150, 196}, kFoam, 0.25f + 0.6f * fall);
    if (y > h * 0.78f) water = Mix(water, kFoam, 0.6f * ValueNoise(x + f * 7, y, 4, 232));
    return water;
  });
}

void Pond(Canvas& c, int f) {
  const float w = c.Width(), h = c.Height();
  c.FillOutlined(
      WithTopRows(w, Ellipse(w / 2, h * 0.45f, w / 2, h * 0.55f)),
      [f, h](float x, float y) {
        Rgb water = Water(x, y, static_cast<float>(f) * 0.5f, 0.4f + 0.4f * y / h);
        const float ring = std::sin(std::hypot((x - 82) * 0.5f, (y - 14) * 1.6f) * 0.6f - f * 0.8f);
        return ring > 0.93f ? Mix(water, kFoam, 0.5f) : water;
      },
      {60, 84, 70}, 1.0f);
}

// The castle on its hill: walls, two towers, a gate, and a flag that waves through eight frames.
void Castle(Canvas& c, int f) {
  const Rgb stone{226, 206, 206}, roof{200, 70, 70};
  auto stoneShade = [stone](float x, float) { return Shade(stone, 0.95f - 0.005f * x); };
  c.FillOutlined(Box(10, 30, 50, 64, 1), stoneShade, kOutline);
  c.FillOutlined(Box(4, 22, 18, 64, 1), stoneShade, kOutline);
  c.FillOutlined(Box(42, 22, 56, 64, 1), stoneShade, kOutline);
  c.FillOutlined(Polygon({{2, 23}, {11, 9}, {20, 23}}), Solid(roof), kOutline);
  c.FillOutlined(Polygon({{40, 23}, {49, 9}, {58, 23}}), Solid(Shade(roof, 0.85f)), kOutline);
  c.FillOutlined(Box(24, 44, 36, 64, 6), Solid({92, 58, 34}), kOutline);
  for (float x : {8.0f, 48.0f})
    c.Fill(Box(x, 30, x + 3, 36, 1), Solid({60, 50, 70}));
  // The flag on the left tower.
  c.Fill(Capsule({11, 2}, {11, 10}, 1.2f), Solid(kOutline));
  const float wave = std::sin(f * kPi / 4);
  c.Fill(Polygon({{11.5f, 2}, {20, 3.5f + wave}, {11.5f, 6.5f}}), Solid({252, 224, 96}));
}

// The game drifts the strip left through 750 pixels and then starts it again at 0, so its second
// half repeats its first: five clouds to a repeat, each drawn in every repeat it reaches into.
// The puffs' centres lie on a grid of 1/64 pixel, where adding a repeat is exact, and the strip is
// not dithered (the dither's pattern does not divide 750), so that every repeat comes out the
// same to the pixel.
void CloudStrip(Canvas& c, int) {
  constexpr float kRepeat = 750;
  for (int copy = -1; copy <= 2; ++copy)
    for (int i = 0; i < 5; ++i) {
      const float cx = 80 + i * 150 + 40 * Hash(i, 0, 241), cy = 34 + 8 * Hash(i, 1, 241);
      for (int k = 0; k < 6; ++k) {
        const float x = std::round((cx + (k - 2.5f) * 18 + 6 * Hash(i, k, 242)) * 64) / 64;
        const float r = 12 + 8 * Hash(i, k, 243);
        c.Fill(
            Circle(copy * kRepeat + x, cy - 4 * std::sin(k * 0.9f), r),
            [cy, r](float, float y) {
              return Mix({255, 255, 255}, {206, 214, 228},
                         std::clamp((y - cy + r * 0.3f) / (2 * r), 0.0f, 1.0f));
            },
            0.95f);
      }
    }
}

// An apple, eaten bite by bite through frames 1..6, the core in frame 7.
void Apple(Canvas& c, int f) {
  const Rgb red{214, 52, 40};
  if (f < 7) {
    c.FillOutlined(
        Circle(10, 13, 7.5f),
        [red](float x, float y) {
          const float lit = 1.15f - 0.04f * ((x - 7) + (y - 10));
          return Shade(red, std::max(0.6f, lit));
        },
        kOutline, 1.0f);
    for (int b = 0; b < f; ++b) {
      const float a = b * 1.1f;
      c.Fill(Circle(10 + 8.5f * std::cos(a), 13 + 8.5f * std::sin(a), 3.6f),
             Solid({250, 236, 196}));
    }
  } else {
    c.FillOutlined(Ellipse(10, 13, 3, 7), Solid({246, 226, 180}), kOutline, 1.0f);
  }
  c.Fill(Capsule({10, 6}, {11.5f, 2}, 1.4f), Solid({96, 60, 30}));
  c.Fill(Ellipse(13.5f, 4, 3, 1.4f), Solid({96, 160, 60}));
}

}  // namespace

void AddSceneryPictures(std::map<std::string, Drawer>& d) {
  d["river12.gif"] = SheetDrawer(River, true);
  d["riverflows36.gif"] = SheetDrawer(RiverFlow, true);
  d["sea14.gif"] = SheetDrawer(Sea, true);
  d["seawave23.gif"] = SheetDrawer(Wave, true);
  d["fall14.gif"] = SheetDrawer(Waterfall, true);
  d["ike14.gif"] = SheetDrawer(Pond, true);
  d["goal5.gif"] = SheetDrawer(Castle, false);
  d["cloud3.gif"] = SheetDrawer(CloudStrip, false);
  d["Apple7.gif"] = SheetDrawer(Apple, false);
}

}  // namespace kelvane::assets
