// Numbers written into the window's boxes by a picture of digits: "0" is a digit always shown,
// "#" a digit shown when significant, and "," between digit placeholders groups the thousands
// with commas. The first run of placeholders takes the number; every other character of the
// picture is shown as it stands. A number is rounded to a whole one, halves away from zero.
//
//   FormatNumber(7400, "###,###,##0 ") == "7,400 "
//   FormatNumber(2005, "ｺﾞｰﾙまであと 0,###m") == "ｺﾞｰﾙまであと 2,005m"
//   FormatNumber(7.965, "#0") == "8"
#pragma once

#include <string>
#include <string_view>

namespace kelvane {

std::string FormatNumber(double value, std::string_view picture);

}  // namespace kelvane
