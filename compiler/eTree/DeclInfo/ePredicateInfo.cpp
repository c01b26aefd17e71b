#include "compiler/eTree/DeclInfo/ePredicateInfo.h"

#include <algorithm>
#include <vector>

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/markAsUsed.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler {

namespace {

// The run-time routines whose calls become built-in operations, in
// look-up order.
struct specialLinkName {
  std::u16string_view linkName;
  basicTypes::specialPredicates operation;
};
constexpr specialLinkName specialLinkNames[] = {
    {u"?bitAnd@RunTime@ZRK@@YAIII@Z", basicTypes::specialPredicates::bitAndPredicate},
    {u"?bitOr@RunTime@ZRK@@YAIII@Z", basicTypes::specialPredicates::bitOrPredicate},
    {u"?bitXor@RunTime@ZRK@@YAIII@Z", basicTypes::specialPredicates::bitXorPredicate},
    {u"?bitNot@RunTime@ZRK@@YAII@Z", basicTypes::specialPredicates::bitNotPredicate},
};

bool isLowerNew(std::u16string_view name) {
  if (name.size() != 3) return false;
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  return lower(name[0]) == u'n' && lower(name[1]) == u'e' && lower(name[2]) == u'w';
}

// A new term for a link name: a string literal or a name, with new
// information objects.
const eTerm* copyLinkName(eTreeContext& ctx, const eTerm* term) {
  if (auto* constant = term->as<eTerm::constant>())
    return eTree::make<eTerm::constant>(ctx, eTermInfo::_new_info(ctx, *constant->info), constant->literal);
  if (auto* named = term->as<eTerm::namedTerm>()) {
    const eSelector* selector = named->selector;
    auto* selectorInfo = eNamedTermInfo::_new(ctx, selector->info->getCursor());
    return eTree::make<eTerm::namedTerm>(ctx, eTermInfo::_new_info(ctx, *named->info), named->scope,
                                         eTree::make<eSelector>(ctx, selectorInfo, selector->symbol, selector->string));
  }
  ctx.internalError(eTools::getCursor_eTerm(term).where, u"Link name expected");
}

}  // namespace

ePredicateInfo::ePredicateInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                               std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                               eMemberKind memberKind, List<attribute*> attributes)
    : eMemberInfo(ctx, c, arity, name, originalName, ownScope, type, memberKind, attributes),
      weakModeWarnings_(type->as<eTypeExpression::arrowType>() != nullptr),
      originalPredicateInfo_(this) {}

ePredicateInfo::ePredicateInfo(eTreeContext& ctx, const ePredicateInfo& source, const syntax::cursor& c)
    : eMemberInfo(ctx, source, c),
      typeVariables_(source.typeVariables()),
      constructorMode_(source.constructorModeOf()),
      nativeConstructorOpt_(source.nativeConstructorOpt()),
      isAnonymous_(source.isAnonymous()),
      implementationOfProperty_(source.implementationOfPropertyOpt()),
      isClonedViaAnyFlow_(source.isClonedViaAnyFlow()),
      isStackCheckOnCallRequired_(source.isStackCheckOnCallRequired()),
      fromComponentName_(source.fromComponentNameOpt()),
      special_(source.speciallyHandledPredicateOpt()),
      weakModeWarnings_(source.weakModeWarnings()),
      originalPredicateInfo_(&source.originalPredicateInfo()),
      ppSupportPredicate_(source.ppSupportPredicateOpt()),
      supportedPredicate_(source.isImplicitProgramPointSupportPredicate()),
      operatorInImplementation_(source.operatorInImplementationPredicate_opt()),
      isObjectPredicateConverted_(source.isObjectPredicateConverted2classPredicate()) {
  if (const eTerm* linkName = source._tryGetLinkName()) linkName_ = copyLinkName(ctx, linkName);
}

ePredicateInfo* ePredicateInfo::_new_constructor(eTreeContext& ctx, const syntax::cursor& c, int32_t arity,
                                                 Symbol name, std::u16string_view originalName, eScope& ownScope,
                                                 const eTypeExpression* type, List<attribute*> attributes) {
  auto* info = _new(ctx, c, arity, name, originalName, ownScope, type, eMemberKind::objectMember, attributes);
  info->constructorMode_ = constructorMode{arity == 0 && isLowerNew(originalName) && ownScope.isClass(), nullptr};
  return info;
}

ePredicateInfo* ePredicateInfo::_new_anonymous(eTreeContext& ctx, const syntax::cursor& c, int32_t arity,
                                               std::u16string_view name, eScope& ownScope,
                                               const eTypeExpression* type) {
  auto* info = _new(ctx, c, arity, intern(name), name, ownScope, type, eMemberKind::classMember);
  info->isAnonymous_ = true;
  info->browse_isOverloadedOrInternalName(true);
  return info;
}

