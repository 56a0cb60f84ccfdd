// The children: one sheet of walking, turning, climbing, hanging and falling children, and the
// little angel that rises when a child is lost.
//
// A child is a small jointed doll posed in three dimensions (feet on the ground, y up, z towards
// the viewer) and seen from a little above, so that every view, the turns between them and the
// climbing poses come from the same body. Limbs are two-part chains placed by reaching for a hand
// or foot target; the head is a ball whose cap, hair and face are regions on its surface, so they
// turn with it. Light falls from the upper left.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "assets/generator/pictures.h"
#include "game/state/codes.h"

namespace kelvane::assets {

namespace {

// --- Small vector algebra -----------------------------------------------------------------

struct V3 {
  float x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(V3 a, float k) {
  return {a.x * k, a.y * k, a.z * k};
}
float Dot(V3 a, V3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length(V3 a) {
  return std::sqrt(Dot(a, a));
}
V3 Normalized(V3 a) {
  const float l = Length(a);
  return l > 1e-6f ? a * (1 / l) : V3{0, 1, 0};
}

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
float Wrap(float t) {
  return t - std::floor(t);
}

// --- Colours ------------------------------------------------------------------------------

// A material as a stretch of one of the palette's ramps: lighting moves along the ramp, so the
// shading keeps the hue the palette can show. `t` is the tone in full light from the front.
struct Paint {
  Rgb dark, light;
  float t;
  Rgb Tone(float dt = 0) const { return Mix(dark, light, std::clamp(t + dt, 0.0f, 1.0f)); }
  // A paler, softer version: the same ramp, its dark end moved towards the light end.
  Paint Pale(float k) const { return {Mix(dark, light, k), light, t}; }
};

const Paint kSkin{{150, 96, 72}, {255, 222, 192}, 0.84f};
const Paint kHair{{42, 26, 16}, {166, 104, 52}, 0.78f};
const Paint kRedCloth{{104, 22, 22}, {255, 146, 112}, 0.66f};
const Paint kBlueCloth{{26, 42, 104}, {154, 184, 255}, 0.64f};
const Paint kLeather{{56, 32, 18}, {194, 144, 92}, 0.42f};
const Paint kYellow{{112, 82, 12}, {255, 242, 152}, 0.72f};
const Paint kPink{{150, 50, 90}, {255, 190, 220}, 0.7f};
const Paint kCream{{222, 216, 200}, {255, 255, 255}, 0.8f};
const Paint kCloud{{70, 62, 58}, {236, 226, 210}, 0.92f};
const Rgb kInk{44, 28, 22};
const Rgb kDarkOutline{63, 44, 33};

struct Look {
  Rgb outline = kDarkOutline;
  Paint skin = kSkin, hair = kHair, cap = kRedCloth, shirt = kRedCloth, trousers = kBlueCloth,
        shoes = kLeather, pack = kYellow, cheek = kPink;
  Rgb eye = kInk;
  Rgb mouth{110, 28, 26};
  bool pack_on = true;
  bool angel = false;  // wings and a halo, no school bag
  float wing_beat = 0;
};

// The angel: the same child, paler, as if made of light, in a white gown.
Look AngelLook(float wing_beat) {
  Look k;
  for (Paint* c : {&k.skin, &k.hair, &k.cap, &k.shoes, &k.cheek})
    *c = c->Pale(0.5f);
  k.shirt = k.trousers = {kCream.dark, kCream.light, 0.7f};
  k.outline = {122, 92, 80};
  k.eye = {96, 66, 50};
  k.mouth = {200, 101, 79};
  k.pack_on = false;
  k.angel = true;
  k.wing_beat = wing_beat;
  return k;
}

// Light from the upper left and a little in front, in camera space (x right, y up, z out).
const V3 kLight = Normalized({-0.55f, 0.6f, 0.62f});

// A paint lit on a surface with the given camera-space normal.
Rgb Lit(const Paint& p, V3 n, float dt = 0) {
  const float diffuse = std::max(0.0f, Dot(n, kLight));
  return p.Tone(dt + 0.5f * (diffuse - 0.62f));
}

// --- The camera ---------------------------------------------------------------------------

// Seen from a little above: the camera is pitched down by this angle.
const float kPitchCos = std::cos(0.27f), kPitchSin = std::sin(0.27f);

struct View {
  Point origin;     // where the world origin (between the feet) lands on the canvas
  float scale = 1;  // canvas pixels per world unit
  float roll = 0;   // tumbling, anticlockwise, about `pivot`
  V3 pivot;         // in world units

  static V3 Pitched(V3 p) {
    return {p.x, p.y * kPitchCos - p.z * kPitchSin, p.z * kPitchCos + p.y * kPitchSin};
  }
  // A direction in camera space: x right, y up, z towards the viewer.
  V3 Dir(V3 d) const {
    const V3 c = Pitched(d);
    if (roll == 0) return c;
    const float cr = std::cos(roll), sr = std::sin(roll);
    return {c.x * cr - c.y * sr, c.x * sr + c.y * cr, c.z};
  }
  V3 Cam(V3 p) const { return Pitched(pivot) + Dir(p - pivot); }
  Point At(V3 p) const {
    const V3 c = Cam(p);
    return {origin.x + c.x * scale, origin.y - c.y * scale};
  }
  float Depth(V3 p) const { return Cam(p).z; }
};

// --- Shapes -------------------------------------------------------------------------------

// A ring along the outline of an ellipse.
Shape Ring(float cx, float cy, float rx, float ry, float thickness) {
  auto d = Ellipse(cx, cy, rx, ry).distance;
  return {[d, thickness](float x, float y) { return std::fabs(d(x, y)) - thickness / 2; },
          cx - rx - thickness, cy - ry - thickness, cx + rx + thickness, cy + ry + thickness};
}

// A star with `points` tips, turned by `angle`.
Shape Star(Point c, float outer, float inner, int points, float angle) {
  std::vector<Point> p;
  for (int i = 0; i < 2 * points; ++i) {
    const float a = angle + kPi * i / points, r = i % 2 == 0 ? outer : inner;
    p.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
  }
  return Polygon(p);
}

// The convex hull of points (for a box seen from any side).
std::vector<Point> Hull(std::vector<Point> p) {
  std::sort(p.begin(), p.end(),
            [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Point> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0)
      --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
      --k;
    h[k++] = p[i - 1];
  }
  h.resize(k - 1);
  return h;
}

// Shading of a round limb: the nearest point on its axis gives the surface normal.
Shader TubeShader(const Paint& paint, std::vector<std::pair<Point, Point>> axes, float radius) {
  return [paint, axes, radius](float x, float y) {
    float best = 1e9f, ux = 0, uy = 0;
    for (const auto& [a, b] : axes) {
      const float bx = b.x - a.x, by = b.y - a.y, len2 = bx * bx + by * by;
      const float t =
          len2 > 0 ? std::clamp(((x - a.x) * bx + (y - a.y) * by) / len2, 0.0f, 1.0f) : 0.0f;
      const float dx = x - (a.x + t * bx), dy = y - (a.y + t * by);
      const float d = dx * dx + dy * dy;
      if (d < best) best = d, ux = dx / radius, uy = dy / radius;
    }
    const float r2 = std::min(1.0f, ux * ux + uy * uy);
    return Lit(paint, {ux, -uy, std::sqrt(1 - r2)});
  };
}

Shader BallShader(const Paint& paint, Point c, float radius) {
  return TubeShader(paint, {{c, c}}, radius);
}

// --- The body -----------------------------------------------------------------------------

constexpr float kThigh = 9.8f, kShin = 9.6f, kUpperArm = 9.0f, kForearm = 8.6f;
constexpr float kHeadRadius = 12.0f, kAnkleHeight = 2.6f;

enum class Face { kCalm, kHappy, kScared, kPeaceful };

// A posed child in world units.
struct Figure {
  V3 fwd{0, 0, 1}, right{-1, 0, 0}, up{0, 1, 0};  // the body's axes
  V3 head_fwd{0, 0, 1}, head_up{0, 1, 0}, head_right{-1, 0, 0};
  V3 pelvis, chest, head;
  // Index 0 is the child's right side, 1 its left.
  std::array<V3, 2> shoulder, elbow, hand, hip, knee, ankle, toe;
  Face face = Face::kCalm;
};

// The axes of a body facing `yaw` (0 towards the viewer, a quarter turn facing right), leaning
// forward by `pitch`.
struct Body {
  V3 origin, f, u{0, 1, 0}, r;
  V3 Dir(float a, float b, float c) const { return f * a + u * b + r * c; }
  V3 At(float a, float b, float c) const { return origin + Dir(a, b, c); }
};

Body Facing(float yaw, float pitch = 0, V3 origin = {}) {
  Body b;
  b.origin = origin;
  const V3 flat{std::sin(yaw), 0, std::cos(yaw)};
  b.r = {-std::cos(yaw), 0, std::sin(yaw)};
  b.f = flat * std::cos(pitch) + V3{0, 1, 0} * std::sin(pitch);
  b.u = V3{0, 1, 0} * std::cos(pitch) - flat * std::sin(pitch);
  return b;
}

void AimHead(Figure& g, float yaw, float pitch) {
  const Body h = Facing(yaw, pitch);
  g.head_fwd = h.f, g.head_up = h.u, g.head_right = h.r;
}

// The middle joint of a two-part limb reaching from root for target and bending towards pole;
// a target out of reach is pulled in.
V3 Reach(V3 root, V3& target, float l1, float l2, V3 pole) {
  const V3 d = target - root;
  float len = Length(d);
  const V3 axis = len > 1e-4f ? d * (1 / len) : V3{0, -1, 0};
  len = std::clamp(len, std::fabs(l1 - l2) + 0.5f, l1 + l2 - 0.05f);
  target = root + axis * len;
  const float along = (l1 * l1 - l2 * l2 + len * len) / (2 * len);
  const float out = std::sqrt(std::max(0.0f, l1 * l1 - along * along));
  return root + axis * along + Normalized(pole - axis * Dot(pole, axis)) * out;
}

V3 ShoulderOf(const Figure& g, const Body& b, int s) {
  return g.chest + b.r * (s == 0 ? 6.2f : -6.2f) - b.u * 1.6f;
}
V3 HipOf(const Figure& g, const Body& b, int s) {
  return g.pelvis + b.r * (s == 0 ? 3.2f : -3.2f) - b.u * 0.6f;
}

// Shoulders and hips from the trunk, then elbows and knees reaching for the given targets;
// `stretch` lengthens the arms (a hanging child's arms are pulled long).
void Limbs(Figure& g, const Body& b, std::array<V3, 2> hands, std::array<V3, 2> hand_poles,
           std::array<V3, 2> ankles, std::array<V3, 2> knee_poles, float stretch = 1) {
  g.fwd = b.f, g.up = b.u, g.right = b.r;
  for (int s = 0; s < 2; ++s) {
    g.shoulder[s] = ShoulderOf(g, b, s);
    g.hip[s] = HipOf(g, b, s);
    g.hand[s] = hands[s];
    g.elbow[s] =
        Reach(g.shoulder[s], g.hand[s], kUpperArm * stretch, kForearm * stretch, hand_poles[s]);
    g.ankle[s] = ankles[s];
    g.knee[s] = Reach(g.hip[s], g.ankle[s], kThigh, kShin, knee_poles[s]);
    g.toe[s] = b.f;
  }
}

// A foot's place in a walking step, for step phase q in [0, 1): on the ground moving back for
// the first half, then lifted and carried forward.
std::pair<float, float> Step(float q, float stride, float lift) {
  if (q < 0.5f) return {stride * (1 - 4 * q), 0.0f};
  const float t = (q - 0.5f) * 2;
  return {-stride + 2 * stride * Smooth(t), lift * std::sin(kPi * t)};
}

enum class Gait { kWalk, kMarch };

// Walking with the body facing `yaw` and the head facing `head_yaw`, at cycle phase p. Children
// steered all together march: they skip along, swing their arms up high and beam.
Figure Walk(float yaw, float head_yaw, float p, Gait gait) {
  Figure g;
  const bool march = gait == Gait::kMarch;
  const float hop = march ? 2.6f * std::fabs(std::sin(2 * kPi * p)) : 0.0f;
  const Body b = Facing(yaw, 0, {0, hop, 0});
  const float bob = -0.5f * std::cos(4 * kPi * p);
  const float sway = 0.5f * std::sin(2 * kPi * p);
  g.pelvis = b.At(0, 22.2f + bob, sway);
  g.chest = b.At(0.6f, 39.6f + bob, sway * 0.6f);
  g.head = b.At(0.9f, 53.0f + bob * 0.9f, sway * 0.4f);
  AimHead(g, head_yaw, march ? 0.1f : 0.0f);
  g.face = march ? Face::kHappy : Face::kCalm;

  std::array<V3, 2> hands, hand_poles, ankles, knee_poles;
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? 1.0f : -1.0f;
    const auto [a, lift] = Step(Wrap(p + 0.5f * s), 4.4f, march ? 4.5f : 3.4f);
    ankles[s] = b.At(a + 0.3f, kAnkleHeight + lift, 3.2f * side);
    knee_poles[s] = b.Dir(1, 0, 0.15f * side);
    // Arms swing against the legs; marching arms swing up to the front.
    const V3 shoulder = ShoulderOf(g, b, s);
    const float phase = -side * std::cos(2 * kPi * p);
    if (!march) {
      const float swing = 0.42f * phase;
      hands[s] =
          shoulder + b.Dir(std::sin(swing) * 15.5f + 1.2f, -std::cos(swing) * 15.5f, 1.8f * side);
      hand_poles[s] = b.Dir(-1, -0.2f, 0.5f * side);
    } else {
      const float swing = 0.5f + 0.95f * phase;
      hands[s] = shoulder + b.Dir(std::sin(swing) * 15.0f, -std::cos(swing) * 15.0f,
                                  (3.0f + 4.5f * std::max(0.0f, phase)) * side);
      hand_poles[s] = b.Dir(-0.6f, -1, 0.6f * side);
    }
  }
  Limbs(g, b, hands, hand_poles, ankles, knee_poles);
  return g;
}

// Climbing a slanting ladder, facing it (a three-quarter back view); `p` runs forwards when
// climbing up and backwards when climbing down. Each hand and the opposite foot hold a rung while
// the body rises past it, then let go and reach for the next one.
Figure Climb(float yaw, float p) {
  Figure g;
  const Body b = Facing(yaw);
  const float push = 0.6f * std::sin(4 * kPi * p);
  g.pelvis = b.At(-1.8f, 22.0f + push, 0);
  g.chest = b.At(2.0f, 39.8f + push, 0);
  g.head = b.At(3.2f, 53.2f + push, 0);
  AimHead(g, yaw, 0.25f);
  std::array<V3, 2> hands, hand_poles, ankles, knee_poles;
  auto stroke = [](float q) -> std::pair<float, float> {
    if (q < 0.5f) return {1 - 4 * q, 0.0f};
    const float t = (q - 0.5f) * 2;
    return {-1 + 2 * Smooth(t), std::sin(kPi * t)};
  };
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? 1.0f : -1.0f;
    const auto [hs, haway] = stroke(Wrap(p + 0.5f * s));
    hands[s] = b.At(10.5f - 2.0f * haway, 46.0f + 6.0f * hs + push, 5.5f * side);
    hand_poles[s] = b.Dir(-0.3f, -1, 0.9f * side);
    const auto [fs, faway] = stroke(Wrap(p + 0.5f + 0.5f * s));
    ankles[s] = b.At(3.6f - 1.2f * faway, 7.0f + 4.5f * fs + 1.5f * faway, 3.3f * side);
    knee_poles[s] = b.Dir(1, 0, 0.35f * side);
  }
  Limbs(g, b, hands, hand_poles, ankles, knee_poles);
  return g;
}

// Hanging from a rope, the body turned to it and the face to the viewer: both hands grip it
// beside the head, one above the other, and the legs dangle and swing. The rope hangs about 14
// pixels right of the body's middle.
Figure Hang(float p) {
  Figure g;
  const float swing = std::sin(2 * kPi * p);
  const float yaw = kPi / 2 - 0.4f;
  const Body b = Facing(yaw);
  g.pelvis = b.At(-0.6f, 25.5f, 0);
  g.chest = b.At(0.4f, 42.5f, 0);
  g.head = b.At(0.2f, 55.0f, 0);
  AimHead(g, 0.25f, 0.12f);
  std::array<V3, 2> hands, hand_poles, ankles, knee_poles;
  hands[0] = b.At(14.0f, 47.0f, 0);
  hands[1] = b.At(14.0f, 53.0f, 0);
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? 1.0f : -1.0f;
    hand_poles[s] = b.Dir(0, -1, 0.5f * side);
    const float leg = 0.4f * swing + 0.16f * side * std::cos(2 * kPi * p);
    const float bend = 0.5f + 0.35f * std::sin(2 * kPi * p + 1.2f + 1.6f * s);
    const V3 hip = HipOf(g, b, s);
    const V3 knee = hip + Normalized(b.Dir(std::sin(leg), -std::cos(leg), 0.1f * side)) * kThigh;
    ankles[s] = knee + b.Dir(std::sin(leg - bend), -std::cos(leg - bend), 0) * kShin;
    knee_poles[s] = b.Dir(1, 0, 0.2f * side);
  }
  Limbs(g, b, hands, hand_poles, ankles, knee_poles, 1.12f);
  for (int s = 0; s < 2; ++s)
    g.toe[s] = Normalized(b.f * 0.8f - b.u * 0.6f);
  return g;
}

// Falling or carried through the air: arms and legs spread and flailing, a frightened face.
Figure Flail(float p, float yaw) {
  Figure g;
  const Body b = Facing(yaw);
  g.pelvis = b.At(0, 24.0f, 0);
  g.chest = b.At(0.2f, 42.0f, 0);
  g.head = b.At(0.4f, 55.5f, 0);
  AimHead(g, yaw, 0.1f);
  g.face = Face::kScared;
  std::array<V3, 2> hands, hand_poles, ankles, knee_poles;
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? 1.0f : -1.0f;
    const float flap = std::sin(4 * kPi * p + s * 1.9f);
    hands[s] = ShoulderOf(g, b, s) + b.Dir(1.5f, 7.0f + 3.0f * flap, (9.0f - 1.0f * flap) * side);
    hand_poles[s] = b.Dir(0, -1, 0.6f * side);
    const float kick = std::sin(2 * kPi * p + s * kPi);
    ankles[s] = HipOf(g, b, s) + b.Dir(1.5f + 3.0f * kick, -15.5f + 1.5f * kick, 5.0f * side);
    knee_poles[s] = b.Dir(1, 0.2f, 0.8f * side);
  }
  Limbs(g, b, hands, hand_poles, ankles, knee_poles);
  return g;
}

