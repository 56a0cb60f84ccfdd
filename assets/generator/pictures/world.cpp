#include "assets/generator/pictures/world.h"

namespace kelvane::assets::world {

const std::vector<std::vector<Point>>& GroundAreas() {
  static const std::vector<std::vector<Point>> areas = {
      // The high path where some children start, ending at a drop on its right.
      {{0, 50}, {60, 47}, {120, 49}, {160, 53}, {170, 60}, {168, 84}, {120, 87}, {60, 85}, {0, 88}},
      // The low field, the river bed and the meadow up to the sea.
      {{0, 238},
       {80, 234},
       {170, 246},
       {260, 250},
       {380, 244},
       {500, 236},
       {620, 230},
       {740, 226},
       {786, 238},
       {800, 270},
       {804, 306},
       {804, 462},
       {0, 462}},
      // The beach between the cliffs and the sea.
      {{760, 228},
       {900, 222},
       {1100, 226},
       {1300, 220},
       {1500, 226},
       {1562, 232},
       {1570, 300},
       {1536, 307},
       {805, 307},
       {792, 262}},
      // The meadow between the sea and the waterfall.
      {{1536, 307}, {1562, 232}, {1640, 228}, {1776, 236}, {1776, 462}, {1536, 462}},
      // The ledge above the waterfall.
      {{1770, 234}, {1912, 230}, {1916, 262}, {1774, 262}},
      // The last meadows, the pond, and the hill with the castle.
      {{1912, 230},
       {2100, 226},
       {2300, 232},
       {2470, 226},
       {2530, 204},
       {2566, 166},
       {2600, 150},
       {2688, 146},
       {2688, 462},
       {1912, 462}},
  };
  return areas;
}

const std::vector<Line>& GroundLines() {
  static const std::vector<Line> lines = {
      // The high path's back and front lips.
      {{{0, 49}, {60, 46}, {120, 48}, {160, 52}, {170, 59}}, 4},
      {{{0, 88}, {60, 85}, {120, 87}, {168, 84}}, 4},
      // The far edges of the meadows: a child walking away turns there.
      {{{0, 237},
        {80, 233},
        {170, 245},
        {260, 249},
        {380, 243},
        {500, 235},
        {620, 229},
        {740, 225}},
       4},
      {{{760, 228}, {900, 222}, {1100, 226}, {1300, 220}, {1500, 226}, {1562, 232}}, 4},
      {{{1562, 232}, {1640, 228}, {1776, 236}}, 4},
      {{{1770, 234}, {1912, 230}}, 4},
      {{{1912, 230}, {2100, 226}, {2300, 232}, {2470, 226}, {2530, 204}}, 4},
      // The branches of the two apple trees.
      {{{352, 124}, {420, 118}, {484, 121}}, 5},
      {{{498, 120}, {566, 116}, {644, 125}}, 5},
      {{{326, 198}, {410, 191}, {484, 194}}, 5},
      {{{498, 192}, {590, 188}, {664, 196}}, 5},
      {{{1906, 124}, {1974, 118}, {2038, 121}}, 5},
      {{{2052, 120}, {2120, 116}, {2198, 125}}, 5},
      {{{1880, 198}, {1964, 191}, {2038, 194}}, 5},
      {{{2052, 192}, {2144, 188}, {2218, 196}}, 5},
  };
  return lines;
}

const std::vector<std::vector<Point>>& CliffFaces() {
  static const std::vector<std::vector<Point>> faces = {
      // Below the high path, down to the low field.
      {{0, 84}, {168, 82}, {176, 150}, {172, 244}, {0, 244}},
      // The cliffs behind the beach.
      {{740, 232},
       {752, 150},
       {790, 118},
       {900, 112},
       {1100, 120},
       {1300, 108},
       {1500, 118},
       {1580, 140},
       {1600, 236}},
      // The cliff the waterfall comes down from.
      {{1752, 240}, {1760, 150}, {1800, 132}, {1900, 130}, {1930, 150}, {1936, 240}},
  };
  return faces;
}

const std::vector<Tree>& Trees() {
  static const std::vector<Tree> trees = {
      {{491, 240}, 150, 118},   // the first apple tree
      {{2045, 234}, 150, 118},  // the second apple tree
      {{756, 122}, 66, 40},     // the small tree on the cliff
  };
  return trees;
}

}  // namespace kelvane::assets::world
