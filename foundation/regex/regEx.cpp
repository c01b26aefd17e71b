#include "foundation/regex/regEx.h"

namespace zrk::regEx {

using regex::boostRegex;

std::optional<std::vector<std::u16string>> match(std::u16string_view pattern, std::u16string_view text,
                                                 bool ignoreCase) {
  auto groups = boostRegex::init(pattern, ignoreCase ? unsigned(regex::ignoreCase) : 0u).matchPos(text);
  if (!groups) return std::nullopt;
  std::vector<std::u16string> texts;
  texts.reserve(groups->size());
  for (const auto& group : *groups) texts.emplace_back(text.substr(group.position, group.length));
  return texts;
}

std::optional<found> search(std::u16string_view pattern, std::u16string_view text, bool ignoreCase,
                            size_t start, size_t end) {
  unsigned options = regex::noPerlEx | regex::noEscapeInLists | (ignoreCase ? regex::ignoreCase : 0u);
  auto groups = boostRegex::init(pattern, options).matchPos(text, start, end);
  if (!groups) return std::nullopt;
  return found{groups->front().position, groups->front().length};
}

std::u16string _replace(std::u16string_view text, std::u16string_view pattern, std::u16string_view format,
                        unsigned options) {
  return boostRegex::replace(pattern, text, options, format);
}

}  // namespace zrk::regEx