// The little angel: floating upright, legs together and toes down, arms open at its sides.
Figure Float(float p) {
  Figure g;
  const Body b = Facing(0);
  const float drift = std::sin(2 * kPi * p);
  g.pelvis = b.At(0, 24.0f, 0);
  g.chest = b.At(0.2f, 41.5f, 0);
  g.head = b.At(0.4f, 55.0f, 0);
  AimHead(g, 0.08f * drift, 0.05f);
  g.face = Face::kPeaceful;
  std::array<V3, 2> hands, hand_poles, ankles, knee_poles;
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? 1.0f : -1.0f;
    hands[s] = ShoulderOf(g, b, s) + b.Dir(3.0f, -8.0f + 2.0f * drift * side, 11.0f * side);
    hand_poles[s] = b.Dir(-0.3f, -1, 0.4f * side);
    ankles[s] = HipOf(g, b, s) + b.Dir(-2.5f, -17.5f, -1.4f * side);
    knee_poles[s] = b.Dir(1, 0, 0.1f * side);
  }
  Limbs(g, b, hands, hand_poles, ankles, knee_poles);
  for (int s = 0; s < 2; ++s)
    g.toe[s] = Normalized(b.f * 0.6f - b.u * 0.8f);
  return g;
}

// --- Drawing a figure ---------------------------------------------------------------------

