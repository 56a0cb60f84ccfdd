// What the window does when the user acts on a control: the handlers each control has, in the
// order a window calls them. The Qt window and headless scripts both act through here.
#include <algorithm>
#include <optional>

#include "game/core/game.h"
#include "game/core/guard.h"
#include "game/core/text.h"

namespace kelvane {

void Game::RegisterActions() {
  m_actions["Command1"].click = [this] { Command1_Click(); };
  m_actions["Command2"].click = [this] { Command2_Click(); };
  m_actions["Command3"].mouseDown = [this] { Command3_MouseDown(); };
  m_actions["Command3"].mouseUp = [this] { Command3_MouseUp(); };
  m_actions["Command3"].click = [this] { Command3_Click(); };
  m_actions["Slider2"].change = [this] { Slider2_Scroll(); };
  m_actions["Command5"].mouseDown = [this] { Command5_MouseDown(); };
  m_actions["Command5"].mouseUp = [this] { Command5_MouseUp(); };
  m_actions["Command12"].click = [this] { Command12_Click(); };
  m_actions["Command13"].click = [this] { Command13_Click(); };
  m_actions["Option1"].click = [this] { Option1_Click(); };
  m_actions["Option2"].click = [this] { Option2_Click(); };
  m_actions["Option3"].click = [this] { Option3_Click(); };
  m_actions["Option4"].click = [this] { Option4_Click(); };
  m_actions["Option5"].click = [this] { Option5_Click(); };
  for (const char* option : {"Option1", "Option2", "Option3", "Option4", "Option5"})
    m_actions[option].mouseUp = [this] { SliderClick(); };
  m_actions["HScroll3"].change = [this] { HScroll3_Change(); };
  m_actions["HScroll4"].change = [this] { HScroll4_Change(); };
  m_actions["HScroll5"].change = [this] { HScroll5_Change(); };
  m_actions["HScroll6"].change = [this] { HScroll6_Change(); };
  m_actions["Combo1"].click = [this] { Combo1_Click(); };
  m_actions["Combo1"].change = [this] { Combo1_Change(); };
  m_actions["Combo1"].dblClick = [this] { Combo1_DblClick(); };
  m_actions["Combo1"].keyPress = [this] { Combo1_KeyPress(); };
  m_actions["Command4"].click = [this] { Command4_Click(); };
  m_actions["Combo2"].click = [this] { Combo2_Click(); };
  m_actions["Combo2"].change = [this] { Combo2_Change(); };
  m_actions["Combo2"].dblClick = [this] { Combo2_DblClick(); };
  m_actions["Combo2"].keyDown = [this](int key, int shift) { Combo2_KeyDown(key, shift); };
  m_actions["Command14"].click = [this] { Command14_Click(); };
  m_actions["Check3"].click = [this] { Check3_Click(); };
  m_actions["Check2"].click = [this] { Check2_Click(); };
  m_actions["Slider1"].change = [this] { Slider1_Change(); };
  m_actions["Slider1"].click = [this] { SliderClick(); };
  m_actions["Slider2"].click = [this] { SliderClick(); };
}

Game::ControlActions* Game::ActionsOf(const std::string& control) {
  auto it = m_actions.find(control);
  return it == m_actions.end() ? nullptr : &it->second;
}

// Runs a handler of a control; a failure ends that handler and nothing else, and is noted under
// the handler's name.
void Game::RunHandler(const std::function<void()>& handler, const std::string& control,
                      const char* event) noexcept {
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& e) {
    failures.Note((control + "_" + event).c_str(), "(the handler ended)", e.what(), m_ticks);
  } catch (...) {
    failures.Note((control + "_" + event).c_str(), "(the handler ended)", "an unknown failure",
                  m_ticks);
  }
}

bool Game::UserClick(const std::string& name) {
  Control* control = form.Find(name);
  if (!control || !control->enabled || !control->Clickable()) return false;
  ControlActions* actions = ActionsOf(name);
  if (control->Focusable()) form.focus = name;  // a press takes the focus first
  if (actions) RunHandler(actions->mouseDown, name, "MouseDown");
  if (actions) RunHandler(actions->mouseUp, name, "MouseUp");
  if (control->kind == ControlKind::Check) control->value = control->value ? 0 : 1;
  if (control->kind == ControlKind::Option) return UserSet(name, 1);
  if (actions) RunHandler(actions->click, name, "Click");
  return true;
}

bool Game::UserDblClick(const std::string& name) {
  Control* control = form.Find(name);
  if (!control || !control->enabled || !control->visible) return false;
  if (ControlActions* actions = ActionsOf(name)) RunHandler(actions->dblClick, name, "DblClick");
  return true;
}

