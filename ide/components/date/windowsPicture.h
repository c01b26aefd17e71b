// Date and time pictures of the Windows locale settings ("dd/MM/yyyy",
// "h 'o''clock' tt") as format strings, for the default-format setters.
//
// Elements and their codes (case-sensitive; nothing else is an element, so
// "yyy", seconds and eras stay literal):
//   d %Dd   dd %DD   ddd %Dn   dddd %DN   M %Md   MM %MD   MMM %Mn   MMMM %MN
//   y %Ys   yy %YS   yyyy %YL   m %Mm   mm %MM   H %Hh   HH %HH   h %hh   hh %hH
//   t %Tt   tt %TT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zrk::dt {

// Reads the picture from left to right. A letter that is an element grows
// into the longest element it starts (by two letters at a time from "yy",
// so "yyy" is "yy" then "y"); text between single quotes is copied, a
// doubled quote inside standing for one and a missing closing quote ending
// the text at the picture's end; any other character is copied. Nothing is
// escaped: a "%" in the picture is read as a code by the writer.
std::u16string _winToStr(std::u16string_view picture);

// The code of a picture element, or none when the text is no element.
std::optional<std::u16string_view> dt_convert_format(std::u16string_view element);

}  // namespace zrk::dt