// The head as a ball on the canvas with its axes in camera space.
struct Head {
  float x, y, r;
  V3 fwd, up, right;
  V3 Normal(float px, float py) const {
    const float u = (px - x) / r, v = (y - py) / r;
    return {u, v, std::sqrt(std::max(0.0f, 1 - u * u - v * v))};
  }
};

// A region on the head's visible surface where g(normal) < 0, within the ball's outline; only
// the square of half size `reach` around `centre` is searched.
Shape OnHead(const Head& h, std::function<float(V3)> g, Point centre, float reach) {
  return {[h, g](float x, float y) {
            auto value = [&](float px, float py) { return g(h.Normal(px, py)); };
            const float e = 0.5f;
            const float gx = (value(x + e, y) - value(x - e, y)) / (2 * e);
            const float gy = (value(x, y + e) - value(x, y - e)) / (2 * e);
            const float d = value(x, y) / std::max(std::hypot(gx, gy), 1e-3f);
            return std::max(d, std::hypot(x - h.x, y - h.y) - h.r);
          },
          std::max(h.x - h.r, centre.x - reach), std::max(h.y - h.r, centre.y - reach),
          std::min(h.x + h.r, centre.x + reach), std::min(h.y + h.r, centre.y + reach)};
}

// An oval spot on the head around direction `dir`, with half sizes in radians across and up.
Shape Spot(const Head& h, V3 dir, float across, float high) {
  dir = Normalized(dir);
  const V3 side = Normalized(h.right - dir * Dot(h.right, dir));
  const V3 up = Normalized(h.up - dir * Dot(h.up, dir));
  const Point centre{h.x + dir.x * h.r, h.y - dir.y * h.r};
  return OnHead(
      h,
      [dir, side, up, across, high](V3 n) {
        if (Dot(n, dir) < 0.3f) return 1.0f;
        const float a = Dot(n, side) / across, b = Dot(n, up) / high;
        return std::sqrt(a * a + b * b) - 1;
      },
      centre, h.r * (std::max(across, high) + 0.15f));
}

