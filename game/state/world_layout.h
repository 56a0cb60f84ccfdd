// The world's fixed places, written once for the game, the asset generator that draws the world
// and the tests that walk it: the landscape's size and resting place on the stage, where the
// water and the castle lie on it, and the two areas where children start.
#pragma once

namespace kelvane::layout {

struct Place {
  int x, y;
};
// An area by its top-left corner and its extent.
struct Area {
  int x, y, width, height;
};

// The stage: its size, and its place on the game window.
inline constexpr int kStageWidth = 672;
inline constexpr int kStageHeight = 550;
inline constexpr Place kStagePlace{180, 80};

// The landscape picture and its ground-line mask, in landscape pixels; its top-left corner stands
// at (-scrollX, kLandscapeTop + shake) on the stage.
inline constexpr int kLandscapeWidth = 2688;
inline constexpr int kLandscapeHeight = 462;
inline constexpr int kLandscapeTop = 86;

// The hazards and the castle: their pictures' top-left corners on the landscape.
inline constexpr Place kRiver{175, 266};
inline constexpr Place kRiverFlow{285, 364};
inline constexpr Place kSea{805, 308};
inline constexpr Place kWave{982, 398};
inline constexpr Place kFall{1775, 263};
inline constexpr Place kPond{2202, 283};
inline constexpr Place kCastle{2604, 83};

// Children start at random places in one of these, in stage pixels at the start of the world:
// the low field at the bottom left, or the high path above it.
inline constexpr Area kLowFieldStart{-20, 340, 100, 100};
inline constexpr Area kHighPathStart{5, 135, 90, 5};

}  // namespace kelvane::layout
