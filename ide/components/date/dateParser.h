// Reading a text by a format string: the parser matches the text against
// the format from left to right, keeps the parts the format's codes read,
// and completes them (guessing.h) into one minute count.
//
// Format: literal characters, which the text must hold exactly
// (case-sensitively), and two-character codes after "%":
//   YL YW  four digits (year, week-based year)
//   YS Yw  two digits, widened by the pivot; Ys two or one digits
//   MD DD WD HH hH MM  two digits (month, day, week, hour, 12-hour hour,
//   Md Dd Wd Hh hh Mm  two or one digits       minute)
//   MN Mn DN Dn  a month or weekday name, long or short (case-blind)
//   TT Tt  a marker "AM"/"PM" or "A"/"P" (case-blind)
// A format that is "*" from some point on accepts any tail. There is no
// escape for "%". A reading is never taken back: two digits read stay read
// even if a later code then lacks characters.
//
// Raises:
//   exception_illegal_source_string  the text does not match ("Description"
//                                    names text and format); a name code
//                                    finds no name ("Arguments" empty)
//   exception_illegal_formatcode     "%" with fewer than two characters
//                                    after it ("Arguments": the format from
//                                    there); an unknown code ("FormatCode")
// and whatever the completion raises.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ide/components/date/dateTypes.h"
#include "ide/components/date/guessing.h"
#include "ide/components/date/settings.h"

namespace zrk::dt {

class dateParser {
 public:
  dateParser(std::u16string format, std::u16string input, std::optional<dateOffset> validStart,
             std::optional<dateOffset> validEnd);

  // The minute count of the text; calling it again repeats the whole match.
  minutOffset _getMinutOffset();

  // Replaces every pair of the key by (key, value) at the end.
  void save(std::u16string_view key, int32_t value);
  // The value of the first pair of the key.
  part _get(std::u16string_view key) const;

  part year_in() const { return _get(u"YL"); }
  part weekyear_in() const { return _get(u"YW"); }
  part month_in() const { return _get(u"M"); }
  part day_in() const { return _get(u"D"); }
  part week_in() const { return _get(u"W"); }
  part dayofweek_in() const { return _get(u"DN"); }
  part hour_in() const { return _get(u"H"); }
  part hour12_in() const { return _get(u"h"); }
  part time_in() const { return _get(u"T"); }
  part minute_in() const { return _get(u"MM"); }

  // Whether the text matches the format; format errors raise.
  bool parseFormat(std::u16string_view input, std::u16string_view format);

  // The time markers the parser reads; not the writer's settings.
  static const nameList dt_mark;
  static const nameList dt_shortmark;

 private:
  struct Rest {
    std::u16string_view input;
    std::u16string_view format;
  };

  // The literal before the "%" at position: the rests after it, when the
  // text begins with it.
  static std::optional<Rest> matchPrefix(std::u16string_view input, std::u16string_view format, size_t position);
  // Cuts the code off after the "%" that begins format and reads it.
  std::optional<Rest> find_format(std::u16string_view input, std::u16string_view format);
  std::optional<Rest> direct_to_read(std::u16string_view code, std::u16string_view input,
                                     std::u16string_view formatRest);
  // Reads one code and keeps its part: the rest of the text.
  std::optional<std::u16string_view> _parseCode(std::u16string_view code, std::u16string_view input);

  std::u16string format_;
  std::u16string input_;
  std::optional<dateOffset> validStart_;
  std::optional<dateOffset> validEnd_;
  std::vector<std::pair<std::u16string, int32_t>> data_;
};

// A part read from the front of a text, and the rest of the text.
struct FrontRead {
  std::u16string_view rest;
  int32_t value = 0;
};

// The value of the first count characters when all are ASCII digits.
std::optional<FrontRead> read_digits(std::u16string_view input, size_t count);
// The 1-based position of the first name that begins the text, compared
// ignoring case, and the rest after it; nothing when no name fits.
std::optional<FrontRead> dt_frontstr_member(std::u16string_view input, const nameList& names);

}  // namespace zrk::dt