// A thin arc on the head: the lower half of a ring (a smile, a sleeping eye) or the upper half
// (a laughing eye).
Shape Arc(const Head& h, V3 dir, float across, float high, float thickness, bool upper = false) {
  dir = Normalized(dir);
  const V3 side = Normalized(h.right - dir * Dot(h.right, dir));
  const V3 up = Normalized(h.up - dir * Dot(h.up, dir));
  const Point centre{h.x + dir.x * h.r, h.y - dir.y * h.r};
  return OnHead(
      h,
      [dir, side, up, across, high, thickness, upper](V3 n) {
        if (Dot(n, dir) < 0.3f) return 1.0f;
        const float a = Dot(n, side) / across, b = Dot(n, up) / high * (upper ? -1 : 1);
        const float ring = std::fabs(std::sqrt(a * a + b * b) - 1) - thickness;
        return b > 0.15f ? std::max(ring, b - 0.15f) : ring;
      },
      centre, h.r * (std::max(across, high) + 0.15f));
}

void DrawFace(Canvas& c, const Head& h, Face face, const Look& k) {
  if (h.fwd.z < -0.35f) return;  // facing away
  const Shader eye = Solid(k.eye);
  for (float side : {1.0f, -1.0f}) {
    // The eye on the side turned to the viewer slides round, as drawn faces do in profile.
    const float spread = 0.62f + 0.6f * std::max(0.0f, side * h.right.z);
    const V3 dir = h.fwd + h.right * (spread * side) - h.up * 0.08f;
    switch (face) {
      case Face::kCalm:
        c.Fill(Spot(h, dir, 0.1f, 0.14f), eye);
        break;
      case Face::kHappy:
        c.Fill(Arc(h, dir - h.up * 0.02f, 0.11f, 0.1f, 0.45f, true), eye);
        break;
      case Face::kScared:
        c.Fill(Spot(h, dir + h.up * 0.03f, 0.13f, 0.17f), Solid(kCream.Tone()));
        c.Fill(Spot(h, dir + h.up * 0.03f, 0.08f, 0.11f), eye);
        break;
      case Face::kPeaceful:
        c.Fill(Arc(h, dir + h.up * 0.1f, 0.11f, 0.09f, 0.4f), eye);
        break;
    }
    c.Fill(Spot(h, h.fwd + h.right * (0.66f * side) - h.up * 0.32f, 0.13f, 0.1f),
           Solid(k.cheek.Tone()), 0.6f);
  }
  const V3 mouth = h.fwd - h.up * 0.45f;
  switch (face) {
    case Face::kCalm:
      c.Fill(Spot(h, mouth, 0.13f, 0.055f), Solid(k.mouth));
      break;
    case Face::kPeaceful:
      c.Fill(Arc(h, mouth + h.up * 0.06f, 0.12f, 0.08f, 0.35f), Solid(k.mouth));
      break;
    case Face::kHappy:
      c.Fill(Spot(h, mouth, 0.15f, 0.1f), Solid(k.mouth));
      break;
    case Face::kScared:
      c.Fill(Spot(h, mouth - h.up * 0.05f, 0.09f, 0.12f), Solid(k.mouth));
      break;
  }
}

