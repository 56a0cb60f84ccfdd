// The window as data: the controls the game reads and writes, at their start values.
#include <gtest/gtest.h>

#include <set>

#include "game/form/form_model.h"

using namespace kelvane;

namespace {

// A fresh model holds the window's start values: captions, tooltips, ranges, ticks, colours,
// places and the pointer picture.
TEST(FormModel, ControlsStartAsTheWindowShowsThem) {
  FormModel f;
  EXPECT_EQ(f.caption, "Kelvane");
  EXPECT_EQ(f.Command3.caption, "デモ→スタート");
  EXPECT_EQ(f.Command5.caption, "停止");
  EXPECT_EQ(f.Command14.toolTip, "上位得点時 入力後の内容をファイルに保存します");
  // Each slider or scroll bar with its expected minimum, maximum, start value and page step, so
  // one loop checks all of them and a failure names the control.
  struct Range {
    Control* control;
    int min, max, value, large;
  };
  // Slider1, for one, runs from 1 to 50, starts at 50 and moves 5 on a page step.
  const Range ranges[] = {{&f.Slider1, 1, 50, 50, 5},   {&f.Slider2, 1, 10, 3, 1},
                          {&f.HScroll3, -10, 0, -5, 1}, {&f.HScroll4, -10, 0, -5, 1},
                          {&f.HScroll5, 5, 30, 11, 1},  {&f.HScroll6, -1000, 1000, 0, 100}};
  for (const Range& r : ranges) {
    EXPECT_EQ(r.control->min, r.min) << r.control->name;
    EXPECT_EQ(r.control->max, r.max) << r.control->name;
    EXPECT_EQ(r.control->value, r.value) << r.control->name;
    EXPECT_EQ(r.control->largeChange, r.large) << r.control->name;
  }
  for (Control* ticked : {&f.Check1, &f.Check2, &f.Check3, &f.Option1, &f.Option3})
    EXPECT_EQ(ticked->value, 1) << ticked->name;
  for (Control* clear : {&f.Option2, &f.Option4, &f.Option5})
    EXPECT_EQ(clear->value, 0);
  EXPECT_EQ(f.Text33.backColor, Rgb(128, 128, 255));
  EXPECT_EQ(f.Text5.left, 238);
  EXPECT_FALSE(f.Command2.visible);
  EXPECT_FALSE(f.Text41.enabled);
  EXPECT_EQ(f.pointerPicture, "Image2");
}

// Each name in All() is unique, and Find() returns that very control for it.
TEST(FormModel, EveryControlHasOneNameAndCanBeFoundByIt) {
  FormModel f;
  std::set<std::string> names;
  for (Control* c : f.All()) {
    EXPECT_TRUE(names.insert(c->name).second) << c->name;
    EXPECT_EQ(f.Find(c->name), c);
  }
  // An unknown name finds nothing.
  EXPECT_EQ(f.Find("Command99"), nullptr);
  EXPECT_EQ(names.size(), f.All().size());
}

// The window mirrors only the controls that changed: every write that changes a property counts
// in its control, and nowhere else.
TEST(FormModel, KnowsWhichControlsChanged) {
  FormModel f;
  std::vector<uint64_t> seen;
  // The first call reports every control and brings `seen` up to date, so a second call with no
  // write between reports none.
  EXPECT_EQ(f.ChangedSince(seen).size(), f.All().size()) << "at first every control is new";
  EXPECT_TRUE(f.ChangedSince(seen).empty());

  f.Text34.SetText("7,400 点");
  f.Slider2.value = 5;
  // The same value written again changes nothing and counts once.
  f.Slider2.value = 5;
  f.Check1.enabled = true;  // as it was: no change
  // An edit of the list counts as a change of Combo1.
  f.Combo1.list.Edit([](std::vector<std::string>& entries) { entries.push_back("1 ● たろう"); });
  const std::vector<Control*> changed = f.ChangedSince(seen);
  // Four writes, three controls: the repeated Slider2 write and the unchanged Check1 add none.
  ASSERT_EQ(changed.size(), 3u);
  EXPECT_EQ(changed[0], &f.Text34);
  EXPECT_EQ(changed[1], &f.Slider2);
  EXPECT_EQ(changed[2], &f.Combo1);
  // Clearing a filled list counts; clearing it again, now empty, does not.
  f.Combo1.ClearList();
  f.Combo1.ClearList();  // already empty
  EXPECT_EQ(f.ChangedSince(seen), std::vector<Control*>{&f.Combo1});

  // The window's own properties count in `revision`, in no control, so ChangedSince() reports
  // nothing after them.
  const uint64_t window = f.revision.Count();
  f.pointerPicture = "Image4";
  f.focus = "Command3";
  EXPECT_EQ(f.revision.Count(), window + 2) << "the window's own properties count apart";
  EXPECT_TRUE(f.ChangedSince(seen).empty());
}

// A copy takes the original's values but counts its writes apart from it.
TEST(FormModel, ACopiedControlCountsItsOwnChanges) {
  FormModel f;
  Control copy = f.Slider1;
  const uint64_t before = f.Slider1.revision.Count();
  copy.value = 7;
  EXPECT_EQ(f.Slider1.revision.Count(), before) << "the copy's change is not the original's";
  EXPECT_EQ(f.Slider1.value, 50);
  EXPECT_EQ(copy.value, 7);
  EXPECT_EQ(copy.max, 50);
}

TEST(FormModel, TellsWhatTheUserCanDoWithAControl) {
  FormModel f;
  struct Case {
    const Control& control;
    bool clickable, typable, focusable;
    std::vector<int> settable, refused;
  };
  // Two entries, so Combo1 takes the indexes 0 and 1 and refuses -1 and 2.
  f.Combo1.list = {"a", "b"};
  // Option4 can be set to 1 but not to 0; Slider2 takes only 1..10 and HScroll6 only -1000..1000;
  // a button, a text box, a label or an image takes no value at all.
  const Case cases[] = {
      {f.Command3, true, false, true, {}, {0, 1}},
      {f.Check1, true, false, true, {0, 1}, {2, -1}},
      {f.Option4, true, false, true, {1}, {0}},
      {f.Slider2, true, false, true, {1, 10}, {0, 11}},
      {f.HScroll6, false, false, true, {-1000, 1000}, {1001}},
      {f.Combo1, false, true, true, {0, 1}, {-1, 2}},
      {f.Combo2, false, true, true, {}, {0}},
      {f.Text1, false, true, true, {}, {0}},
      {f.Label9, false, false, false, {}, {0}},
      {f.Image6, false, false, false, {}, {0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.control.Clickable(), c.clickable) << c.control.name;
    EXPECT_EQ(c.control.Typable(), c.typable) << c.control.name;
    EXPECT_EQ(c.control.Focusable(), c.focusable) << c.control.name;
    for (int v : c.settable)
      EXPECT_TRUE(c.control.Settable(v)) << c.control.name << " " << v;
    for (int v : c.refused)
      EXPECT_FALSE(c.control.Settable(v)) << c.control.name << " " << v;
  }
}

}  // namespace