ePredicateInfo* ePredicateInfo::_new_withOriginalInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity,
                                                      Symbol name, std::u16string_view originalName,
                                                      eScope& ownScope, const eTypeExpression* type,
                                                      ePredicateInfo& original) {
  auto* info = _new(ctx, c, arity, name, originalName, ownScope, type, original.memberKind());
  info->originalPredicateInfo_ = &original;
  return info;
}

ePredicateInfo* ePredicateInfo::_new_specialPredicate(eTreeContext& ctx, const syntax::cursor& c, int32_t arity,
                                                      Symbol name, std::u16string_view originalName,
                                                      eScope& ownScope, const eTypeExpression* type,
                                                      basicTypes::specialPredicates special) {
  auto* info = _new(ctx, c, arity, name, originalName, ownScope, type, eMemberKind::classMember);
  info->special_ = special;
  return info;
}

void ePredicateInfo::finish_compile1Source() {
  eMemberInfo::finish_compile1Source();
  if (originalPredicateInfo_ != this) originalPredicateInfo_->finish_compile1Source();
}

void ePredicateInfo::setLinkName(const eTerm* term) {
  if (term->as<eTerm::noTerm>()) return;
  if (linkName_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"linkName_det", u"ePredicateInfo");
  linkName_ = term;
}

std::optional<std::u16string> ePredicateInfo::_tryLinkName2string(const eTerm* term) {
  std::vector<const eConstantInfo*> followed;
  for (;;) {
    if (auto* constant = term->as<eTerm::constant>()) {
      if (auto* text = constant->literal->as<eLiteral::string>()) return std::u16string(text->value);
      return std::nullopt;
    }
    auto* named = term->as<eTerm::namedTerm>();
    if (!named) return std::nullopt;
    const eMemberDeclaration* member = named->selector->info->_tryGetMemberDeclaration();
    auto* constantMember = member ? member->as<eMemberDeclaration::constant>() : nullptr;
    if (!constantMember) return std::nullopt;
    const eConstantInfo* info = constantMember->info;
    if (std::find(followed.begin(), followed.end(), info) != followed.end()) return std::nullopt;
    followed.push_back(info);
    term = info->_getValueTerm();
  }
}

bool ePredicateInfo::isDecoratedNamedTerm(const eTerm* term) {
  auto* named = term->as<eTerm::namedTerm>();
  if (!named || !named->scope->as<eScopeExprOpt::noScope>()) return false;
  std::u16string_view key = named->selector->symbol.text();
  return key == u"decorated" || key == u"decorateda" || key == u"decoratedw";
}

bool ePredicateInfo::isApiCall() const {
  auto* arrow = _getMayBeNormalizedType()->as<eTypeExpression::arrowType>();
  if (!arrow || !arrow->info->isAPI()) return false;
  auto convention = arrow->info->_tryGetCallingConvention();
  return convention && *convention == CallingConvention::cc_stdcall;
}

void ePredicateInfo::setUsed(isUsedState state) {
  eMemberInfo::setUsed(state);
  if (state != isUsedState::usedState || !linkName_) return;
  if (auto* named = linkName_->as<eTerm::namedTerm>()) eTools::markAsUsed_eNamedTermInfo(*named->selector->info);
}

void ePredicateInfo::checkLinkName() {
  if (!linkName_ || isDecoratedNamedTerm(linkName_)) return;
  auto text = _tryLinkName2string(linkName_);
  if (!text) return;
  for (const specialLinkName& row : specialLinkNames)
    if (row.linkName == *text) {
      special_ = row.operation;
      return;
    }
}

ePredicateInfo* ePredicateInfo::_mk_LocalCopyForInterfacePredicate(eScope& owner) {
  auto* copy = _new_withOriginalInfo(context(), getCursor(), arity(), name(), originalName(), owner, type(),
                                     originalPredicateInfo());
  copy->isLocal(false);
  if (linkName_) copy->linkName_ = linkName_;
  if (implementationOfProperty_) copy->implementationOfProperty_ = implementationOfProperty_;
  return copy;
}

void ePredicateInfo::update_LocalInfoForInterfacePredicate(ePredicateInfo& localCopy) const {
  if (!localCopy._tryGetNormalizedType() && _tryGetNormalizedType()) localCopy.setNormalizedType(_tryGetNormalizedType());
  if (implementationOfProperty_) localCopy.implementationOfProperty_ = implementationOfProperty_;
}

void ePredicateInfo::setPredicatesFromOriginalInfo(ePredicateInfo& original) {
  if (predicatesFromOriginal_)
    runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"predicatesFromOriginalInfo_db", u"ePredicateInfo");
  predicatesFromOriginal_ = &original;
}

CallingConvention ePredicateInfo::actualCallingConvention() const {
  auto* arrow = _getMayBeNormalizedType()->as<eTypeExpression::arrowType>();
  if (!arrow) context().internalError(getCursor().where, u"Match failed: %", {u"arrowType(AT_info, _, _, _, _)"});
  return arrow->info->actualCallingConvention();
}

}  // namespace zrk::compiler