void DrawHead(Canvas& c, const View& v, const Figure& g, const Look& k) {
  const Point at = v.At(g.head);
  const Head h{
      at.x, at.y, kHeadRadius * v.scale, v.Dir(g.head_fwd), v.Dir(g.head_up), v.Dir(g.head_right)};
  const float s = v.scale;

  // The cap's peak: a half disc sticking out in front, just under the crown.
  std::vector<Point> brim;
  for (int i = 0; i <= 12; ++i) {
    const float a = kPi * (i / 12.0f - 0.5f);
    const V3 p = g.head + g.head_up * (kHeadRadius * (0.5f - 0.14f * std::cos(a))) +
                 g.head_right * (kHeadRadius * 0.8f * std::sin(a)) +
                 g.head_fwd * (kHeadRadius * (0.55f + 0.62f * std::cos(a)));
    brim.push_back(v.At(p));
  }
  auto draw_brim = [&] { c.FillOutlined(Polygon(brim), Solid(k.cap.Tone(-0.12f)), k.outline, s); };
  if (h.fwd.z <= -0.3f) draw_brim();

  // Ears show only as little bumps beside the head (in profile the hair hides them).
  for (float side : {1.0f, -1.0f}) {
    if (v.Depth(g.head + g.head_right * (kHeadRadius * side)) > v.Depth(g.head) + 4.8f) continue;
    const Point e = v.At(g.head + g.head_right * (kHeadRadius * 0.94f * side) -
                         g.head_up * (kHeadRadius * 0.1f) - g.head_fwd * (kHeadRadius * 0.05f));
    c.FillOutlined(Circle(e.x, e.y, 1.9f * s), BallShader(k.skin, e, 1.9f * s), k.outline, s);
  }

  c.FillOutlined(Circle(h.x, h.y, h.r), BallShader(k.skin, at, h.r), k.outline, 1.1f * s);
  const Point centre{h.x, h.y};
  // Hair around the back and sides, and a fringe under the cap.
  c.Fill(OnHead(
             h,
             [h](V3 n) {
               const float back = std::max(-0.5f - Dot(n, h.up), Dot(n, h.fwd) - 0.05f);
               const float fringe = 0.2f - Dot(n, h.up) - 0.25f * std::fabs(Dot(n, h.right));
               return std::min(back, fringe);
             },
             centre, h.r),
         [h, k](float x, float y) { return Lit(k.hair, h.Normal(x, y)); });
  DrawFace(c, h, g.face, k);
  // The cap's crown, tipped back a little, with a band above the peak and a button on top.
  const V3 crown = Normalized(h.up - h.fwd * 0.22f);
  c.Fill(OnHead(
             h, [crown](V3 n) { return 0.5f - Dot(n, crown); }, centre, h.r),
         [h, crown, k](float x, float y) {
           const V3 n = h.Normal(x, y);
           return Lit(k.cap, n, Dot(n, crown) < 0.6f ? -0.1f : 0.0f);
         });
  const Point top = v.At(g.head + Normalized(g.head_up - g.head_fwd * 0.22f) * kHeadRadius);
  c.Fill(Circle(top.x, top.y, 1.3f * s), Solid(k.cap.Tone(0.15f)));

  // A small nose sticks out in profile.
  if (std::fabs(h.fwd.x) > 0.85f && h.fwd.z > -0.2f) {
    const Point n = v.At(g.head + g.head_fwd * (kHeadRadius * 0.98f) - g.head_up * 1.8f);
    c.FillOutlined(Circle(n.x, n.y, 1.3f * s), BallShader(k.skin, n, 1.3f * s), k.outline,
                   0.8f * s);
  }
  if (h.fwd.z > -0.3f) draw_brim();

  if (k.angel) {
    const Point halo = v.At(g.head + g.head_up * (kHeadRadius + 4.5f));
    c.FillOutlined(Ring(halo.x, halo.y, 7.5f * s, 2.8f * s, 2.0f * s), Solid(kYellow.Tone(0.2f)),
                   {176, 124, 40}, 0.9f * s);
  }
}

