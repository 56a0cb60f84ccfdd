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

struct Control {
  std::string name;
  ControlKind kind = ControlKind::Label;
  int left = 0, top = 0, width = 0, height = 0;
  std::string caption;  // buttons, labels, check boxes, options: the caption; text boxes: the text
  std::string toolTip;
  Color foreColor = Rgb(0, 0, 0);
  Color backColor = Rgb(255, 255, 255);
  double fontSize = 9;
  bool bold = false;
  Align align = Align::Left;
  bool enabled = true;
  bool visible = true;
  // Sliders, scroll bars, check boxes (0/1), option buttons (0/1) and the progress bar.
  int value = 0, min = 0, max = 0, smallChange = 1, largeChange = 1;
  // Simple combo lists: their entries, the selected one (-1 none), the edit text's selection.
  std::vector<std::string> list;
  int listIndex = -1;
  int selStart = 0, selLength = 0;

  const std::string& Text() const { return caption; }
  void SetText(const std::string& t) { caption = t; }
};

// The game window and its controls, named as the game's procedures name them.
struct FormModel {
  FormModel();

  std::string caption = "Kelvane";
  Color backColor = Rgb(0, 128, 128);
  int width = 1040, height = 729;
  std::string focus;           // the name of the control that has the keyboard focus
  std::string pointerPicture;  // the picture the window's pointer shows ("Image2", ...)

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
};

}  // namespace kelvane
