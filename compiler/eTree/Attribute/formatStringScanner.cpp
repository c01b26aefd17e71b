#include "compiler/eTree/Attribute/formatStringScanner.h"

#include "platform/charClass.h"

namespace zrk::compiler::formatStrings {

namespace {

using RK = typeKind;

constexpr std::u16string_view knownLetters = u"cefgsxoduXODUBP";
constexpr uint64_t maxWidth = 2147483647;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// An optional minus sign and one or more digits, within 0 ... maxWidth.
std::optional<uint32_t> widthOf(std::u16string_view text) {
  bool negative = !text.empty() && text.front() == u'-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char16_t c : text) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > maxWidth) return std::nullopt;
  }
  if (negative && value != 0) return std::nullopt;
  return static_cast<uint32_t>(value);
}

}  // namespace

formatDescription _getValidFormatDescr(std::optional<RK> kind, uint32_t addressSizeInBytes) {
  if (!kind) return {};
  switch (*kind) {
    case RK::stringType:
    case RK::symbolType:
    case RK::string8Type: return {u"s", 0};
    case RK::characterType: return {u"c", 0};
    case RK::binaryType: return {u"B", 0};
    case RK::pointerType:
    case RK::handleType: return {u"xX", 2 * addressSizeInBytes};
    case RK::signedIntegralType:
    case RK::unsignedIntegralType: return {u"xoduXODU", 0};
    case RK::floatType: return {u"fge", 0};
    case RK::zarnikArrowType:
    case RK::othersArrowType: return {u"P", 2 * addressSizeInBytes};
    default: return {};
  }
}

std::vector<std::u16string> directives(std::u16string_view text) {
  std::u16string unescaped;
  unescaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] == u'%') {
      ++i;
      continue;
    }
    unescaped.push_back(text[i]);
  }
  std::vector<std::u16string> pieces;
  std::size_t start = unescaped.find(u'%');
  while (start != std::u16string::npos) {
    std::size_t next = unescaped.find(u'%', start + 1);
    pieces.push_back(unescaped.substr(start + 1, next == std::u16string::npos ? std::u16string::npos : next - start - 1));
    start = next;
  }
  return pieces;
}

std::optional<uint32_t> _getOptionalValueLength(std::u16string_view directive, const formatDescription& description) {
  if (description.validLetters.empty() || description.defaultWidth == 0) return std::nullopt;
  if (directive.empty() || !platform::isAlpha(directive.back())) return std::nullopt;
  return widthOf(directive.substr(0, directive.size() - 1));
}

std::optional<finding> checkFormat(std::u16string_view directive, const formatDescription& description,
                                   std::optional<uint32_t> width, std::size_t valueIndex) {
  bool pointSeen = false;
  for (std::size_t i = 0; i < directive.size(); ++i) {
    char16_t c = directive[i];
    if (c == u'.') {
      if (pointSeen || i + 1 >= directive.size() || !isDigit(directive[i + 1])) return std::nullopt;
      pointSeen = true;
      ++i;
    } else if (isDigit(c) || c == u'-') {
      continue;
    } else if (knownLetters.find(c) != std::u16string_view::npos) {
      if (description.validLetters.find(c) == std::u16string_view::npos)
        return finding{findingKind::mismatchFormatType, valueIndex, {}};
      if (width && *width < description.defaultWidth) {
        std::string digits = std::to_string(*width);
        std::u16string text(digits.begin(), digits.end());
        return finding{findingKind::possibleLostOfData, valueIndex, text + c};
      }
      return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::vector<finding> checkAll(std::u16string_view text, std::span<const formatDescription> values, bool unpairedTerm) {
  std::vector<finding> findings;
  std::vector<std::u16string> pieces = directives(text);
  std::size_t checked = 0;
  for (; checked < pieces.size() && checked < values.size(); ++checked) {
    const formatDescription& description = values[checked];
    if (auto found = checkFormat(pieces[checked], description, _getOptionalValueLength(pieces[checked], description),
                                 checked))
      findings.push_back(*found);
  }
  if (pieces.size() != values.size() || unpairedTerm) findings.push_back({findingKind::mismatchNumberOfArguments});
  return findings;
}

}  // namespace zrk::compiler::formatStrings