void DrawLeg(Canvas& c, const View& v, const Figure& g, int s, const Look& k) {
  const float sc = v.scale;
  const Point heel = v.At(g.ankle[s] - g.toe[s] * 1.3f - g.up * 0.4f);
  const Point toe = v.At(g.ankle[s] + g.toe[s] * 3.3f - g.up * 0.3f);
  const Point hip = v.At(g.hip[s]), knee = v.At(g.knee[s]), ankle = v.At(g.ankle[s]);
  c.FillOutlined(Union(Capsule(hip, knee, 6.0f * sc), Capsule(knee, ankle, 5.2f * sc)),
                 TubeShader(k.trousers, {{hip, knee}, {knee, ankle}}, 2.9f * sc), k.outline, sc);
  c.FillOutlined(Capsule(heel, toe, 5.0f * sc), TubeShader(k.shoes, {{heel, toe}}, 2.5f * sc),
                 k.outline, sc);
}

void DrawArm(Canvas& c, const View& v, const Figure& g, int s, const Look& k) {
  const float sc = v.scale;
  const Point shoulder = v.At(g.shoulder[s]), elbow = v.At(g.elbow[s]), hand = v.At(g.hand[s]);
  auto sleeve = [&] {
    c.FillOutlined(Capsule(shoulder, elbow, 5.0f * sc),
                   TubeShader(k.shirt, {{shoulder, elbow}}, 2.5f * sc), k.outline, sc);
  };
  auto forearm = [&] {
    c.FillOutlined(Union(Capsule(elbow, hand, 3.8f * sc), Circle(hand.x, hand.y, 2.5f * sc)),
                   TubeShader(k.skin, {{elbow, hand}}, 2.2f * sc), k.outline, sc);
  };
  if (v.Depth(g.hand[s]) > v.Depth(g.shoulder[s]) + 1.5f) {
    sleeve();
    forearm();
  } else {
    forearm();
    sleeve();
  }
}

// The trunk: shirt above, the top of the trousers below, an oval seen from any side.
void DrawTrunk(Canvas& c, const View& v, const Figure& g, const Look& k) {
  const float sc = v.scale;
  const Point pelvis = v.At(g.pelvis), chest = v.At(g.chest);
  float ax = chest.x - pelvis.x, ay = chest.y - pelvis.y;
  const float len = std::hypot(ax, ay);
  ax /= len, ay /= len;
  const float nx = -ay, ny = ax;
  const float rx = v.Dir(g.right).x, fx = v.Dir(g.fwd).x;
  const float hip_half = std::hypot(7.0f * rx, 5.6f * fx) * sc;
  const float chest_half = std::hypot(6.6f * rx, 5.2f * fx) * sc;
  const float round = 3.0f * sc;
  const Point bottom{pelvis.x - ax * 2.5f * sc, pelvis.y - ay * 2.5f * sc};
  const Point top{chest.x + ax * 1.2f * sc, chest.y + ay * 1.2f * sc};
  const Point b0{bottom.x + ax * round, bottom.y + ay * round};
  const Point t0{top.x - ax * round, top.y - ay * round};
  const float hb = hip_half - round, ht = chest_half - round;
  const Shape trunk = Grow(Polygon({{b0.x + nx * hb, b0.y + ny * hb},
                                    {t0.x + nx * ht, t0.y + ny * ht},
                                    {t0.x - nx * ht, t0.y - ny * ht},
                                    {b0.x - nx * hb, b0.y - ny * hb}}),
                           round);
  const float total = std::hypot(top.x - bottom.x, top.y - bottom.y);
  c.FillOutlined(
      trunk,
      [=](float x, float y) {
        const float t = ((x - bottom.x) * ax + (y - bottom.y) * ay) / total;
        const float half = hip_half + (chest_half - hip_half) * std::clamp(t, 0.0f, 1.0f);
        const float u = std::clamp(((x - bottom.x) * nx + (y - bottom.y) * ny) / half, -1.0f, 1.0f);
        const V3 n{nx * u, -ny * u, std::sqrt(1 - u * u)};
        const float band = std::fabs(t - 0.3f) < 0.035f ? -0.25f : 0.0f;  // the waistband
        return Lit(t < 0.3f ? k.trousers : k.shirt, n, band);
      },
      k.outline, sc);
}

// The school bag on the back, a box seen from whichever side.
V3 PackCentre(const Figure& g) {
  return g.chest - g.fwd * 6.6f - g.up * 8.0f;
}

void DrawPack(Canvas& c, const View& v, const Figure& g, const Look& k) {
  const V3 centre = PackCentre(g);
  std::vector<Point> corners;
  for (float a : {-2.2f, 2.2f})
    for (float b : {-5.5f, 5.0f})
      for (float r : {-4.6f, 4.6f})
        corners.push_back(v.At(centre + g.fwd * a + g.up * b + g.right * r));
  const Shape pack = Grow(Polygon(Hull(corners)), -0.6f * v.scale);
  const float left = pack.left, width = std::max(1.0f, pack.right - pack.left);
  const Point flap = v.At(centre - g.fwd * 2.2f + g.up * 1.0f);
  c.FillOutlined(
      pack,
      [k, left, width, flap](float x, float y) {
        const float t = (x - left) / width;
        return k.pack.Tone(0.16f - 0.36f * t - (y < flap.y ? 0.1f : 0.0f));
      },
      k.outline, v.scale);
}

