// The opening titles and the window's own pictures: pointers, signal lamps, the panel's title
// and the splash picture.
#include <cmath>

#include "assets/generator/pictures.h"
#include "assets/generator/pictures/lettering.h"

namespace kelvane::assets {

namespace {

// Title A: the game's name; a glint runs across it through the frames.
void TitleA(Canvas& c, int f) {
  const float size = 34, weight = 5;
  const std::string name = "KELVANE";
  // Centred by TextWidth, then moved 4 px right: at size 34 that width counts about 9 px of gap
  // after the final E, and 4 is near half of it.
  const float x = (c.Width() - TextWidth(name, size)) / 2 + 4;
  DrawText(c, name, x, 4, size, {255, 208, 80}, weight);
  // The glint's centre steps (width + 80)/8 px per frame from 40 px left of the picture; on a 320
  // px canvas it moves 50 px a frame, reaching 310 at frame 7.
  const float glint = -40 + f * (c.Width() + 80) / 8.0f;
  for (int y = 0; y < c.Height(); ++y)
    for (int px = 0; px < c.Width(); ++px) {
      // Distance from a band slanted half a pixel to the right per row.
      const float d = std::fabs(px - (glint + y * 0.5f));
      // Only opaque pixels with red above 200 catch the glint, so the outline (red 40) and shadow
      // (red 30) are untouched; the blend fades linearly from 0.8 at the band's centre to 0 at 6
      // px.
      if (d < 6 && c.Alpha(px, y) > 0.5f && c.Color(px, y).r > 200)
        c.Blend(px, y, {255, 255, 236}, 0.8f * (1 - d / 6));
    }
}

// Title B: the task of the game, on a ribbon.
void TitleB(Canvas& c, int) {
  const float w = c.Width();
  // A ribbon from y 40 to 124 with notches cut 22 px into each end, meeting at y 82.
  c.FillOutlined(
      Polygon({{8, 40}, {w - 8, 40}, {w - 30, 82}, {w - 8, 124}, {8, 124}, {30, 82}}),
      [](float, float y) {
        return Shade({220, 84, 70}, 1.15f - 0.003f * y);
      },
      kOutline, 2.0f);
  const std::string line1 = "BRING EVERY CHILD", line2 = "HOME TO THE CASTLE!";
  // Each line is centred by its own width; the first fills rows 46 to 74, the second 88 to 112,
  // both inside the ribbon.
  DrawText(c, line1, (w - TextWidth(line1, 28)) / 2, 46, 28, {255, 246, 220}, 4.2f);
  DrawText(c, line2, (w - TextWidth(line2, 24)) / 2, 88, 24, {255, 226, 120}, 3.6f);
  // Seven dots 80 px apart, from x 60 to 540, bobbing up to 10 px about y 150.
  for (int i = 0; i < 7; ++i) {
    const float x = 60 + i * 80, y = 150 + 10 * std::sin(i * 1.7f);
    c.FillOutlined(Circle(x, y, 6), Solid({255, 236, 130}), kOutline, 1.0f);
  }
}

void Lamp(Canvas& c, Rgb color, bool lit) {
  // An unlit lamp keeps 30% of its colour, the rest a dark grey.
  const Rgb face = lit ? color : Mix(color, {40, 40, 44}, 0.7f);
  c.FillOutlined(
      Circle(16, 16, 13),
      [=](float x, float y) {
        // Shading drops by 0.7 for every 18 px from the highlight at (12, 11), starting at 1.5
        // when lit or 1.15 when not.
        const float d = std::hypot(x - 12, y - 11) / 18;
        return Shade(face, (lit ? 1.5f : 1.15f) - 0.7f * d);
      },
      kOutline, 1.6f);
  c.Fill(Ellipse(12, 10, 4, 2.5f), Solid(Shade(face, 1.8f)), lit ? 0.9f : 0.5f);
}

// The window's pictures fill their whole size: a soft panel colour behind the drawing.
void Panel(Canvas& c) {
  c.Fill(Box(0, 0, c.Width(), c.Height()), Solid({214, 232, 206}));
}

void Splash(Canvas& c, int) {
  const float w = c.Width(), h = c.Height();
  c.Fill(Box(0, 0, w, h), [h](float, float y) {
    return Mix({120, 172, 226}, {230, 242, 250}, y / h);
  });
  // Three hill bands, each lower and lighter than the last (mix 0.3, 0.5, 0.7 plus noise), drawn
  // in order so later bands cover earlier ones.
  for (int k = 0; k < 3; ++k)
    c.Fill(Polygon({{0, h * 0.62f + k * 30},
                    {w * 0.3f, h * 0.52f + k * 28},
                    {w * 0.7f, h * 0.6f + k * 26},
                    {w, h * 0.5f + k * 30},
                    {w, h},
                    {0, h}}),
           [k](float x, float y) {
             return Mix({60, 120, 46}, {150, 200, 90},
                        0.3f + 0.2f * k + 0.2f * ValueNoise(x, y, 20, 301));
           });
  // The castle waiting on the far hill.
  c.FillOutlined(Box(w * 0.76f, h * 0.5f, w * 0.86f, h * 0.64f, 2), Solid({236, 220, 220}),
                 kOutline);
  // The roof overhangs the walls by 0.015 of the width on each side.
  c.FillOutlined(
      Polygon({{w * 0.745f, h * 0.51f}, {w * 0.81f, h * 0.42f}, {w * 0.875f, h * 0.51f}}),
      Solid({210, 80, 70}), kOutline);
  DrawText(c, "KELVANE", (w - TextWidth("KELVANE", 52)) / 2, 28, 52, {255, 208, 80}, 7);
  DrawText(c, "A RESCUE GAME", (w - TextWidth("A RESCUE GAME", 18)) / 2, 100, 18, {255, 250, 236},
           3);
}

Drawer Window(std::function<void(Canvas&)> draw, bool panel = true) {
  // The returned drawer makes one canvas of the contract's frame size, lays the panel colour first
  // when asked, then runs draw.
  return [draw, panel](const PictureContract& c) {
    Canvas canvas(c.frameWidth, c.frameHeight);
    if (panel) Panel(canvas);
    draw(canvas);
    return canvas.Quantize(false);
  };
}

}  // namespace

void AddTitlePictures(std::map<std::string, Drawer>& d) {
  d["TitleA.gif"] = SheetDrawer(TitleA, false);
  d["TitleB2.gif"] = SheetDrawer(TitleB, false);
  // Pointers keep the transparent colour around the hand: the window makes it see-through.
  d["pointer_grip_left.gif"] = Window([](Canvas& c) { DrawHand(c, true, false, false, 1); }, false);
  d["pointer_open_left.gif"] =
      Window([](Canvas& c) { DrawHand(c, false, false, false, 1); }, false);
  d["pointer_grip_right.gif"] = Window([](Canvas& c) { DrawHand(c, true, true, false, 1); }, false);
  d["pointer_open_right.gif"] =
      Window([](Canvas& c) { DrawHand(c, false, true, false, 1); }, false);
  d["pointer_heli.gif"] = Window(
      [](Canvas& c) {
        c.FillOutlined(Ellipse(18, 21, 13, 9), Solid({226, 72, 56}), kOutline);
        c.FillOutlined(Ellipse(24, 19, 6, 5), Solid({176, 222, 240}), kOutline);
        c.FillOutlined(Capsule({3, 8}, {33, 8}, 3), Solid({90, 90, 100}), kOutline);
        c.Fill(Capsule({18, 9}, {18, 13}, 2), Solid(kOutline));
      },
      false);
  const struct {
    const char* name;
    Rgb color;
    bool lit;
  } lamps[] = {
      {"lamp_green_on.gif", {70, 220, 80}, true},   {"lamp_green_off.gif", {70, 220, 80}, false},
      {"lamp_yellow_on.gif", {255, 220, 60}, true}, {"lamp_yellow_off.gif", {255, 220, 60}, false},
      {"lamp_red_on.gif", {240, 70, 60}, true},     {"lamp_red_off.gif", {240, 70, 60}, false}};
  for (const auto& lamp : lamps) {
    // Copied out so the stored lambda holds values rather than referring into the local array,
    // which is gone when this function returns.
    const Rgb color = lamp.color;
    const bool lit = lamp.lit;
    // Lamps take Window's default and so sit on the panel colour.
    d[lamp.name] = Window([color, lit](Canvas& c) { Lamp(c, color, lit); });
  }
  d["title.gif"] = Window(
      [](Canvas& c) {
        c.Fill(Box(0, 0, c.Width(), c.Height()), [](float, float y) {
          return Mix({120, 172, 226}, {200, 226, 244}, y / 47);
        });
        DrawText(c, "KELVANE", (c.Width() - TextWidth("KELVANE", 34)) / 2, 5, 34, {255, 208, 80},
                 5);
      },
      false);
  d["splash.gif"] = SheetDrawer(Splash, true);
}

}  // namespace kelvane::assets
