#include "symbolAtlas/browseFileNames.h"

#include <algorithm>

#include "foundation/format.h"

namespace zrk::browseRecord {
namespace {

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The text after the last separator, or after a leading drive "x:".
std::u16string_view lastComponent(std::u16string_view name) {
  size_t separator = name.find_last_of(u"\\/");
  if (separator != std::u16string_view::npos) return name.substr(separator + 1);
  if (name.size() >= 2 && name[1] == u':') return name.substr(2);
  return name;
}

}  // namespace

std::u16string _scopeKind2kindCoded(browseCommonTypes::scopeKind kind) {
  switch (kind) {
    case browseCommonTypes::scopeKinds::interface:
      return u"i";
    case browseCommonTypes::scopeKinds::classDeclaration:
      return u"cl";
    case browseCommonTypes::scopeKinds::classImplementation:
      return u"zar";
    default:
      return u"unknown";
  }
}

std::u16string _mangleScopeFileName(std::u16string_view name, std::u16string_view kindCode,
                                    browseCommonTypes::arity arity) {
  size_t brace = name.find(u'{');
  if (arity > 0 && brace != std::u16string_view::npos)
    return format(std::u16string_view(u"%s_$%d_%s.Scope"), name.substr(0, brace), arity, kindCode);
  return format(std::u16string_view(u"%s_%s.Scope"), name, kindCode);
}

std::u16string _getScopeFileName(std::u16string_view scopeName, browseCommonTypes::arity arity,
                                 browseCommonTypes::scopeKind kind, std::u16string_view directory) {
  std::u16string name(scopeName);
  std::replace(name.begin(), name.end(), u'\\', u'$');
  return joinFileName(directory, _mangleScopeFileName(name, _scopeKind2kindCoded(kind), arity));
}

std::u16string _getScopeInfoFileName(std::u16string_view directory) {
  return joinFileName(directory, u"timeAndFingerPrint.ScopeInfo");
}

std::u16string joinFileName(std::u16string_view directory, std::u16string_view name) {
  std::u16string_view component = lastComponent(name);
  if (directory.empty()) return std::u16string(component);
  std::u16string joined(directory);
  // The component holds no separator: only the directory can hold a "/".
  if (!isSeparator(directory.back())) joined += directory.find(u'/') != std::u16string_view::npos ? u'/' : u'\\';
  joined += component;
  return joined;
}

}  // namespace zrk::browseRecord
