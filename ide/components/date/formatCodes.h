// The codes of the format language: "%" followed by exactly these two
// characters, matched case-sensitively. What each writes:
//
//   YL year, width 4          YS year mod 100, width 2   Ys year mod 100
//   YW week-based year, w. 4  Yw its year mod 100, w. 2
//   MD month, width 2         Md month                   MN month name   Mn short month name
//   WD week, width 2          Wd week
//   DD day, width 2           Dd day                     DN weekday name Dn short weekday name
//   Dc first character of the weekday name
//   HH hour, width 2          Hh hour                    hH 12-hour clock, width 2   hh 12-hour clock
//   MM minute, width 2        Mm minute
//   TT time marker            Tt short time marker
//   DR relative period        AR relative day number     WR relative week number
//
// A width pads the number with "0" after any sign; without one the number
// is plain decimal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zrk::dt {

enum class FormatCode : uint8_t {
  YL, YS, Ys, YW, Yw,
  MD, Md, MN, Mn,
  WD, Wd,
  DD, Dd, DN, Dn, Dc,
  HH, Hh, hH, hh,
  MM, Mm,
  TT, Tt,
  DR, AR, WR,
};

struct FormatCodeName {
  std::u16string_view letters;
  FormatCode code;
};

inline constexpr std::array<FormatCodeName, 27> formatCodes{{
    {u"YL", FormatCode::YL}, {u"YS", FormatCode::YS}, {u"Ys", FormatCode::Ys}, {u"YW", FormatCode::YW},
    {u"Yw", FormatCode::Yw}, {u"MD", FormatCode::MD}, {u"Md", FormatCode::Md}, {u"MN", FormatCode::MN},
    {u"Mn", FormatCode::Mn}, {u"WD", FormatCode::WD}, {u"Wd", FormatCode::Wd}, {u"DD", FormatCode::DD},
    {u"Dd", FormatCode::Dd}, {u"DN", FormatCode::DN}, {u"Dn", FormatCode::Dn}, {u"Dc", FormatCode::Dc},
    {u"HH", FormatCode::HH}, {u"Hh", FormatCode::Hh}, {u"hH", FormatCode::hH}, {u"hh", FormatCode::hh},
    {u"MM", FormatCode::MM}, {u"Mm", FormatCode::Mm}, {u"TT", FormatCode::TT}, {u"Tt", FormatCode::Tt},
    {u"DR", FormatCode::DR}, {u"AR", FormatCode::AR}, {u"WR", FormatCode::WR},
}};

// The code of two letters, or none.
constexpr std::optional<FormatCode> findFormatCode(std::u16string_view letters) {
  for (const FormatCodeName& name : formatCodes)
    if (name.letters[0] == letters[0] && name.letters[1] == letters[1]) return name.code;
  return std::nullopt;
}

}  // namespace zrk::dt
