#include "compiler/eTree/Texts/callingConventions.h"

#include <array>

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "platform/charClass.h"

namespace zrk::compiler::eTools {

namespace {

struct conventionRow {
  std::u16string_view name;
  CallingConvention convention;
  bool isAPI;
};
// The keywords the source accepts, in the order they are tried.
constexpr std::array<conventionRow, 5> knownCallingConventions{{
    {u"zarnik", CallingConvention::cc_zarnik, false},
    {u"c", CallingConvention::cc_c, false},
    {u"stdcall", CallingConvention::cc_stdcall, false},
    {u"apicall", CallingConvention::cc_stdcall, true},
    {u"thiscall", CallingConvention::cc_thiscall, false},
}};

const std::u16string_view rootName = u"\\";

}  // namespace

std::optional<knownCallingConvention> tryString2knownCallingConvention(std::u16string_view name) {
  for (const conventionRow& row : knownCallingConventions)
    if (row.name == name) return knownCallingConvention{row.convention, row.isAPI};
  return std::nullopt;
}

std::u16string_view callingConvention2string(CallingConvention convention, bool isAPI) {
  switch (convention) {
    case CallingConvention::cc_zarnik:
      return u"zarnik";
    case CallingConvention::cc_c:
      return u"c";
    case CallingConvention::cc_stdcall:
      return isAPI ? u"apicall" : u"stdcall";
    case CallingConvention::cc_fastcall:
      return u"fastcall";
    case CallingConvention::cc_inline:
      return u"INNER";
    case CallingConvention::cc_thiscall:
      return u"thiscall";
  }
  __builtin_unreachable();
}

std::u16string namespace2DeclarationName(List<const eNamespaceName*> path) {
  std::u16string text;
  if (startsFromRootNamespaceName(path)) {
    text.push_back(u'\\');
    path = path.tail();
  }
  for (const eNamespaceName* name : path) {
    text.append(name->symbol.text());
    text.push_back(u'\\');
  }
  return text;
}

Symbol scope2DeclarationName(const eScopeSupport& scope) {
  std::u16string path = namespace2DeclarationName(scope.eNamespace());
  if (path.empty()) return scope.name();
  return intern(path.append(scope.name().text()));
}

const eNamespaceName* mk_RootNamespaceName(eTreeContext& ctx, const syntax::cursor& c) {
  return eTree::make<eNamespaceName>(ctx, c, intern(rootName), rootName);
}

bool startsFromRootNamespaceName(List<const eNamespaceName*> path) {
  return !path.empty() && path.front()->symbol == intern(rootName);
}

std::u16string_view deParameterizeName(std::u16string_view name) { return name.substr(0, name.find(u'{')); }

bool isUndescoredName(std::u16string_view name) { return name.starts_with(u'_'); }

bool isInternalMemberName(std::u16string_view name) {
  return name.find(u'@') != std::u16string_view::npos || isUndescoredName(name);
}

bool isGenericTypeLibraryTerm(const eTerm* term) {
  auto* named = term->as<eTerm::namedTerm>();
  if (!named) return false;
  std::u16string_view name = named->selector->string;
  return name.size() >= 2 && name[0] == u'@' && platform::isUpper(name[1]) && platform::isAlpha(name[1]);
}

}  // namespace zrk::compiler::eTools
