// Hand-lettered titles: capital letters drawn as rounded strokes, with a dark outline, a lit
// face and a soft drop shadow, for the opening titles and the window's pictures.
#include "assets/generator/pictures/lettering.h"

#include <cctype>
#include <map>

namespace kelvane::assets {

namespace {

using Stroke = std::vector<Point>;

// Strokes of each letter on a grid 4 wide and 6 high, y downwards.
const std::map<char, std::vector<Stroke>>& Glyphs() {
  // Built once on the first call and shared by later calls. Each letter is a list of polylines in
  // grid units; characters absent here, such as J, Q, X, Z and digits, draw nothing.
  static const std::map<char, std::vector<Stroke>> glyphs = {
      {'A', {{{0, 6}, {2, 0}, {4, 6}}, {{0.8f, 4}, {3.2f, 4}}}},
      {'B',
       {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}},
        {{0, 0}, {3, 0}, {3.8f, 0.8f}, {3.8f, 2.2f}, {3, 3}}}},
      {'C', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
      {'D', {{{0, 0}, {0, 6}, {2.5f, 6}, {4, 4.5f}, {4, 1.5f}, {2.5f, 0}, {0, 0}}}},
      {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
      {'F', {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}},
      {'G',
       {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.5f}, {2.5f, 3.5f}}}},
      {'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
      {'I', {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}}},
      {'K', {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5f}}, {{1.4f, 2.6f}, {4, 6}}}},
      {'L', {{{0, 0}, {0, 6}, {4, 6}}}},
      {'M', {{{0, 6}, {0, 0}, {2, 3.5f}, {4, 0}, {4, 6}}}},
      {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
      {'O', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
      {'P', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},
      {'R', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}}},
      {'S',
       {{{4, 1},
         {3, 0},
         {1, 0},
         {0, 1},
         {0, 2},
         {1, 3},
         {3, 3},
         {4, 4},
         {4, 5},
         {3, 6},
         {1, 6},
         {0, 5}}}},
      {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
      {'U', {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
      {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
      {'W', {{{0, 0}, {1, 6}, {2, 2.5f}, {3, 6}, {4, 0}}}},
      {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
      {'!', {{{2, 0}, {2, 4}}, {{2, 5.8f}, {2, 5.9f}}}},
  };
  return glyphs;
}

}  // namespace

// Sums a fixed advance per character: 5.6 units for a non-space and 3 for a space, with a unit of
// size/6. "KELVANE" at size 34 gives 7 × 5.6 × 5.667 ≈ 222 px, including the 1.6-unit gap after
// the last letter.
float TextWidth(const std::string& text, float size) {
  const float unit = size / 6.0f;
  float w = 0;
  for (char ch : text)
    w += (ch == ' ' ? 3.0f : 5.6f) * unit;
  return w;
}

void DrawText(Canvas& c, const std::string& text, float x, float y, float size, Rgb face,
              float weight) {
  const float unit = size / 6.0f;
  const Rgb outline{40, 26, 20};
  // Three passes: shadow, outline, face, so that strokes of neighbouring letters join cleanly.
  for (int pass = 0; pass < 3; ++pass) {
    // The pen restarts at x on each pass, so all three passes lay the letters at the same places.
    float pen = x;
    for (char ch : text) {
      // Lower-case letters share the capitals' strokes; the cast to unsigned char keeps toupper's
      // argument in range for bytes above 127.
      const auto it =
          Glyphs().find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
      // Spaces and characters without strokes advance 3 units and draw nothing.
      if (ch == ' ' || it == Glyphs().end()) {
        pen += 3.0f * unit;
        continue;
      }
      // Each pair of neighbouring points becomes one round-ended capsule; the '!' dot is a
      // 0.1-unit stroke that shows as a round blob.
      for (const Stroke& stroke : it->second)
        for (size_t i = 0; i + 1 < stroke.size(); ++i) {
          const Point a{pen + stroke[i].x * unit, y + stroke[i].y * unit};
          const Point b{pen + stroke[i + 1].x * unit, y + stroke[i + 1].y * unit};
          // The shadow sits 0.5 units right and 0.6 down (about 2.8 and 3.4 px at size 34) and is
          // 2.5 px thicker than the face; the outline is 2.6 px thicker, a 1.3 px rim each side.
          if (pass == 0)
            c.Fill(Capsule({a.x + unit * 0.5f, a.y + unit * 0.6f},
                           {b.x + unit * 0.5f, b.y + unit * 0.6f}, weight + 2.5f),
                   Solid({30, 20, 16}), 0.6f);
          else if (pass == 1)
            c.Fill(Capsule(a, b, weight + 2.6f), Solid(outline));
          else
            c.Fill(Capsule(a, b, weight), [=](float, float py) {
              // Brightness falls from 1.25 at the letter's top to 0.8 at its foot, 1.025 halfway;
              // the clamp holds those ends for round caps reaching above y or below y + size.
              return Shade(face, 1.25f - 0.45f * std::clamp((py - y) / size, 0.0f, 1.0f));
            });
        }
      // Letters are 4 units wide, so the 5.6-unit advance leaves 1.6 units between them.
      pen += 5.6f * unit;
    }
  }
}

}  // namespace kelvane::assets
