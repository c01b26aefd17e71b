#include "ide/components/date/dateParser.h"

#include <algorithm>
#include <array>

#include "foundation/exception.h"
#include "ide/components/date/dateExceptions.h"
#include "ide/components/date/minutes.h"
#include "ide/components/date/settingsSnapshot.h"
#include "platform/charClass.h"

namespace zrk::dt {
namespace {

// How a code reads its part.
enum class Reading : uint8_t { fourDigits, twoDigits, twoOrOneDigits, name };
enum class Names : uint8_t { none, months, shortMonths, days, shortDays, markers, shortMarkers };

// One or two characters as one integer, for quick comparison of codes and
// keys; 0 for a longer text, which is no code and no key.
constexpr uint32_t packed(std::u16string_view text) {
  if (text.empty() || text.size() > 2) return 0;
  return uint32_t(text[0]) << 16 | (text.size() == 2 ? text[1] : 0);
}

struct CodeReading {
  std::u16string_view code;
  Reading reading;
  std::u16string_view key;
  bool widenYear = false;
  Names names = Names::none;
};

constexpr std::array<CodeReading, 23> codeReadings{{
    {u"YL", Reading::fourDigits, u"YL"},
    {u"YW", Reading::fourDigits, u"YW"},
    {u"YS", Reading::twoDigits, u"YL", true},
    {u"Ys", Reading::twoOrOneDigits, u"YL", true},
    {u"Yw", Reading::twoDigits, u"YW", true},
    {u"MD", Reading::twoDigits, u"M"},
    {u"Md", Reading::twoOrOneDigits, u"M"},
    {u"MN", Reading::name, u"M", false, Names::months},
    {u"Mn", Reading::name, u"M", false, Names::shortMonths},
    {u"DD", Reading::twoDigits, u"D"},
    {u"Dd", Reading::twoOrOneDigits, u"D"},
    {u"DN", Reading::name, u"DN", false, Names::days},
    {u"Dn", Reading::name, u"DN", false, Names::shortDays},
    {u"WD", Reading::twoDigits, u"W"},
    {u"Wd", Reading::twoOrOneDigits, u"W"},
    {u"HH", Reading::twoDigits, u"H"},
    {u"Hh", Reading::twoOrOneDigits, u"H"},
    {u"hH", Reading::twoDigits, u"h"},
    {u"hh", Reading::twoOrOneDigits, u"h"},
    {u"MM", Reading::twoDigits, u"MM"},
    {u"Mm", Reading::twoOrOneDigits, u"MM"},
    {u"TT", Reading::name, u"T", false, Names::markers},
    {u"Tt", Reading::name, u"T", false, Names::shortMarkers},
}};

constexpr auto packedCodes = [] {
  std::array<uint32_t, codeReadings.size()> codes{};
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = packed(codeReadings[i].code);
  return codes;
}();

// The lists of the settings the caller holds, fetched when a code needs
// them, so they are the current locale's.
const nameList& namesOf(Names names, const Settings& settings) {
  switch (names) {
    case Names::months: return settings.monthList;
    case Names::shortMonths: return settings.shortMonthList;
    case Names::days: return settings.dayList;
    case Names::shortDays: return settings.shortDayList;
    case Names::shortMarkers: return dateParser::dt_shortmark;
    case Names::markers:
    case Names::none: break;  // digit codes never ask for names
  }
  return dateParser::dt_mark;
}

std::optional<FrontRead> _read_digits_4(std::u16string_view input) { return read_digits(input, 4); }
std::optional<FrontRead> _read_digits_2(std::u16string_view input) { return read_digits(input, 2); }
std::optional<FrontRead> _read_digits_21(std::u16string_view input) {
  if (auto two = read_digits(input, 2)) return two;
  return read_digits(input, 1);
}

// A name must be found: no name raises.
FrontRead _dt_read_word(std::u16string_view input, const nameList& names) {
  if (auto found = dt_frontstr_member(input, names)) return *found;
  raiseWithoutArguments(exception_illegal_source_string);
}

bool hasPrefixIgnoreCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (platform::toLower(text[i]) != platform::toLower(prefix[i])) return false;
  return true;
}

}  // namespace

const nameList dateParser::dt_mark{u"AM", u"PM"};
const nameList dateParser::dt_shortmark{u"A", u"P"};