// Feathered wings behind the back; the look's wing beat lifts and lowers them.
void DrawWings(Canvas& c, const View& v, const Figure& g, const Look& k) {
  static const std::vector<Point> kWing = {
      {1.5f, 3.5f},  {5.5f, 8.5f},  {11.0f, 11.5f}, {16.0f, 9.5f}, {15.0f, 5.5f}, {12.5f, 3.0f},
      {13.0f, 0.0f}, {9.5f, -1.5f}, {9.5f, -4.5f},  {5.0f, -4.0f}, {1.5f, -1.5f}};
  const V3 root = g.chest - g.fwd * 4.5f - g.up * 2.0f;
  const float cb = std::cos(k.wing_beat) * 1.35f, sb = std::sin(k.wing_beat) * 1.35f;
  for (float side : {1.0f, -1.0f}) {
    std::vector<Point> outline;
    for (Point q : kWing) {
      const float a = q.x * cb - q.y * sb, b = q.x * sb + q.y * cb;
      outline.push_back(v.At(root + g.right * (a * side) + g.up * b - g.fwd * (0.35f * a)));
    }
    const Point base = v.At(root);
    const float size = v.scale * 21;
    c.FillOutlined(
        Polygon(outline),
        [base, size](float x, float y) {
          // Rows of feathers: soft bands across the wing, lighter towards the top.
          const float d = std::hypot(x - base.x, y - base.y) / size;
          const float feather = 0.5f + 0.5f * std::cos(d * 14.0f);
          return kCream.Tone(0.1f - 0.3f * feather * d - 0.25f * (y - base.y) / size);
        },
        k.outline, v.scale);
  }
}

void DrawFigure(Canvas& c, const View& v, const Figure& g, const Look& k) {
  if (k.angel) DrawWings(c, v, g, k);
  // Legs first, the far one behind; the trunk then covers where they join.
  std::array<int, 2> legs{0, 1};
  if (v.Depth(g.knee[0]) > v.Depth(g.knee[1])) std::swap(legs[0], legs[1]);
  for (int s : legs)
    DrawLeg(c, v, g, s, k);

  struct Item {
    float depth;
    std::function<void()> draw;
  };
  std::vector<Item> items;
  const float trunk_depth = v.Depth((g.pelvis + g.chest) * 0.5f);
  items.push_back({trunk_depth, [&] { DrawTrunk(c, v, g, k); }});
  if (k.pack_on) items.push_back({v.Depth(PackCentre(g)), [&] { DrawPack(c, v, g, k); }});
  for (int s = 0; s < 2; ++s) {
    const float depth =
        (v.Depth(g.shoulder[s]) + v.Depth(g.elbow[s]) + v.Depth(g.hand[s])) / 3 + 0.8f;
    items.push_back({depth, [&, s] { DrawArm(c, v, g, s, k); }});
  }
  items.push_back({std::max(v.Depth(g.head), trunk_depth) + 2.5f, [&] { DrawHead(c, v, g, k); }});
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.depth < b.depth; });
  for (const Item& item : items)
    item.draw();
}

// --- The child sheet ----------------------------------------------------------------------

// Facing directions.
constexpr float kAway = kPi, kTowards = 0, kLeft = -kPi / 2, kRight = kPi / 2;

// Frame i of a strip: a step of a 16-frame cycle, or of a turn from one facing to another.
void ChildFrame(Canvas& c, int frame) {
  const int first = frame - frame % kStripFrames, i = frame % kStripFrames;
  const int strip = first / kStripFrames;
  const float p = i / static_cast<float>(kStripFrames);
  View v;
  v.origin = {22.5f, 70.0f};
  Figure g;
  if (first < kStripTurnTowards) {
    // Walking away, towards the viewer, left and right; then the same marching.
    static constexpr std::array<float, 4> kFacing = {kAway, kTowards, kLeft, kRight};
    const float yaw = kFacing[strip % 4];
    g = Walk(yaw, yaw, p, first < kStripPadUp ? Gait::kWalk : Gait::kMarch);
  } else if (first < kStripClimbLeftLadder) {
    // Turning about to walk towards the viewer (by the right side), to walk away (by the left
    // side), to walk right and to walk left (both through facing the viewer). The head leads,
    // the body follows; the first frame faces the old way, the last the new one.
    static constexpr std::array<std::array<float, 2>, 4> kTurns = {
        {{kAway, kTowards}, {kTowards, -kAway}, {kLeft, kRight}, {kRight, kLeft}}};
    const auto [from, to] = kTurns[(first - kStripTurnTowards) / kStripFrames];
    const float t = i / static_cast<float>(kStripFrames - 1);
    g = Walk(from + (to - from) * Smooth(t * 1.25f - 0.25f), from + (to - from) * Smooth(t * 1.25f),
             p, Gait::kWalk);
  } else if (first < kStripHang) {
    // Up and down a left-facing ladder, which rises to the right, then up and down a
    // right-facing one, which rises to the left.
    const bool up = first == kStripClimbLeftLadder || first == kStripClimbRightLadder;
    g = Climb((first < kStripClimbRightLadder ? 1 : -1) * kPi * 0.64f, up ? p : 1 - p);
  } else if (first == kStripHang) {
    g = Hang(p);
    v.origin.x = 18.5f;  // the hands, not the body, are on the rope
  } else {
    g = Flail(p, 0.3f * std::sin(2 * kPi * p));
    v.roll = 0.12f * std::sin(2 * kPi * p + 0.6f);
    v.pivot = {0, 36, 0};
    v.origin.y = 69.5f;
  }
  DrawFigure(c, v, g, Look{});
}

// --- The death animation ------------------------------------------------------------------

// The death picture lies over the child with the child's feet at (72.5, 153) in the first
// frame, and the game moves it down by a tenth of its size every frame: what should stay in
// place over the ground is drawn 10 pixels higher each frame.
constexpr float kDeathFeetX = 72.5f, kDeathFeetY = 153.0f, kSink = 10.0f;

