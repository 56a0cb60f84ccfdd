// The rescue tools and the tool bar: ladders, helicopters and their ropes, gathering flags, the
// UFO, the tool buttons, the jump shoes, the helping hand, the all-together pad and the scroll
// buttons. Used-up tools are drawn grey.
#include <algorithm>
#include <cmath>

#include "assets/generator/pictures.h"

namespace kelvane::assets {

namespace {

Rgb Grey(Rgb c) {
  const float v = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
  return Mix(c, {v, v, v}, 0.85f);
}

// Lit from the upper left across a shape's box.
Shader Lit(Rgb base, float left, float top, float size, bool grey = false) {
  return [=](float x, float y) {
    const float t = ((x - left) + (y - top)) / size;
    const Rgb c = Shade(base, 1.18f - 0.45f * std::clamp(t, 0.0f, 1.0f));
    return grey ? Grey(c) : c;
  };
}

// A wooden ladder in a slant: frame 0 rises to the right, frame 1 to the left, 2 and 3 the same
// used up. A climbing child's feet run from near the frame's lower left corner (frame 0) up to
// near its upper right one, so the rails follow that line: the foot of frame 0 hugs the left edge
// and its top the right edge.
void Ladder(Canvas& c, int f) {
  const bool risesRight = f % 2 == 0, grey = f >= 2;
  const auto across = [risesRight](float x) { return risesRight ? x : 120 - x; };
  const Point footL{across(24 - 19), 144}, footR{across(24 + 19), 144};
  const Point topL{across(95 - 16), 6}, topR{across(95 + 16), 6};
  const Rgb wood{196, 140, 82};
  for (int i = 1; i <= 9; ++i) {
    const float t = i / 10.0f;
    const Point a{footL.x + (topL.x - footL.x) * t, footL.y + (topL.y - footL.y) * t};
    const Point b{footR.x + (topR.x - footR.x) * t, footR.y + (topR.y - footR.y) * t};
    c.Fill(Capsule(a, b, 6.5f), Solid(kOutline));
    c.Fill(Capsule(a, b, 4.0f), Lit(wood, a.x, a.y - 2, 60, grey));
  }
  for (auto [a, b] : {std::pair{footL, topL}, std::pair{footR, topR}}) {
    c.Fill(Capsule(a, b, 9.0f), Solid(kOutline));
    c.Fill(Capsule(a, b, 6.5f), Lit(wood, std::min(a.x, b.x), 0, 40, grey));
  }
}

// A friendly rescue helicopter; frames 0..7 turn the rotor, 8 is parked and grey.
void Helicopter(Canvas& c, int f) {
  const bool grey = f == 8;
  const Rgb body{226, 72, 56}, glass{176, 222, 240};
  c.FillOutlined(Capsule({38, 56}, {104, 52}, 10), Lit(body, 30, 40, 80, grey), kOutline);
  c.FillOutlined(Ellipse(118, 58, 44, 28), Lit(body, 80, 30, 90, grey), kOutline);
  c.FillOutlined(Ellipse(134, 52, 20, 15), Lit(glass, 116, 38, 40, grey), kOutline);
  c.FillOutlined(Capsule({90, 88}, {150, 88}, 4),
                 Solid(grey ? Grey({80, 80, 90}) : Rgb{80, 80, 90}), kOutline);
  for (float x : {104.0f, 136.0f})
    c.Fill(Capsule({x, 80}, {x - 2, 88}, 3), Solid(kOutline));
  c.FillOutlined(Circle(32, 50, 8), Lit({240, 210, 90}, 24, 42, 16, grey), kOutline);
  // The rotor: a long blade seen at a turning angle.
  const float a = f < 8 ? f * kPi / 8 : 0.3f;
  const float half = 78 * std::fabs(std::cos(a)) + 8;
  c.Fill(Capsule({118, 30}, {118, 22}, 4), Solid(kOutline));
  c.FillOutlined(Capsule({118 - half, 20}, {118 + half, 20}, 4),
                 Solid(grey ? Grey({90, 90, 100}) : Rgb{90, 90, 100}), kOutline, 0.8f);
  if (f < 8) c.Fill(Ellipse(118, 20, 84, 5), Solid({200, 210, 220}), 0.35f);
}

// A twisted rope with a bar at its end; the twist moves through four frames.
void Rope(Canvas& c, int f) {
  const float h = c.Height();
  c.Fill(Capsule({8, 2}, {8, h - 10}, 6), Solid(kOutline));
  c.Fill(Capsule({8, 2}, {8, h - 10}, 4), [f](float, float y) {
    const float twist = std::fmod(y + f * 2.0f, 8.0f) < 4.0f ? 1.0f : 0.78f;
    return Shade({214, 180, 120}, twist);
  });
  c.FillOutlined(Capsule({2, h - 7}, {14, h - 7}, 4), Solid({120, 80, 44}), kOutline, 1.0f);
}

// A gathering flag on a pole; frames 0..7 wave, 8 is grey. The children queue up to the left of
// the pole's foot, 50 of the 120 pixels across at the bottom, so the cloth flies to the right.
void Flag(Canvas& c, int f) {
  constexpr float kPole = 50, kStep = 6.6f;
  const bool grey = f == 8;
  const float wave = f < 8 ? f * kPi / 4 : 0;
  c.FillOutlined(Capsule({kPole, 8}, {kPole, 128}, 4), Lit({176, 128, 80}, 30, 0, 40, grey),
                 kOutline);
  c.FillOutlined(Circle(kPole, 7, 4.5f), Lit({250, 220, 100}, 29, 2, 10, grey), kOutline);
  std::vector<Point> cloth;
  for (int i = 0; i <= 10; ++i) {
    const float x = kPole + 2 + i * kStep;
    cloth.push_back({x, 12 + 5 * std::sin(wave + i * 0.55f) * (i / 10.0f)});
  }
  for (int i = 10; i >= 0; --i) {
    const float x = kPole + 2 + i * kStep;
    cloth.push_back({x, 56 + 5 * std::sin(wave + i * 0.55f) * (i / 10.0f) - i * 0.8f});
  }
  c.FillOutlined(
      Polygon(cloth),
      [=](float x, float y) {
        const float fold = 0.85f + 0.15f * std::sin(wave + (x - kPole - 2) / kStep * 0.55f + 1.2f);
        Rgb red = Shade({232, 70, 60}, fold);
        if (std::hypot(x - (kPole + 34), y - 34) < 9)
          red = Shade({255, 236, 120}, fold);  // a star-like badge
        return grey ? Grey(red) : red;
      },
      kOutline);
}

// The UFO: 0..7 cruising with turning lights, 8..15 lifting with a beam, 17 hidden.
void Ufo(Canvas& c, int f) {
  if (f == 17) return;
  const bool beam = f >= 8 && f <= 15;
  if (beam)
    c.Fill(Polygon({{58, 40}, {86, 40}, {118, 90}, {26, 90}}), [f](float, float y) {
      return Mix({252, 250, 200}, {196, 246, 224}, 0.5f + 0.5f * std::sin(y * 0.3f - f));
    });
  c.FillOutlined(Ellipse(72, 30, 64, 15), Lit({190, 200, 214}, 8, 15, 130), kOutline);
  c.FillOutlined(Ellipse(72, 19, 28, 16), Lit({170, 220, 236}, 44, 3, 56), kOutline);
  for (int i = 0; i < 6; ++i) {
    const float a = (i + f * 0.5f) * kPi / 3;
    const float x = 72 + 52 * std::cos(a);
    if (std::sin(a) < -0.1f) continue;  // lights on the far side are hidden
    const bool on = (i + f) % 2 == 0;
    c.FillOutlined(Circle(x, 33 + 6 * std::sin(a), 4),
                   Solid(on ? Rgb{255, 236, 110} : Rgb{150, 110, 210}), kOutline, 0.8f);
  }
  if (f == 16) c.Fill(Ellipse(72, 30, 70, 22), Solid({255, 255, 230}), 0.5f);
}

// A tool button plate: 0 used up, 1 ready, 2 the pointer over it, 3 taken or active.
void ButtonPlate(Canvas& c, int f) {
  const float w = c.Width(), h = c.Height();
  const Rgb base = f == 0   ? Rgb{150, 146, 140}
                   : f == 2 ? Rgb{255, 226, 140}
                   : f == 3 ? Rgb{236, 150, 100}
                            : Rgb{236, 206, 150};
  c.FillOutlined(
      Box(3, 3, w - 3, h - 3, 10),
      [=](float x, float y) {
        const float t = (x + y) / (w + h);
        return f == 3 ? Shade(base, 0.75f + 0.4f * t) : Shade(base, 1.2f - 0.5f * t);
      },
      kOutline, 1.5f);
}

void Shoes(Canvas& c, int f) {
  const bool grey = f >= 4;
  const Rgb shoe = f == 3 ? Rgb{255, 130, 80} : Rgb{90, 130, 220};
  for (int i = 0; i < 2; ++i) {
    const float ox = 8 + i * 18, oy = 18 + i * 6;
    c.FillOutlined(Polygon({{ox, oy + 6},
                            {ox + 14, oy + 6},
                            {ox + 24, oy + 16},
                            {ox + 24, oy + 22},
                            {ox, oy + 22}}),
                   Lit(shoe, ox, oy, 40, grey), kOutline);
    c.Fill(Box(ox, oy + 20, ox + 24, oy + 24, 2),
           Solid(grey ? Grey({250, 250, 250}) : Rgb{250, 250, 250}));
    // Springs under the soles.
    for (int k = 0; k < 3; ++k)
      c.Fill(Capsule({ox + 6, oy + 26 + k * 3.0f}, {ox + 18, oy + 27 + k * 3.0f}, 1.6f),
             Solid(grey ? Grey({200, 200, 60}) : Rgb{220, 200, 60}));
  }
  if (f == 2 || f == 3) c.Fill(Circle(44, 9, 4), Solid({255, 250, 200}));
}

}  // namespace

// The helping hand: open or gripping, for the left or the right button, or none left. Drawn as
// a left hand and mirrored for the right.
void DrawHand(Canvas& c, bool gripping, bool right, bool none, float scale) {
  Canvas hand(c.Width(), c.Height());
  const Rgb skin = none ? Rgb{180, 176, 170} : Rgb{248, 204, 164};
  auto p = [scale](float x, float y) { return Point{x * scale, y * scale}; };
  const Shader s = [=](float x, float y) { return Shade(skin, 1.2f - 0.012f * (x + y) / scale); };
  hand.FillOutlined(Box(8 * scale, 13 * scale, 24 * scale, 29 * scale, 5 * scale), s, kOutline,
                    1.1f);
  for (int i = 0; i < 4; ++i) {
    const float tip = gripping ? 12.0f : (i == 1 || i == 2 ? 3.0f : 5.0f);
    hand.FillOutlined(
        Capsule(p(10.0f + i * 4, 15), p(10.0f + i * 4 - (gripping ? 0 : 1), tip), 3.8f * scale), s,
        kOutline, 1.0f);
  }
  hand.FillOutlined(Capsule(p(23, 21), gripping ? p(20, 15) : p(29, 13), 4.0f * scale), s, kOutline,
                    1.0f);
  if (none) {
    hand.Fill(Capsule(p(5, 5), p(27, 27), 3.2f * scale), Solid({210, 50, 40}));
    hand.Fill(Capsule(p(27, 5), p(5, 27), 3.2f * scale), Solid({210, 50, 40}));
  }
  for (int y = 0; y < hand.Height(); ++y)
    for (int x = 0; x < hand.Width(); ++x)
      if (hand.Alpha(x, y) > 0)
        c.Blend(right ? hand.Width() - 1 - x : x, y, hand.Color(x, y), hand.Alpha(x, y));
}

namespace {

// 0 open (left), 1 gripping (left), 2 gripping (right), 3 open (right), 4 and 5 no hand left.
void Hand(Canvas& c, int f) {
  DrawHand(c, f == 1 || f == 2, f == 2 || f == 3 || f == 5, f >= 4, 1.0f);
}

// The all-together pad: 0 idle, 1..4 masks of the left, right, up and down arrow alone, 6..9
// the pad with that arrow pressed. 5 is not used and shows the idle pad.
void Pad(Canvas& c, int f) {
  const float cx = 26.5f, cy = 26.5f;
  const std::vector<std::vector<Point>> arrows = {
      {{4, cy}, {18, cy - 11}, {18, cy + 11}},   // left
      {{49, cy}, {35, cy - 11}, {35, cy + 11}},  // right
      {{cx, 4}, {cx - 11, 18}, {cx + 11, 18}},   // up
      {{cx, 49}, {cx - 11, 35}, {cx + 11, 35}},  // down
  };
  if (f >= 1 && f <= 4) {
    c.Fill(Polygon(arrows[f - 1]), Solid({250, 250, 250}));
    return;
  }
  c.FillOutlined(Circle(cx, cy, 24), Lit({150, 200, 120}, 2, 2, 50), kOutline, 1.4f);
  for (int i = 0; i < 4; ++i) {
    const bool pressed = f == 6 + i;
    c.FillOutlined(Polygon(arrows[i]), Solid(pressed ? Rgb{255, 120, 80} : Rgb{255, 248, 220}),
                   kOutline, 1.0f);
  }
  c.FillOutlined(Circle(cx, cy, 5), Lit({240, 220, 120}, cx - 5, cy - 5, 10), kOutline, 1.0f);
}

// Scroll buttons: back half and forward half; 0 idle, 1 back pressed, 2 forward pressed, 3 the
// back half at the start, 4 the forward half at the goal end.
void Scroll(Canvas& c, int f) {
  for (int half = 0; half < 2; ++half) {
    const float ox = half * 53.0f;
    const bool pressed = (f == 1 && half == 0) || (f == 2 && half == 1);
    const bool blink = (f == 3 && half == 0) || (f == 4 && half == 1);
    const Rgb base = pressed ? Rgb{255, 200, 120} : blink ? Rgb{255, 120, 110} : Rgb{170, 206, 236};
    c.FillOutlined(Box(ox + 3, 3, ox + 50, 50, 10), Lit(base, ox, 0, 100), kOutline, 1.4f);
    const float dir = half == 0 ? -1.0f : 1.0f, mx = ox + 26.5f;
    c.FillOutlined(Polygon({{mx + 13 * dir, 26.5f}, {mx - 7 * dir, 13}, {mx - 7 * dir, 40}}),
                   Solid({255, 255, 255}), kOutline, 1.0f);
  }
}

// The overlay over the whole stage: rounded dark corners, clear everywhere else.
void Veil(Canvas& c, int) {
  const float w = c.Width(), h = c.Height();
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float dx = std::max({0.0f, 24 - fx, fx - (w - 25)});
      const float dy = std::max({0.0f, 24 - fy, fy - (h - 25)});
      if (std::hypot(dx, dy) > 24) c.Blend(x, y, {30, 22, 18}, 1.0f);
    }
}

}  // namespace

void AddToolPictures(std::map<std::string, Drawer>& d) {
  d["hasigo.gif"] = SheetDrawer(Ladder, false);
  d["heri.gif"] = SheetDrawer(Helicopter, false);
  d["rope7_256.gif"] = SheetDrawer(Rope, false);
  d["flag2-13E8.gif"] = SheetDrawer(Flag, false);
  d["UFO6.gif"] = SheetDrawer(Ufo, false);
  d["ButtonL7.gif"] = SheetDrawer(ButtonPlate, false);
  d["jumpshoes.gif"] = SheetDrawer(Shoes, false);
  d["hand_ICON3.gif"] = SheetDrawer(Hand, false);
  d["ButtonM14.gif"] = SheetDrawer(Pad, false);
  d["ButtonS5.gif"] = SheetDrawer(Scroll, false);
  d["BGtoumei2.gif"] = SheetDrawer(Veil, false);
}

}  // namespace kelvane::assets