std::optional<FrontRead> read_digits(std::u16string_view input, size_t count) {
  if (input.size() < count) return std::nullopt;
  int32_t value = 0;
  for (size_t i = 0; i < count; ++i) {
    char16_t c = input[i];
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return FrontRead{input.substr(count), value};
}

std::optional<FrontRead> dt_frontstr_member(std::u16string_view input, const nameList& names) {
  for (size_t i = 0; i < names.size(); ++i)
    if (hasPrefixIgnoreCase(input, names[i]))
      return FrontRead{input.substr(names[i].size()), static_cast<int32_t>(i + 1)};
  return std::nullopt;
}

dateParser::dateParser(std::u16string format, std::u16string input, std::optional<dateOffset> validStart,
                       std::optional<dateOffset> validEnd)
    : format_(std::move(format)), input_(std::move(input)), validStart_(validStart), validEnd_(validEnd) {
  data_.reserve(codeReadings.size());
}

minutOffset dateParser::_getMinutOffset() {
  if (!parseFormat(input_, format_)) {
    raiseWithText(exception_illegal_source_string, u"Description",
                  u"the string '" + input_ + u"' does not match the formatstring: '" + format_ + u"'");
  }
  // One walk over the parts: the store holds at most one pair per key.
  DateParts dateParts;
  TimeParts timeParts;
  for (const auto& [key, value] : data_) {
    switch (packed(key)) {
      case packed(u"YL"): dateParts.year = value; break;
      case packed(u"YW"): dateParts.weekYear = value; break;
      case packed(u"M"): dateParts.month = value; break;
      case packed(u"D"): dateParts.day = value; break;
      case packed(u"W"): dateParts.week = value; break;
      case packed(u"DN"): dateParts.dayOfWeek = value; break;
      case packed(u"H"): timeParts.hour = value; break;
      case packed(u"h"): timeParts.hour12 = value; break;
      case packed(u"T"): timeParts.marker = value; break;
      case packed(u"MM"): timeParts.minute = value; break;
      default: break;  // a key no accessor reads
    }
  }
  CalendarDate date = guessDate(dateParts, {validStart_, validEnd_});
  TimeFields time = guessTime(timeParts);
  return minToOffset(date.year, date.month, date.day, time.hour, time.minute);
}

void dateParser::save(std::u16string_view key, int32_t value) {
  std::erase_if(data_, [&](const auto& pair) { return pair.first == key; });
  data_.emplace_back(key, value);
}

part dateParser::_get(std::u16string_view key) const {
  for (const auto& [k, value] : data_)
    if (k == key) return value;
  return std::nullopt;
}

// One code after another, without recursion: a format may hold any number
// of codes.
bool dateParser::parseFormat(std::u16string_view input, std::u16string_view format) {
  for (;;) {
    if (format == u"*") return true;
    size_t percent = format.find(u'%');
    if (percent == std::u16string_view::npos) return input == format;
    auto literalRead = matchPrefix(input, format, percent);
    if (!literalRead) return false;
    auto codeRead = find_format(literalRead->input, literalRead->format);
    if (!codeRead) return false;
    input = codeRead->input;
    format = codeRead->format;
  }
}

std::optional<dateParser::Rest> dateParser::matchPrefix(std::u16string_view input, std::u16string_view format,
                                                        size_t position) {
  std::u16string_view literal = format.substr(0, position);
  if (!input.starts_with(literal)) return std::nullopt;
  return Rest{input.substr(position), format.substr(position)};
}

std::optional<dateParser::Rest> dateParser::find_format(std::u16string_view input, std::u16string_view format) {
  if (format.size() < 3) raiseWithText(exception_illegal_formatcode, extraName::arguments, format);
  return direct_to_read(format.substr(1, 2), input, format.substr(3));
}

std::optional<dateParser::Rest> dateParser::direct_to_read(std::u16string_view code, std::u16string_view input,
                                                           std::u16string_view formatRest) {
  auto rest = _parseCode(code, input);
  if (!rest) return std::nullopt;
  return Rest{*rest, formatRest};
}

std::optional<std::u16string_view> dateParser::_parseCode(std::u16string_view code, std::u16string_view input) {
  auto found = std::ranges::find(packedCodes, packed(code));
  if (found == packedCodes.end()) raiseWithText(exception_illegal_formatcode, u"FormatCode", code);
  const CodeReading* entry = &codeReadings[found - packedCodes.begin()];
  std::optional<FrontRead> read;
  switch (entry->reading) {
    case Reading::fourDigits: read = _read_digits_4(input); break;
    case Reading::twoDigits: read = _read_digits_2(input); break;
    case Reading::twoOrOneDigits: read = _read_digits_21(input); break;
    case Reading::name: read = _dt_read_word(input, namesOf(entry->names, *currentSettings())); break;
  }
  if (!read) return std::nullopt;
  save(entry->key, entry->widenYear ? dt_get_full_year(read->value) : read->value);
  return read->rest;
}

}  // namespace zrk::dt
