// The main window as data: every control the game reads or writes, with the properties it uses,
// at their start values. Handlers read and write these; the Qt window only mirrors them into real
// widgets and hands the user's actions back. So every rule of the game runs without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

// A colour as the window system stores it: 0x00BBGGRR.
using Color = uint32_t;
constexpr Color Rgb(int r, int g, int b) {
  return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
// The score box's colours: blue while a run goes on; while its score is counted up it blinks
// between blue and red, and red is the final score.
constexpr Color kScoreBlue = Rgb(128, 128, 255);
constexpr Color kScoreRed = Rgb(255, 128, 128);

enum class ControlKind {
  Button,
  Text,
  Label,
  Check,
  Option,
  Slider,
  ScrollBar,
  Combo,
  Picture,
  Image,
  Progress,
  Stage
};
enum class Align { Left, Center, Right };

// Counts the changes of a control (or of the window's own properties). Copying a control copies
// its properties, each a change of its own, never the count.
class Revision {
 public:
  Revision() = default;
  Revision(const Revision&) {}
  Revision& operator=(const Revision&) { return *this; }
  void Bump() { ++m_count; }
  uint64_t Count() const { return m_count; }

 private:
  uint64_t m_count = 0;
};

// A property of a control: reads like its value; a write that changes the value counts a change
// of its control, so that the window mirrors only the controls that changed.
template <class T>
class Tracked {
 public:
  Tracked(Revision& revision, T value) : m_value(std::move(value)), m_revision(revision) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked& other) { return *this = other.m_value; }
  Tracked& operator=(const T& value) {
    if (!(m_value == value)) {
      m_value = value;
      m_revision.Bump();
    }
    return *this;
  }
  operator const T&() const { return m_value; }
  bool operator==(const T& other) const { return m_value == other; }
  const T& get() const { return m_value; }
  const T* operator->() const { return &m_value; }
  // Changes the value in place (a list's entries); counts as a change.
  template <class Change>
  void Edit(Change&& change) {
    change(m_value);
    m_revision.Bump();
  }

 private:
  T m_value;
  Revision& m_revision;
};

struct Control {
  Control() = default;
  // A copy binds its properties to its own revision.
  Control(const Control& other) : Control() { *this = other; }
  Control& operator=(const Control&) = default;

  Revision revision;  // first: the properties below count their changes in it
  std::string name;
  ControlKind kind = ControlKind::Label;
  std::string container;   // the panel it sits in, its place counted from the panel's; or none
  bool multiLine = false;  // a text box of several lines
  bool pushStyle = false;  // an option drawn as a button that stays pressed while chosen
  Tracked<int> left{revision, 0}, top{revision, 0}, width{revision, 0}, height{revision, 0};
  // Buttons, labels, check boxes, options: the caption; text boxes: the text.
  Tracked<std::string> caption{revision, {}};
  Tracked<std::string> toolTip{revision, {}};
  Tracked<Color> foreColor{revision, Rgb(0, 0, 0)};
  Tracked<Color> backColor{revision, Rgb(255, 255, 255)};
  Tracked<double> fontSize{revision, 9};
  Tracked<bool> bold{revision, false};
  Tracked<Align> align{revision, Align::Left};
  Tracked<bool> enabled{revision, true};
  Tracked<bool> visible{revision, true};
  // Sliders, scroll bars, check boxes (0/1), option buttons (0/1) and the progress bar.
  Tracked<int> value{revision, 0}, min{revision, 0}, max{revision, 0};
  Tracked<int> smallChange{revision, 1}, largeChange{revision, 1};
  // Simple combo lists: their entries, the selected one (-1 none), the edit text's selection.
  Tracked<std::vector<std::string>> list{revision, {}};
  Tracked<int> listIndex{revision, -1};
  Tracked<int> selStart{revision, 0}, selLength{revision, 0};

  const std::string& Text() const { return caption; }
  void SetText(const std::string& t) { caption = t; }
  // Empties a combo list, its edit field included.
  void ClearList() {
    if (!list->empty()) list.Edit([](std::vector<std::string>& entries) { entries.clear(); });
    caption = std::string();
    selStart = 0;
    selLength = 0;
  }

  // What the user can do with it: click it (a button, check box, option or slider), set it to a
  // value (a slider or scroll bar within its range, a check box to 0 or 1, an option to 1:
  // chosen, since the user never unchooses one; a combo list to an entry it holds, counted
  // from 0), type into it (an edit field or combo list), or
  // give it the keyboard focus (anything but labels, pictures and the progress bar).
  bool Clickable() const;
  bool Settable(int to) const;
  bool Typable() const;
  bool Focusable() const;
};

// The game window and its controls, named as the game's procedures name them.
struct FormModel {
  FormModel();
  // The controls' properties count their changes in the controls themselves.
  FormModel(const FormModel&) = delete;
  FormModel& operator=(const FormModel&) = delete;

  Revision revision;  // of the window's own properties below
  Tracked<std::string> caption{revision, "Kelvane"};
  Tracked<Color> backColor{revision, Rgb(0, 128, 128)};
  Tracked<int> width{revision, 1040}, height{revision, 729};
  Tracked<std::string> focus{revision, {}};  // the control that has the keyboard focus
  // The game gives a control the keyboard focus: the window moves it there even when the model
  // already names that control (the user may have moved it within the control, to a combo
  // box's list, say).
  void GiveFocus(const std::string& control) {
    focus = control;
    revision.Bump();
  }
  // The picture the window's pointer shows ("Image2", ...).
  Tracked<std::string> pointerPicture{revision, {}};

  Control Zarvel1, Picture3, Text41;
  Control Text33, Text5, Text6, Text7, Text8, Text10, Text1;
  Control Command12, Command3, Command5, Command1;
  Control Label9, Text2, Label10, Text11, Text34, Combo2, Command14;
  Control Image6, Image7, Image8, Image9, Image10, Image11;
  Control Text3, Text38, ProgressBar1;
  Control Label85, Label86, Slider1, Label88, Label89, Slider2, Label7;
  Control Combo1, Command4, Check1, Check2, Check3;
  Control Picture4, Option1, Option2, Picture7, Option3, Option4, Option5;
  Control Label87, HScroll3, lblVolume, Label90, HScroll4, lb4Volume;
  Control Label91, HScroll5, lblFrequency, Label92, HScroll6, lb4dsSetPan;
  Control Image1, Image2, Image3, Image4, Image5;
  Control Text24, Command2, Command13, lblStatus;

  // Selects an option button; the others of its frame are cleared. No handler runs.
  void SelectOption(const std::string& name);

  // Every control, in the order above; and one by name (nullptr for none).
  std::vector<Control*> All();
  Control* Find(const std::string& name);

  // The controls changed since the revisions seen, one per control of All(); `seen` becomes
  // their revisions now. A window mirrors these after each handler and each tick.
  std::vector<Control*> ChangedSince(std::vector<uint64_t>& seen);
};

}  // namespace kelvane
