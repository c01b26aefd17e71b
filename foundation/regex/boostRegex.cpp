#include "foundation/regex/boostRegex.h"

#include "foundation/ustring.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace zrk::regex {

namespace {

using expressionType = boost::basic_regex<char16_t, unitTraits>;

boost::regex_constants::syntax_option_type syntaxOf(unsigned options) {
  boost::regex_constants::syntax_option_type flags = boost::regex_constants::normal;
  if (options & ignoreCase) flags |= boost::regex_constants::icase;
  if (options & noPerlEx) flags |= boost::regbase::no_perl_ex;
  if (options & noEscapeInLists) flags |= boost::regex_constants::no_escape_in_lists;
  return flags;
}

// Runs one call into the library, turning its errors (std::runtime_error:
// refused patterns, the complexity and stack bounds) into
// regExp_exception. Memory exhaustion stays std::bad_alloc.
template <class Call>
auto guarded(Call&& call) -> decltype(call()) {
  try {
    return call();
  } catch (const std::runtime_error& error) {
    throw regExpException(fromUtf8Lossy(error.what()));
  }
}

}  // namespace

Exception regExpException(std::u16string_view libraryMessage, std::source_location where) {
  return std::move(Exception(u"regEx::regExp_exception", u"Exception in Regular Expression Library", where)
                       .with(extraName::arguments, libraryMessage));
}

boostRegex::boostRegex(expressionType expression) : expression_(std::move(expression)) {}

boostRegex boostRegex::init(std::u16string_view pattern, unsigned options) {
  return guarded([&] {
    return boostRegex(expressionType(pattern.data(), pattern.data() + pattern.size(), syntaxOf(options)));
  });
}

std::optional<std::vector<matchSpan>> boostRegex::matchPos(std::u16string_view text, size_t start,
                                                           size_t end) const {
  matchResults results;
  if (!matchPos(text, results, start, end)) return std::nullopt;
  return std::move(results.groups_);
}

bool boostRegex::matchPos(std::u16string_view text, matchResults& results, size_t start, size_t end) const {
  results.groups_.clear();
  end = std::min(end, text.size());
  if (start > end) return false;
  const char16_t* base = text.data();
  auto flags = start > 0 ? boost::match_prev_avail : boost::match_default;
  bool matched =
      guarded([&] { return boost::regex_search(base + start, base + end, results.found_, expression_, flags); });
  if (!matched) return false;
  for (const auto& group : results.found_) {
    if (group.matched)
      results.groups_.push_back(
          {static_cast<size_t>(group.first - base), static_cast<size_t>(group.length()), true});
    else
      results.groups_.push_back({});
  }
  return true;
}

std::u16string boostRegex::search_and_replace(std::u16string_view text, std::u16string_view format) const {
  std::u16string result;
  search_and_replace(text, format, result);
  return result;
}

void boostRegex::search_and_replace(std::u16string_view text, std::u16string_view format,
                                    std::u16string& result) const {
  // The text between matches is appended in blocks, not unit by unit
  // through an inserter: in the win64 build each unit would otherwise be
  // a call into the C++ runtime's DLL.
  result.clear();
  result.reserve(text.size());
  const std::u16string formatText(format);
  const char16_t* begin = text.data();
  const char16_t* end = begin + text.size();
  guarded([&] {
    const char16_t* rest = begin;
    boost::regex_iterator<const char16_t*, char16_t, unitTraits> match(begin, end, expression_), last;
    for (; match != last; ++match) {
      result.append(match->prefix().first, match->prefix().second);
      match->format(std::back_inserter(result), formatText, boost::format_default, expression_);
      rest = (*match)[0].second;
    }
    result.append(rest, end);
    return 0;
  });
}

std::u16string boostRegex::replace(std::u16string_view pattern, std::u16string_view text, unsigned options,
                                   std::u16string_view format) {
  return init(pattern, options).search_and_replace(text, format);
}

}  // namespace zrk::regex
