#include "compiler/eTree/DeclInfo/predicateExternalNames.h"

#include <vector>

#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/apiDecoration.h"
#include "compiler/eTree/DeclInfo/predicateNameMangling.h"
#include "compiler/eTree/Texts/flowTexts.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/Texts/typeFormat.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"
#include "foundation/ustring.h"
#include "platform/charClass.h"
#include "runtime/kernel/stringRoutines.h"

namespace zrk::compiler {

namespace predicateExternalNames {

namespace {

using T = eTypeExpression;

// A letter or "_", then letters, digits and "_".
bool isName(std::u16string_view text) {
  if (text.empty() || !(platform::isAlpha(text[0]) || text[0] == u'_')) return false;
  for (char16_t c : text)
    if (!(platform::isAlpha(c) || platform::isDigit(c) || c == u'_')) return false;
  return true;
}

std::u16string cStyleOfOwnName(const ePredicateInfo& predicate) {
  return apiDecoration::_gen_CStyleDecoration(predicate, apiDecoration::_getDecorationSymbolByArguments(predicate));
}

}  // namespace

bool isMangledApiLinkName(std::u16string_view name) {
  return name.starts_with(u"?") || name.find(u'@') != std::u16string_view::npos || name.ends_with(u"A") ||
         name.ends_with(u"W");
}

bool isValidLinkName_apicallFromComponent(const ePredicateInfo& predicate) {
  const eTerm* linkName = predicate._tryGetLinkName();
  return !linkName || ePredicateInfo::isDecoratedNamedTerm(linkName);
}

std::optional<std::u16string> _tryGetPureCMangling(const ePredicateInfo& predicate) {
  const eTypeExpression* type = predicate._tryGetNormalizedType();
  if (!type || eTools::tryGetCallingConvention_arrowType(type) != CallingConvention::cc_c) return std::nullopt;
  return u"_" + std::u16string(predicate.originalName());
}

std::u16string _mangleFlowPattern(const ePredicateInfo& predicate) {
  const eTypeExpression* type = predicate._getMayBeNormalizedType();
  auto* arrow = type->as<T::arrowType>();
  if (!arrow)
    predicate.context().internalError(predicate.getCursor().where, u"Unexpected predicate type: %s",
                                      {eTypeTools::_format(type)});
  return u"$" + eTools::flowPattern2Message(arrow->flows);
}

std::u16string _getScopeKindImageInExternalName(const eScope& scope) {
  if (scope._isClassImplementation()) return u"$c$";
  if (scope.isInterface) return u"$i$";
  if (scope._isClassDeclaration()) return u"$b$";
  return u"$";
}

std::u16string _getScopeUniqNumberPostfix(const ePredicateInfo& predicate) {
  const eScope& scope = predicate.ownScope();
  if (scope.isInterface) return u"_f";
  if (scope._isClassDeclaration()) return u"_c";
  return u"_m";
}

// The placeholder scope's member table is its added members, in adding
// order.
std::u16string _getPredicateUniqueNumberPostfix(const ePredicateInfo& predicate) {
  const ePredicateInfo& original = predicate.originalPredicateInfo();
  uint32_t uniqueNumber = 0;
  for (const eMemberDeclaration* member : original.ownScope().addedMembers) {
    ++uniqueNumber;
    auto* declared = member->as<eMemberDeclaration::predicate>();
    if (declared && declared->info == &original)
      return uniqueNumber > 1 ? _getScopeUniqNumberPostfix(predicate) + fromUtf8(std::to_string(uniqueNumber))
                              : u"";
  }
  return u"";
}

std::u16string _gen_GetExternalName_internal(const ePredicateInfo& predicate) {
  eTreeContext& ctx = predicate.context();
  bool api = predicate.isApiCall();
  if (const eTerm* linkName = predicate._tryGetLinkName()) {
    if (auto text = ePredicateInfo::_tryLinkName2string(linkName)) {
      if (api && !isMangledApiLinkName(*text))
        return apiDecoration::_gen_CStyleDecoration2(predicate, *text,
                                                     apiDecoration::_getDecorationSymbolByArguments(predicate));
      return *text;
    }
    if (ePredicateInfo::isDecoratedNamedTerm(linkName)) {
      Symbol key = linkName->as<eTerm::namedTerm>()->selector->symbol;
      return apiDecoration::_gen_CStyleDecoration(predicate, apiDecoration::_decoratedKindSuffix(predicate, key));
    }
    if (auto* named = linkName->as<eTerm::namedTerm>())
      ctx.messages().errorAndContinue(eTools::getCursor_eTerm(linkName).where,
                                      message(MessageKind::illegalExternalPredicateName,
                                              {std::u16string(named->selector->string),
                                               std::u16string(predicate.originalName())}));
    else
      ctx.internalError(predicate.getCursor().where, u"Wrong link name: %s", {eTools::term2Message(linkName)});
  }
  if (api) return cStyleOfOwnName(predicate);
  if (auto c = _tryGetPureCMangling(predicate)) return *c;
  if (auto mangled = predicateNameMangling::_tryGetCPPMangling(predicate)) return *mangled;
  return predicate.eMemberInfo::_gen_GetExternalName() + u"$predicate" + _mangleFlowPattern(predicate) +
         _getScopeKindImageInExternalName(predicate.ownScope()) + _getPredicateUniqueNumberPostfix(predicate);
}

std::string _externalName2ANSI(const ePredicateInfo& predicate, std::u16string_view name) {
  std::u16string text(name);
  // Each UTF-16 unit takes at most three bytes of the 8-bit form.
  std::vector<char> narrow(3 * text.size() + 1);
  size_t written = ZRK::Kernel::OSConvertUnicodeToANSI(text.c_str(), narrow.data(), narrow.size(),
                                                       ZRK::Kernel::systemCodePage);
  if (written != 0 && text.find(u'\0') == std::u16string::npos) return std::string(narrow.data(), written - 1);
  predicate.context().messages().errorAndContinue(
      predicate.getCursor().where,
      message(MessageKind::illegalExternalPredicateName, {text, std::u16string(predicate.originalName())}));
  return "ILLEGAL_NAME";
}

}  // namespace predicateExternalNames

std::u16string ePredicateInfo::_gen_GetExternalName() const {
  if (!externalName_det_) externalName_det_ = predicateExternalNames::_gen_GetExternalName_internal(*this);
  return *externalName_det_;
}

bool ePredicateInfo::hasExternalName() const {
  return eMemberInfo::hasExternalName() || _tryGetLinkName() || !predicateExternalNames::isName(originalName()) ||
         isResolvedExternally_ || isApiCall() || context().state().isAnyDebugOn();
}

std::string ePredicateInfo::externalName_ANSI() const {
  return predicateExternalNames::_externalName2ANSI(*this, _gen_GetExternalName());
}

std::string ePredicateInfo::externalName_ForLoadingFromDLL() const {
  if (!isApiCall() || !predicateExternalNames::isValidLinkName_apicallFromComponent(*this))
    return externalName_ANSI();
  std::u16string name = _gen_GetExternalName();
  if (name.starts_with(u"_")) name.erase(0, 1);
  if (size_t at = name.find(u'@'); at != std::u16string::npos) name.resize(at);
  return predicateExternalNames::_externalName2ANSI(*this, name);
}

}  // namespace zrk::compiler