void Game::UserKey(int key, bool down, int shift) {
  const std::string name = form.focus;
  Control* control = form.Find(name);
  if (!control || !control->enabled) return;
  ControlActions* actions = ActionsOf(name);
  if (control->kind == ControlKind::Button) {
    constexpr int kEnter = 0x0D, kSpace = 0x20;
    if ((key == kEnter && down) || (key == kSpace && !down)) {
      if (actions) RunHandler(actions->click, name, "Click");
      return;
    }
  }
  if (actions) {
    const auto& handler = down ? actions->keyDown : actions->keyUp;
    RunHandler(
        [&] {
          if (handler) handler(key, shift);
        },
        name, down ? "KeyDown" : "KeyUp");
  }
  constexpr int kBackspace = 0x08, kDelete = 0x2E;
  if (down && (key == kBackspace || key == kDelete) && control->Typable())
    EraseInField(*control, key == kBackspace);
}

bool Game::UserFocus(const std::string& name) {
  Control* control = form.Find(name);
  if (!control || !control->enabled || !control->visible || !control->Focusable()) return false;
  form.focus = name;
  return true;
}

bool Game::UserSelect(const std::string& name, int start, int length) {
  Control* control = form.Find(name);
  if (!control || !control->Typable()) return false;
  control->selStart = start;
  control->selLength = length;
  return true;
}

bool Game::UserSet(const std::string& name, int value) {
  Control* control = form.Find(name);
  if (!control || !control->enabled || !control->Settable(value)) return false;
  ControlActions* actions = ActionsOf(name);
  if (control->kind == ControlKind::Combo) {
    // An entry picked from the list: it fills the edit field, and the list's click follows.
    // Its text is selected, as a simple combo box selects what a pick puts into its field.
    control->listIndex = value;
    control->caption = control->list.get()[static_cast<size_t>(value)];
    control->selStart = 0;
    control->selLength = CharCount(control->Text());
    if (actions) RunHandler(actions->click, name, "Click");
    return true;
  }
  if (control->kind == ControlKind::Option) form.SelectOption(name);
  const bool changed = control->value != value || control->kind == ControlKind::Option;
  control->value = value;
  if (changed && actions) {
    RunHandler(actions->change, name, "Change");
    if (control->kind == ControlKind::Check || control->kind == ControlKind::Option)
      RunHandler(actions->click, name, "Click");
  }
  return true;
}

// Backspace and Delete in an edit field: they erase the selection or, with none, the character
// before the caret (Backspace) or after it (Delete). The range is selected first and the key
// press handler runs, as for a typed character: a field that keeps part of its text fixed moves
// the selection off that part there. The change follows when something was erased.
void Game::EraseInField(Control& control, bool backward) {
  const int length = CharCount(control.Text());
  int start = std::clamp(control.selStart.get(), 0, length);
  int count = std::clamp(control.selLength.get(), 0, length - start);
  if (count == 0 && backward && start > 0) --start, count = 1;
  if (count == 0 && !backward && start < length) count = 1;
  control.selStart = start;
  control.selLength = count;
  ControlActions* actions = ActionsOf(control.name);
  if (actions) RunHandler(actions->keyPress, control.name, "KeyPress");
  const std::string& text = control.Text();
  start = std::clamp(control.selStart.get(), 0, CharCount(text));
  count = std::clamp(control.selLength.get(), 0, CharCount(text) - start);
  if (count == 0) return;
  const size_t from = Utf8Offset(text, start);
  const size_t to = Utf8Advance(text, from, count);
  control.caption.Edit([&](std::string& current) { current.erase(from, to - from); });
  control.selStart = start;
  control.selLength = 0;
  if (actions) RunHandler(actions->change, control.name, "Change");
}

bool Game::UserType(const std::string& name, const std::string& text) {
  Control* control = form.Find(name);
  if (!control || !control->enabled || !control->Typable()) return false;
  ControlActions* actions = ActionsOf(name);
  // Each character's key press comes first (its handler may move the selection), then the
  // character is typed over the selection and the change follows; the caret and the selection count
  // characters, not bytes. The caret's byte offset is carried from one character to the next
  // and looked up again only when a handler has changed the control, so that typing a text
  // costs time in proportion to its length.
  size_t caret = 0;
  std::optional<uint64_t> known;  // the control's revision when `caret` was right
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Length(text, i);
    if (actions) RunHandler(actions->keyPress, name, "KeyPress");
    const int selStart = std::max(control->selStart.get(), 0);
    if (known != control->revision.Count()) caret = Utf8Offset(control->Text(), selStart);
    const size_t end = Utf8Advance(control->Text(), caret, std::max(control->selLength.get(), 0));
    control->caption.Edit(
        [&](std::string& current) { current.replace(caret, end - caret, text, i, length); });
    control->selStart = selStart + 1;
    control->selLength = 0;
    caret += length;
    known = control->revision.Count();
    if (actions) RunHandler(actions->change, name, "Change");
    i += length;
  }
  return true;
}

}  // namespace kelvane
