// A tiny world made by the tests: the landscape picture, the ground-line mask, the shadow and
// the head point, each drawn from a few rectangles, with a plain background; and, when a test
// asks for them, the water and the castle. Every other picture is missing, which the game
// survives. Landscape coordinates: the pictures are 2688 x 462 and the tick places them at
// (-scrollX, shakeY + 86) = (-11, 87).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/headless/headless_game.h"
#include "tests/support/fixtures.h"

namespace kelvane_test {

struct Area {
  int left, top, right, bottom;  // landscape pixels, half-open
};

struct TinyWorld {
  std::vector<Area> ground;  // opaque in the landscape picture: where children stand
  std::vector<Area> lines;   // opaque in the ground-line mask: ledges and walls
  // The water and the castle, in landscape pixels: each piece's picture, at its place on the
  // landscape, is opaque where these areas cover it, alike in every frame. A piece without
  // areas has no picture.
  std::vector<Area> river = {}, riverFlow = {}, sea = {}, wave = {}, fall = {}, pond = {},
                    castle = {};
  // The children's picture, every frame a solid box (what the castle's test takes by its box).
  bool children = false;
};

// Writes pic/ into the folder. Both masks, and the water's pictures, are also opaque along their
// top rows (the pixel test of a scaled shadow reads them there; the built pictures are too) but
// for the transparent top-left pixel.
void WriteTinyWorld(const testing_support::TempDir& dir, const TinyWorld& world);

// Stage y of a landscape row, and landscape x of a stage column, once the tick placed it.
constexpr int kLandscapeTop = 87;
constexpr int kLandscapeLeft = -11;

// A game of one child on a tiny world that each test builds first.
class TinyWorldGame : public ::testing::Test {
 protected:
  // Writes the world, starts the game and ticks once: the landscape takes its place.
  void Build(const TinyWorld& world);
  kelvane::Game& G() { return run->GetGame(); }
  kelvane::Entity& Child() { return G().children[1]; }
  // Child 1 in play and free at (x, y), walking right at the start of its strip, with its shadow
  // placed under it as the last tick would have left it; its death not begun.
  void PutChild(float x, float y, kelvane::Integer contact);

  testing_support::TempDir dir;
  std::unique_ptr<kelvane::HeadlessGame> run;
};

}  // namespace kelvane_test
