// Numbers by a picture of digit placeholders, as the window's boxes show them.
#include "game/core/number_format.h"

#include <gtest/gtest.h>

using kelvane::FormatNumber;

namespace {

TEST(NumberFormat, WritesNumbersByTheirPicture) {
  struct Case {
    double value;
    const char* picture;
    const char* shown;
  };
  const Case cases[] = {
      {7400, "###,###,##0 ", "7,400 "},
      {0, "###,###,##0 ", "0 "},
      {123456789, "###,###,##0 ", "123,456,789 "},
      {2005, "ｺﾞｰﾙまであと 0,###m", "ｺﾞｰﾙまであと 2,005m"},
      {5, "0,###m", "0,005m"},  // the leading "0" keeps four digits
      {12345, "0,###m", "12,345m"},
      {7.965, "#0", "8"},
      {0.4, "#0", "0"},
      {2.5, "#0", "3"},  // halves away from zero
      {-2.5, "#0", "-3"},
      {-1234, "#,##0", "-1,234"},
      {3, "##人ロープにいます", "3人ロープにいます"},
      {0, "##人", "人"},  // no significant digit, none shown
      {12, "震度 #0 の地震です", "震度 12 の地震です"},
      {5, "no digits, here", "no digits, here"},
      {1e30, "#0", "1000000000000000000"},  // beyond any box: capped, not undefined
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.picture), c.shown) << c.value << " by " << c.picture;
}

}  // namespace
