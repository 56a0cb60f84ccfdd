// The window as data: the controls the game reads and writes, at their start values.
#include <gtest/gtest.h>

#include <set>

#include "game/form/form_model.h"

using namespace kelvane;

namespace {

TEST(FormModel, ControlsStartAsTheWindowShowsThem) {
  FormModel f;
  EXPECT_EQ(f.caption, "Kelvane");
  EXPECT_EQ(f.Command3.caption, "デモ→スタート");
  EXPECT_EQ(f.Command5.caption, "停止");
  EXPECT_EQ(f.Command14.toolTip, "上位得点時 入力後の内容をファイルに保存します");
  struct Range {
    Control* control;
    int min, max, value, large;
  };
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

TEST(FormModel, EveryControlHasOneNameAndCanBeFoundByIt) {
  FormModel f;
  std::set<std::string> names;
  for (Control* c : f.All()) {
    EXPECT_TRUE(names.insert(c->name).second) << c->name;
    EXPECT_EQ(f.Find(c->name), c);
  }
  EXPECT_EQ(f.Find("Command99"), nullptr);
  EXPECT_EQ(names.size(), f.All().size());
}

}  // namespace
