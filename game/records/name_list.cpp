// The name list: the children by number and name, the ones that are gone marked so; picking a
// child's name shows it over the child for a second, and the names of the children in play can
// be changed and saved.
#include <algorithm>

#include "game/core/game.h"
#include "game/core/text.h"
#include "game/core/tick_age.h"
#include "game/records/list_entries.h"

namespace kelvane {

namespace {

constexpr Color kMarkerYellow = 0x0080FFFF;
constexpr int kMarkerMs = 1000;

}  // namespace

// The entry of the child picked by the game (the hand grabbed it, or it is gone): its text in the
// edit field, then the list's click. Unlike the player's pick, it selects nothing, so the field
// does not take the keyboard focus from the player. The list holds an entry for every child in
// play; past it nothing is picked.
void Game::PickName(int index) {
  const std::vector<std::string>& entries = form.Combo1.list;
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  form.Combo1.listIndex = index;
  form.Combo1.SetText(entries[static_cast<size_t>(index)]);
  form.Combo1.selStart = 0;
  form.Combo1.selLength = 0;
  Combo1_Click();
}

// A child's entry picked: a gone child's name cannot be changed, so the edit field is emptied;
// otherwise the name marker starts and the entry's mark is written as `listSep` says (the tick
// marks a gone child this way).
void Game::Combo1_Click() {
  nameListIndex = static_cast<Single>(form.Combo1.listIndex);
  const std::vector<std::string>& entries = form.Combo1.list;
  const int index = form.Combo1.listIndex;
  if (index >= 0 && index < static_cast<int>(entries.size()) &&
      CarriesGoneMark(entries[static_cast<size_t>(index)])) {
    ChangeText(form.Combo1, "", &Game::Combo1_Change);
    return;
  }
  comboClickAge = 0;
  comboClickTick = static_cast<Long>(platform.GetTickCount());
  const std::string& text = form.Combo1.Text();
  ChangeText(form.Combo1, Mid(text, 1, 3) + listSep + Mid(text, kChildNameStart),
             &Game::Combo1_Change);
  if (form.Combo1.selLength >= kChildNameStart - 1) SelectFrom(form.Combo1, kChildNameStart - 1);
}

// Every edit of the picked child's name goes into its entry at once; a gone child's entry, or no
// entry picked, is left as it is.
void Game::Combo1_Change() {
  const int index = static_cast<int>(nameListIndex);
  if (index < 0) return;
  const std::vector<std::string>& entries = form.Combo1.list;
  if (index >= static_cast<int>(entries.size()))
    throw GameFailure("the name list has no such entry");
  if (CarriesGoneMark(entries[static_cast<size_t>(index)])) return;
  form.Combo1.list.Edit([&](std::vector<std::string>& list) {
    list[static_cast<size_t>(index)] = NameEntry(
        index + 1, listSep, Mid(form.Combo1.Text(), kChildNameStart, records::kMaxNameLength));
  });
}

// A double click on the list or the field selects the name of the child in the field, ready to
// be typed over.
void Game::Combo1_DblClick() {
  if (HoldsNameEntry(form.Combo1.Text())) SelectFrom(form.Combo1, kChildNameStart - 1);
}

// Typing over a gone child's entry is refused with a message; otherwise the caret keeps to the
// name: a long selection becomes the whole name, and a caret or selection reaching into the
// number and mark starts at the name instead, so typing, Backspace and Delete change the name
// alone.
void Game::Combo1_KeyPress() {
  Control& combo = form.Combo1;
  if (CarriesGoneMark(combo.Text())) {
    platform.MessageBox("ゲーム中名前の変更ができるのは生存者のみです。", kProgramTitle,
                        MessageButtons::Ok);
    return;
  }
  if (combo.selLength >= kChildNameStart - 1) SelectFrom(combo, kChildNameStart - 1);
  if (!HoldsNameEntry(combo.Text()) || combo.selStart >= kChildNameStart - 1) return;
  const int end = combo.selStart + combo.selLength;
  combo.selStart = kChildNameStart - 1;
  combo.selLength = std::max(0, end - (kChildNameStart - 1));
}

// Saves the names. The world stands still for the save and runs afterwards, whether or not it
// was paused before.
void Game::Command4_Click() {
  if (pauseElapsedMs == 0) {
    pauseElapsedMs = elapsedMs;
    speed = 0;
    ShowPauseButton(true);
  }
  SaveNameList();
  pauseElapsedMs = 0;
  speed = static_cast<Integer>(form.Slider1.value);
  ShowPauseButton(false);
}

// A child gone from the field gets the gone mark in its entry, once; the mark written otherwise
// is the one for a child in play.
void Game::NameListMark() {
  const std::vector<std::string>& entries = form.Combo1.list;
  const size_t index = static_cast<size_t>(iChild - 1);
  if (children[iChild].status == kStatusGone && index < entries.size() &&
      !CarriesGoneMark(entries[index])) {
    listSep = kGoneMark;
    PickName(iChild - 1);
    // Only this pick writes the gone mark: a name picked while the world is halted must not.
    listSep = kInPlayMark;
  } else {
    listSep = kInPlayMark;
  }
}

// The name picked in the list stands over its child for a second, on a tag as wide as the name;
// or, when the hand found none left, the notice says so instead. Once the second is over, or the
// child is gone, the tag comes down.
void Game::NameMarker() {
  comboClickAge = MsSince(platform.GetTickCount(), comboClickTick);
  const Entity& c = children[iChild];
  const std::vector<std::string>& entries = form.Combo1.list;
  const size_t index = static_cast<size_t>(iChild - 1);
  const std::string picked = Mid(form.Combo1.Text(), kChildNameStart);
  const std::string name = index < entries.size() ? Mid(entries[index], kChildNameStart) : "";
  const bool gone = index < entries.size() && CarriesGoneMark(entries[index]);
  if (!picked.empty() && comboClickAge <= kMarkerMs && name == picked &&
      c.status == kStatusInPlay && !gone) {
    if (noHandNotice == 1) return;
    const Single s = c.scale;
    form.Text24.backColor = kMarkerYellow;
    form.Text24.SetText(name);
    form.Text24.left = ToInteger(form.Zarvel1.left + c.x + 0.1f * s);
    form.Text24.top = ToInteger(form.Zarvel1.top + c.y - 22);
    form.Text24.width = 6 * LenMbcs(name) + 6;
    form.Text24.visible = true;
  } else if ((gone && c.status == kStatusGone && name == picked) || picked.empty() ||
             comboClickAge > kMarkerMs) {
    form.Text24.visible = false;
    noHandNotice = 0;
  }
}

// The pointer resting on a child, with nothing in the hand, names it.
void Game::HoverName() {
  if (heldChild >= 1 || heldHeli != kNothingHeld) return;
  const Entity& c = children[iChild];
  const std::vector<std::string>& entries = form.Combo1.list;
  const size_t index = static_cast<size_t>(iChild - 1);
  if (index >= entries.size() || !stage.CollisionCheck(sprPointer, c.sprite, false)) return;
  form.Zarvel1.toolTip = Mid(entries[index], kChildNameStart);
}

}  // namespace kelvane
