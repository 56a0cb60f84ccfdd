/*
 * Builds the main window's controls at their starting properties and answers questions about them.
 * The constructor makes each control with small helpers that take a Control by value, set one
 * group of properties and return it, then assigns the result to a named member. Because Control's
 * copy assignment copies values through Tracked, which counts a change wherever a value differs,
 * every control ends construction with a non-zero revision: each one gets a non-zero width. All()
 * fixes the order of the controls, and Find, ChangedSince and the window's mirroring all go by
 * that order.
 */
#include "game/form/form_model.h"

namespace kelvane {

namespace {

const Color kTeal = Rgb(0, 128, 128);
const Color kWhite = Rgb(255, 255, 255);
const Color kBlack = Rgb(0, 0, 0);
const Color kYellow = Rgb(255, 255, 0);
const Color kPaleYellow = Rgb(255, 255, 128);
const Color kDarkBlue = Rgb(0, 0, 192);
const Color kLilac = Rgb(128, 128, 255);
const Color kPanelGreen = Rgb(0, 192, 0);
// The window system's own colours of windows and highlighted text.
const Color kSystemWindow = Rgb(255, 255, 255);
const Color kSystemHighlightText = Rgb(255, 255, 255);

// Sets only the name, kind, place and caption; everything else keeps Control's defaults: black on
// white, 9 point, left aligned, enabled and visible.
Control Make(const char* name, ControlKind kind, int left, int top, int width, int height,
             std::string caption = {}) {
  Control c;
  c.name = name;
  c.kind = kind;
  c.left = left, c.top = top, c.width = width, c.height = height;
  c.caption = std::move(caption);
  return c;
}

// Sets all five text properties at once, so a later Colored would put its own defaults for size,
// weight and alignment over an earlier one's.
Control Colored(Control c, Color fore, Color back, double size = 9, bool bold = false,
                Align align = Align::Left) {
  c.foreColor = fore;
  c.backColor = back;
  c.fontSize = size;
  c.bold = bold;
  c.align = align;
  return c;
}

// The value is not checked against min and max; each call below keeps it inside, e.g. Slider1
// starts at 50 in 1..50. Settable later accepts only values in that range.
Control Ranged(Control c, int min, int max, int value, int small, int large) {
  c.min = min, c.max = max, c.value = value, c.smallChange = small, c.largeChange = large;
  return c;
}

Control Tip(Control c, const char* tip) {
  c.toolTip = tip;
  return c;
}

Control Hidden(Control c) {
  c.visible = false;
  return c;
}

}  // namespace

FormModel::FormModel() {
  using K = ControlKind;
  // ToolPassState also compares the stage's height, so changing it changes what that state takes.
  Zarvel1 = Make("Zarvel1", K::Stage, 180, 80, 672, 550);
  Picture3 = Make("Picture3", K::Picture, 345, 22, 345, 47);
  // Shown but disabled, so the user cannot edit the version text.
  Text41 = Colored(Make("Text41", K::Text, 692, 28, 95, 19, " Ver 1.1.0"), kWhite, kTeal, 12, true);
  Text41.enabled = false;
  // Six boxes 55 pixels apart, each 53 wide, so 2 pixels show between them. The three arrays must
  // stay the same length and in the same order.
  const int toolX[] = {183, 238, 293, 348, 403, 458};
  Control* tools[] = {&Text33, &Text5, &Text6, &Text7, &Text8, &Text10};
  const char* toolNames[] = {"Text33", "Text5", "Text6", "Text7", "Text8", "Text10"};
  // Only the first box, Text33, is lilac; the other five are dark blue.
  for (int i = 0; i < 6; ++i)
    *tools[i] = Colored(Make(toolNames[i], K::Text, toolX[i], 92, 53, 18), kWhite,
                        i == 0 ? kLilac : kDarkBlue, 9, false, Align::Center);
  Text1 = Colored(Make("Text1", K::Text, 616, 92, 106, 18), kWhite, kDarkBlue, 8.25, false,
                  Align::Right);
  Command12 = Make("Command12", K::Button, 5, 112, 83, 51, "ヘルプ");
  Command3 = Colored(Make("Command3", K::Button, 754, 112, 95, 51, "デモ→スタート"), kBlack,
                     Rgb(255, 128, 255));
  Command5 =
      Colored(Make("Command5", K::Button, 860, 112, 77, 51, "停止"), kBlack, Rgb(255, 192, 128));
  Command1 = Make("Command1", K::Button, 940, 112, 77, 51, "END");
  Label9 = Colored(Make("Label9", K::Label, 5, 166, 82, 15, "生存人数"), Rgb(255, 0, 0),
                   kPaleYellow, 9, false, Align::Center);
  Text2 = Colored(Make("Text2", K::Text, 4, 182, 83, 30), Rgb(255, 0, 0), kYellow, 15.75, true,
                  Align::Right);
  Label10 = Colored(Make("Label10", K::Label, 92, 166, 82, 15, "経過時間"), kBlack, kPaleYellow, 9,
                    false, Align::Center);
  Text11 =
      Colored(Make("Text11", K::Text, 91, 182, 83, 30), kBlack, kYellow, 15, true, Align::Right);
  Text34 =
      Colored(Make("Text34", K::Text, 4, 236, 171, 30), kWhite, kLilac, 12.75, true, Align::Right);
  Combo2 = Tip(Colored(Make("Combo2", K::Combo, 4, 288, 171, 155, "    救助力 ベスト１０ 保持者"),
                       kWhite, kLilac, 9.75),
               "上位得点時 名前の入力ができます");
  Command14 = Tip(Colored(Make("Command14", K::Button, 4, 445, 171, 29, "上位得点 記録者 の保存"),
                          kBlack, Rgb(255, 128, 128)),
                  "上位得点時 入力後の内容をファイルに保存します");
  // The lamps: each place holds an unlit and a lit picture, the lit one over it. The window
  // opens with all well: green lit, yellow and red unlit.
  Image6 = Hidden(Make("Image6", K::Image, 20, 500, 32, 32));
  // Each lamp place has two images at the same spot and exactly one of them visible: Image9 at x
  // 20, Image7 at 74 and Image8 at 126.
  Image9 = Make("Image9", K::Image, 20, 500, 32, 32);
  Image7 = Make("Image7", K::Image, 74, 500, 32, 32);
  Image10 = Hidden(Make("Image10", K::Image, 74, 500, 32, 32));
  Image8 = Make("Image8", K::Image, 126, 500, 32, 32);
  Image11 = Hidden(Make("Image11", K::Image, 126, 500, 32, 32));
  Text3 = Colored(Make("Text3", K::Text, 4, 544, 171, 23, "インフォメーションボード"),
                  kSystemWindow, Rgb(0, 64, 0), 11.25, false, Align::Center);
  Text38 = Colored(Make("Text38", K::Text, 4, 566, 171, 122), kSystemHighlightText, Rgb(0, 128, 0),
                   11.25);
  // multiLine, like container and pushStyle, is a plain field rather than Tracked, so setting it
  // never counts a change for the window to mirror.
  Text38.multiLine = true;
  ProgressBar1 = Make("ProgressBar1", K::Progress, 180, 642, 672, 23);
  Label85 = Colored(
      Make("Label85", K::Label, 858, 168, 160, 15, "遅い  　ｹﾞｰﾑ速度：             　  速い"),
      kBlack, Rgb(128, 255, 255), 7.5);
  Label86 = Colored(Make("Label86", K::Label, 946, 168, 32, 10), kBlack, Rgb(128, 255, 255), 7.5);
  // Range 1..50, starting at the fast end 50, with steps of 1 and 5.
  Slider1 = Ranged(Make("Slider1", K::Slider, 858, 182, 160, 33), 1, 50, 50, 1, 5);
  Label88 = Colored(
      Make("Label88", K::Label, 858, 222, 160, 14, "１人   　ｹﾞｰﾑﾚﾍﾞﾙ：  　　　       １０人"),
      kBlack, Rgb(128, 255, 128), 7.5);
  Label89 = Colored(Make("Label89", K::Label, 944, 222, 33, 13), kBlack, Rgb(128, 255, 128), 7.5);
  // One to ten people, starting at 3.
  Slider2 = Tip(Ranged(Make("Slider2", K::Slider, 858, 236, 160, 34), 1, 10, 3, 1, 1),
                "ゲーム中の変更はスタートに戻ります。");
  Label7 =
      Colored(Make("Label7", K::Label, 858, 269, 160, 14, "     　　　　　　　  └→CPU500Mz以上"),
              kYellow, kTeal, 7.5);
  Combo1 = Tip(Colored(Make("Combo1", K::Combo, 858, 288, 160, 84, "    名前の変更 (ﾀﾞﾌﾞﾙｸﾘｯｸ)"),
                       Rgb(0, 0, 255), Rgb(128, 255, 128)),
               "ダブルクリックで名前の変更 入力ができます");
  Command4 = Tip(Colored(Make("Command4", K::Button, 858, 374, 161, 29, "名前変更を保存"), kBlack,
                         Rgb(128, 255, 128)),
                 "変更した名前をファイルに保存します");
  Check1 = Colored(Make("Check1", K::Check, 862, 406, 157, 25, " UFO出現あり ＋３０００点"),
                   kYellow, kTeal);
  Check2 = Colored(Make("Check2", K::Check, 862, 430, 157, 25, " 地震時々あり ＋３０００点"),
                   kYellow, kTeal);
  Check3 = Tip(Colored(Make("Check3", K::Check, 862, 454, 157, 25, " 昼/夕/夜あり ＋３０００点"),
                       kYellow, kTeal),
               "クリックする毎に変化します");
  // All three extras start checked.
  Check1.value = Check2.value = Check3.value = 1;
  Picture4 = Colored(Make("Picture4", K::Picture, 858, 478, 160, 29), kBlack, kPanelGreen);
  Option1 =
      Colored(Make("Option1", K::Option, 10, 3, 64, 20, "音声有り"), Rgb(255, 0, 0), kPanelGreen);
  Option2 =
      Colored(Make("Option2", K::Option, 82, 3, 64, 20, "音声無し"), Rgb(0, 0, 255), kPanelGreen);
  // Set directly rather than through SelectOption; Option2 already defaults to 0, so the group is
  // consistent.
  Option1.value = 1;
  // Their places 10,3 and 82,3 are counted from Picture4's corner, not the window's.
  Option1.container = Option2.container = "Picture4";
  Option1.pushStyle = Option2.pushStyle = true;
  Picture7 = Colored(Make("Picture7", K::Picture, 858, 512, 160, 61), kBlack, kPanelGreen);
  Option3 =
      Colored(Make("Option3", K::Option, 8, 2, 142, 15, "希望に向かって"), kBlack, Rgb(0, 255, 0));
  Option4 =
      Colored(Make("Option4", K::Option, 8, 21, 142, 15, "夕陽のむこう"), kBlack, Rgb(0, 255, 0));
  Option5 = Colored(Make("Option5", K::Option, 8, 40, 142, 15, "星の輝き"), kBlack, Rgb(0, 255, 0));
  // Option3 is chosen first; Option4 and Option5 keep their default 0.
  Option3.value = 1;
  Option3.container = Option4.container = Option5.container = "Picture7";
  // The sizes of the labels are not fixed elsewhere; these fit their captions and values. The
  // balance's caption spans its bar, "左" over the left end and "右" over the right.
  auto soundRow = [&](Control& label, Control& bar, Control& value, const char* labelName,
                      const char* barName, const char* valueName, int labelX, int labelWidth, int y,
                      int valueX, const char* caption, const char* text, int min, int max,
                      int start, int large) {
    // A pixel higher than the layout puts it, so that the ink of 音 stays above the bar.
    label =
        Colored(Make(labelName, K::Label, labelX, y - 1, labelWidth, 13, caption), kYellow, kTeal);
    // The bar sits 12 pixels below the row's y, e.g. the BGM volume row at 577 gets its bar at
    // 589, which is then moved to 590 below.
    bar = Ranged(Make(barName, K::ScrollBar, 858, y + 12, 160, 12), min, max, start, 1, large);
    value = Colored(Make(valueName, K::Label, valueX, y, 40, 13, text), kYellow, kTeal, 9.75, true);
  };
  // The volume bars run -10..0 starting at -5; the frequency bar runs 5..30 from 11; the balance
  // runs -1000..1000 from 0 with a large step of 100.
  soundRow(Label87, HScroll3, lblVolume, "Label87", "HScroll3", "lblVolume", 859, 120, 577, 992,
           "ＢＧＭ     　　音 量", "0dB", -10, 0, -5, 1);
  soundRow(Label90, HScroll4, lb4Volume, "Label90", "HScroll4", "lb4Volume", 858, 120, 606, 992,
           "アクション    音 量", "0dB", -10, 0, -5, 1);
  soundRow(Label91, HScroll5, lblFrequency, "Label91", "HScroll5", "lblFrequency", 859, 120, 634,
           969, "ＢＧＭ         音 程", "11kHz", 5, 30, 11, 1);
  soundRow(Label92, HScroll6, lb4dsSetPan, "Label92", "HScroll6", "lb4dsSetPan", 858, 160, 662, 935,
           "左　 　　           　             右", "0", -1000, 1000, 0, 100);
  HScroll3.top = 590;  // a pixel lower than the other rows' bars
  // The volumes end at the panel's right edge, so that "-10dB" stays inside the window; "0dB"
  // starts about where the layout puts it.
  for (Control* volume : {&lblVolume, &lb4Volume}) {
    // 982 plus the width of 40 puts the right edge at 1022, inside the window's width of 1040.
    volume->left = 982;
    volume->align = Align::Right;
  }
  // The pointer pictures: never shown themselves.
  Image1 = Hidden(Make("Image1", K::Image, 672, 200, 32, 32));
  Image2 = Hidden(Make("Image2", K::Image, 672, 240, 32, 32));
  Image3 = Hidden(Make("Image3", K::Image, 720, 200, 32, 32));
  Image4 = Hidden(Make("Image4", K::Image, 720, 240, 32, 32));
  Image5 = Hidden(Make("Image5", K::Image, 396, 704, 36, 36));
  Text24 = Hidden(Colored(Make("Text24", K::Text, 390, 686, 47, 15), kBlack, kPaleYellow));
  Command2 = Hidden(Make("Command2", K::Button, 304, 712, 83, 23, "内部リセット"));
  Command13 = Hidden(Make("Command13", K::Button, 302, 688, 85, 21, "昼/夕/夜"));
  lblStatus = Hidden(
      Make("lblStatus", K::Label, 0, 0, 200, 15, " Click on a sprite to find out its index."));
  // Names one of the hidden images above; the window shows that picture as its pointer.
  pointerPicture = "Image2";
}

std::vector<Control*> FormModel::All() {
  // Find and ChangedSince see only the controls listed here, so a new member must be added to this
  // list. ChangedSince's `seen` goes by position, so a vector kept by a caller only matches this
  // exact order.
  return {&Zarvel1,  &Picture3,     &Text41,    &Text33,    &Text5,       &Text6,     &Text7,
          &Text8,    &Text10,       &Text1,     &Command12, &Command3,    &Command5,  &Command1,
          &Label9,   &Text2,        &Label10,   &Text11,    &Text34,      &Combo2,    &Command14,
          &Image6,   &Image7,       &Image8,    &Image9,    &Image10,     &Image11,   &Text3,
          &Text38,   &ProgressBar1, &Label85,   &Label86,   &Slider1,     &Label88,   &Label89,
          &Slider2,  &Label7,       &Combo1,    &Command4,  &Check1,      &Check2,    &Check3,
          &Picture4, &Option1,      &Option2,   &Picture7,  &Option3,     &Option4,   &Option5,
          &Label87,  &HScroll3,     &lblVolume, &Label90,   &HScroll4,    &lb4Volume, &Label91,
          &HScroll5, &lblFrequency, &Label92,   &HScroll6,  &lb4dsSetPan, &Image1,    &Image2,
          &Image3,   &Image4,       &Image5,    &Text24,    &Command2,    &Command13, &lblStatus};
}

// A name outside both groups changes nothing. Inside a group, only the members whose value
// actually changes count a change.
void FormModel::SelectOption(const std::string& name) {
  // Option buttons in one frame exclude each other.
  const std::vector<std::vector<Control*>> groups = {{&Option1, &Option2},
                                                     {&Option3, &Option4, &Option5}};
  // A name found in a group sets the chosen member to 1 and every other member of that group to 0.
  for (const auto& group : groups)
    for (const Control* member : group)
      if (member->name == name)
        for (Control* other : group)
          other->value = other->name == name ? 1 : 0;
}

// A linear search over a freshly built list; the first control with that name wins.
Control* FormModel::Find(const std::string& name) {
  for (Control* c : All())
    if (c->name == name) return c;
  return nullptr;
}

// On the first call `seen` is empty and grows to zeros. Every control already counted changes in
// the constructor, so that first call returns every control.
std::vector<Control*> FormModel::ChangedSince(std::vector<uint64_t>& seen) {
  std::vector<Control*> all = All(), changed;
  seen.resize(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    // Counts only grow, so any difference from what was seen means at least one change since then.
    const uint64_t now = all[i]->revision.Count();
    if (now != seen[i]) changed.push_back(all[i]);
    seen[i] = now;
  }
  return changed;
}

bool Control::Clickable() const {
  return kind == ControlKind::Button || kind == ControlKind::Check || kind == ControlKind::Option ||
         kind == ControlKind::Slider;
}

// Example: Slider2, with range 1..10, accepts 10 but rejects 0 and 11. A combo accepts 0 up to one
// less than its number of entries, so an empty list accepts nothing.
bool Control::Settable(int to) const {
  switch (kind) {
    case ControlKind::Slider:
    case ControlKind::ScrollBar:
      return to >= min && to <= max;
    case ControlKind::Check:
      return to == 0 || to == 1;
    case ControlKind::Option:
      return to == 1;
    case ControlKind::Combo:
      return to >= 0 && to < static_cast<int>(list->size());
    case ControlKind::Button:
    case ControlKind::Text:
    case ControlKind::Label:
    case ControlKind::Picture:
    case ControlKind::Image:
    case ControlKind::Progress:
    case ControlKind::Stage:
      return false;
  }
  // Reached only by a kind value outside the enumerators.
  return false;
}

bool Control::Typable() const {
  return kind == ControlKind::Text || kind == ControlKind::Combo;
}

// Buttons, text boxes, check boxes, options, sliders, scroll bars, combos and the stage can take
// the focus.
bool Control::Focusable() const {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::Picture:
    case ControlKind::Image:
    case ControlKind::Progress:
      return false;
    default:
      return true;
  }
}

}  // namespace kelvane