// A puff of cloud: soft round lumps {x, y, radius} with one outline around them all.
void Puff(Canvas& c, const std::vector<std::array<float, 3>>& lumps) {
  if (lumps.empty()) return;
  Shape all = Circle(lumps[0][0], lumps[0][1], lumps[0][2]);
  for (size_t i = 1; i < lumps.size(); ++i)
    all = Union(all, Circle(lumps[i][0], lumps[i][1], lumps[i][2]));
  c.FillOutlined(
      all,
      [lumps](float x, float y) {
        // The lump whose surface stands out furthest at this point shades it.
        float best = -1;
        V3 n{0, 0, 1};
        for (const auto& l : lumps) {
          const float u = (x - l[0]) / l[2], v = (l[1] - y) / l[2];
          const float w2 = 1 - u * u - v * v;
          if (w2 > 0 && l[2] * std::sqrt(w2) > best) {
            best = l[2] * std::sqrt(w2);
            n = {u, v, std::sqrt(w2)};
          }
        }
        return Lit(kCloud, n, 0.02f);
      },
      {128, 112, 104}, 1.2f);
}

// A four-pointed twinkle.
void Twinkle(Canvas& c, Point at, float size) {
  c.FillOutlined(Star(at, size, size * 0.3f, 4, 0), Solid(kYellow.Tone(0.3f)), {186, 140, 52},
                 0.7f);
}

// Frames 0..7 play once over the ground: the child takes fright with stars round its head, a
// puff of cloud swallows it, and a little angel rises out of the cloud as the cloud drifts
// apart. Frames 8 and 9 end in twinkles.
void DeathFrame(Canvas& c, int k) {
  const float lift = k * kSink;  // how far the ground has moved up in the picture
  const Point feet{kDeathFeetX, kDeathFeetY - lift};
  const Point body{feet.x, feet.y - 30};

  if (k <= 1) {
    View v;
    v.origin = {feet.x, feet.y - 4};
    DrawFigure(c, v, Flail(0.15f + 0.25f * k, 0), Look{});
  }
  // The cloud: it bursts out around the child, hides it, then thins out and drifts apart.
  if (k >= 1 && k <= 7) {
    static constexpr int kLumps = 9;
    static constexpr std::array<float, 8> kSize = {0, 0.6f, 1.0f, 1.0f, 0.85f, 0.6f, 0.45f, 0.3f};
    static constexpr std::array<float, 8> kSpread = {0, 0.8f, 1.0f, 1.05f, 1.25f, 1.5f, 1.8f, 2.1f};
    std::vector<std::array<float, 3>> lumps;
    for (int i = 0; i < kLumps; ++i) {
      const float a = i * 2 * kPi / kLumps + 0.4f * Hash(i, 1, 71);
      const float d = (12 + 6 * Hash(i, 2, 71)) * kSpread[k];
      const float r = (11 + 4 * Hash(i, 3, 71)) * kSize[k];
      // Lumps drift a little upwards as they spread.
      lumps.push_back({body.x + d * std::cos(a) * 1.2f,
                       body.y + d * std::sin(a) * 0.8f - (kSpread[k] - 1) * 8, r});
    }
    if (k <= 4) lumps.push_back({body.x, body.y, 18 * kSize[k]});
    if (k <= 4) {
      Puff(c, lumps);
    } else {
      // Each piece is a little cloud of its own.
      for (const auto& l : lumps) {
        const float r = l[2];
        Puff(c, {{l[0], l[1], r},
                 {l[0] - 0.8f * r, l[1] + 0.3f * r, 0.65f * r},
                 {l[0] + 0.8f * r, l[1] + 0.3f * r, 0.65f * r}});
      }
    }
  }
  // Stars spin round the head while the child is still there.
  if (k <= 2) {
    const Point head{feet.x, feet.y - 66};
    for (int i = 0; i < 3; ++i) {
      const float a = 0.9f * k + i * 2 * kPi / 3;
      const Point at{head.x + 17 * std::cos(a), head.y + 5 * std::sin(a)};
      c.FillOutlined(Star(at, 4.6f, 2.0f, 5, 0.3f * k + i), Solid(kYellow.Tone(0.2f)),
                     {150, 104, 30}, 1.0f);
    }
  }
  // The little angel rises out of the cloud, flapping its wings; it stays clear of the
  // picture's top edge.
  constexpr float kAngelScale = 0.7f;
  static constexpr std::array<float, 8> kRise = {0, 0, 0, 10, 16, 21, 25, 29};
  const float angel_feet = k <= 7 ? kDeathFeetY - lift - kRise[std::min(k, 7)] : 0;
  if (k >= 3 && k <= 7) {
    View v;
    v.scale = kAngelScale;
    v.origin = {feet.x, angel_feet};
    DrawFigure(c, v, Float(k / 8.0f), AngelLook(0.35f * std::sin(k * 1.7f)));
  }
  // Twinkles round the angel, and where it was at the end.
  if (k >= 4) {
    const Point centre{feet.x, k <= 7 ? angel_feet - 28 : 34.0f};
    const int count = k <= 7 ? 6 : 10 - 3 * (k - 8);
    for (int i = 0; i < count; ++i) {
      const float a = 2 * kPi * Hash(i, k, 91), d = 18 + 16 * Hash(i, k, 92);
      const float size = 2.2f + 2.2f * Hash(i, k, 93) + (k >= 8 ? 1.0f : 0.0f);
      Twinkle(c, {centre.x + d * std::cos(a) * 1.1f, std::max(6.0f, centre.y + d * std::sin(a))},
              size);
    }
  }
}

}  // namespace

void AddChildPictures(std::map<std::string, Drawer>& d) {
  d["boy256ks.gif"] = [](const PictureContract& c) { return DrawSheet(c, ChildFrame, false); };
  d["boyDeath10.gif"] = [](const PictureContract& c) { return DrawSheet(c, DeathFrame, false); };
}

}  // namespace kelvane::assets
