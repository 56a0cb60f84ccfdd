// The drawing order of the stage's sprites: the tool bar lies over the field. The stage draws its
// sprites in list order and names each by its place in the list, so a sprite moved in the order
// renumbers the sprites between its old and new place, and every index the game holds follows.
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/game.h"

namespace kelvane {

namespace {

bool At(const Entity& tool, toolbar::Place home) {
  return tool.x == home.x && tool.y == home.y;
}

}  // namespace

// Moves the sprite at place `from` to place `to` of the drawing order, and renumbers every sprite
// index of the tables and of the fixed sprites as the stage renumbered its list.
void Game::MoveInDrawingOrder(Integer from, Integer to) {
  if (from == to || !stage.ZOrderSprite(from, to)) return;
  const auto renumber = [&](Integer& sprite) {
    if (sprite == from)
      sprite = to;
    else if (from < to && sprite > from && sprite <= to)
      sprite = static_cast<Integer>(sprite - 1);
    else if (to < from && sprite >= to && sprite < from)
      sprite = static_cast<Integer>(sprite + 1);
  };
  VisitTables([&](const char*, Table& table) {
    for (int i = 0; i <= table.Count(); ++i)
      renumber(table[i].sprite);
  });
  VisitNumbers([&](const char* name, auto& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, Integer>)
      if (std::string_view(name).starts_with("spr")) renumber(value);
  });
}

// The tool bar's sprites lie at the top of the drawing order, in this order: the tool buttons,
// the tools waiting at home over their buttons or held in the hand, then the pointer's hot spot,
// the pictures over the buttons, the pad, the scroll buttons, the titles and the veil. So nothing
// of the field, a child hanging on the rope of a helicopter carried high say, or a child a reset
// cloned at the end of the list, is drawn over the tool bar, while the tool the player carries
// stays in sight over it. A tool laid out in the field goes back among the field's sprites: a
// flag or a ladder under every child, who climb in front of it; a helicopter or a rope under the
// UFO, over the children, where start-up made them.
void Game::KeepToolBarOnTop() {
  // Which of a table's tools wait at home or are held, and which are out. A rope hangs under the
  // helicopter of its number, and is where it is.
  const auto home = [&](Integer count, auto atHome) {
    std::vector<Integer> out, in;
    for (Integer i = 1; i <= count; i = static_cast<Integer>(i + 1))
      (atHome(i) ? in : out).push_back(i);
    return std::pair{out, in};
  };
  const auto flagHome = [&](Integer i) {
    return i == heldFlag || At(flags[i], toolbar::kFlagHome);
  };
  const auto ladderHome = [&](Integer i) {
    return i == heldLadder || At(ladders[i], toolbar::kLeftLadderHome) ||
           At(ladders[i], toolbar::kRightLadderHome);
  };
  const auto heliHome = [&](Integer i) {
    return i <= heliCount && (i == heldHeli || At(helis[i], toolbar::kHeliHome));
  };
  const struct {
    Table& table;
    std::pair<std::vector<Integer>, std::vector<Integer>> split;
    const Integer& fieldPlace;  // the sprite a tool out in the field is drawn just under
  } kTools[] = {
      {flags, home(flagCount, flagHome), shadows[0].sprite},
      {ladders, home(ladderCount, ladderHome), shadows[0].sprite},
      {helis, home(heliCount, heliHome), ufos[0].sprite},
      {ropes, home(ropeCount, heliHome), ufos[0].sprite},
  };

  // Tools out in the field that still lie in the tool bar go down to their place in the field.
  for (const auto& tool : kTools)
    for (Integer i : tool.split.first) {
      const Integer sprite = tool.table[i].sprite;
      if (sprite > buttons[0].sprite && tool.fieldPlace > 0 && sprite > tool.fieldPlace)
        MoveInDrawingOrder(sprite, tool.fieldPlace);
    }

  // The tool bar's sprites, from the lowest to the highest.
  std::vector<Integer*> bar;
  for (int i = 0; i <= buttonCount; ++i)
    bar.push_back(&buttons[i].sprite);
  for (const auto& tool : kTools)
    for (Integer i : tool.split.second)
      bar.push_back(&tool.table[i].sprite);
  for (Integer* sprite : {&sprPointer, &sprShoesBtn, &sprHandIcon, &sprScrollBtn, &sprPad,
                          &sprTitleA, &sprTitleB, &sprVeil})
    bar.push_back(sprite);
  std::erase_if(bar, [](const Integer* sprite) { return *sprite <= 0; });

  const Integer total = stage.GetSpriteTotal();
  bool inPlace = true;
  for (size_t k = 0; k < bar.size(); ++k)
    inPlace = inPlace && *bar[k] == static_cast<Integer>(total - bar.size() + 1 + k);
  if (inPlace) return;
  for (Integer* sprite : bar)
    MoveInDrawingOrder(*sprite, total);
}

}  // namespace kelvane
