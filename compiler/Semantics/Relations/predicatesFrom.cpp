// Predicates and properties that interfaces take from other interfaces.
// All entries of all new interfaces are looked up before any copy is made
// (a copy recorded here is not yet in any member table), then the copies
// are made in the order recorded, each original once per target, and
// finally the entries that found nothing are reported. The pending lists
// live only for one call.
#include <algorithm>
#include <deque>

#include "compiler/Semantics/Lookup/predicateLookUp.h"
#include "compiler/Semantics/Relations/scopeQualifiers.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Copy/clauseAndMemberCopy.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/scopeExpressions.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler::scopeQualifiers {

namespace {

using predicateLookUp::predicatesResolutionContext;
using P = ePredicateResolutionProperties;
using memberList = std::vector<const eMemberDeclaration*>;

struct pendingCopy {
  eInterfaceDefinition* target;
  const eMemberDeclaration* member;
  typeSubstitution* substitution;
  syntax::cursor at;
};

struct notFound {
  eInterfaceDefinition* source;
  const ePredicateResolution* entry;
};

struct predicatesFromPass {
  eTreeContext& ctx;
  std::deque<pendingCopy> predicatesFrom_nd;
  std::vector<notFound> noPredicateFrom_ResolveError_nd;
  std::vector<std::pair<eInterfaceDefinition*, ePredicateInfo*>> alreadyAddedPredFrom_nd;
};

struct sectionAttributes {
  const eScopeExpr* source;
  List<const ePredicateResolution*> entries;
  predicatesResolutionContext context;
};

sectionAttributes getAttributes_ePredicatesOrPropertiesFrom(const ePredicatesOrPropertiesFrom* section) {
  if (auto* properties = section->as<ePredicatesOrPropertiesFrom::propertiesFrom>())
    return {properties->interface, properties->names, predicatesResolutionContext::prc_PropertiesFrom};
  auto* predicates = section->as<ePredicatesOrPropertiesFrom::predicatesFrom>();
  return {predicates->interface, predicates->names, predicatesResolutionContext::prc_PredicatesFrom};
}

// c232 and the section goes when the interface already supports its
// source (same name, number of type arguments and namespace).
void check_PredicatesFromAlreadySupported(eTreeContext& ctx, eInterfaceDefinition& interface) {
  const std::vector<eScopeSupport*> supported = predicateLookUp::_getSupportedScopeAll_nd(interface);
  for (const ePredicatesOrPropertiesFrom* section : std::vector(interface.getPredicatesOrPropertiesFrom_nd())) {
    const eScopeExpr* source = getAttributes_ePredicatesOrPropertiesFrom(section).source;
    const bool already = std::any_of(supported.begin(), supported.end(), [&](eScopeSupport* scope) {
      return !scope->errorFlag() && eTools::isEqual_byNameAndArity_eScopeExpr_eScope(source, *scope);
    });
    if (!already) continue;
    ctx.messages().errorAndContinue(source->info->getCursor().where,
                                    message(MessageKind::interfaceIsFullySupported, {eTools::scopeExpr2Message(source)}));
    interface.deletePredicatesOrPropertiesFrom(section);
  }
}

memberList _filterPropertiesOnly_IfNeed(predicatesResolutionContext context, memberList members) {
  if (context != predicatesResolutionContext::prc_PropertiesFrom) return members;
  std::erase_if(members, [](const eMemberDeclaration* member) { return !member->as<eMemberDeclaration::property>(); });
  return members;
}

memberList lookUpEntry(eInterfaceDefinition& source, const ePredicateResolution* entry,
                       predicatesResolutionContext context) {
  return _filterPropertiesOnly_IfNeed(
      context, predicateLookUp::_getPredicatesOrPropertiesForPredicateResolution_Interface(source, entry, context));
}

// An unstated arity (-1) takes the other one; two stated ones must agree.
std::optional<int32_t> _tryGetCommonArity(int32_t a, int32_t b) {
  if (a == -1) return b;
  if (b == -1 || a == b) return a;
  return std::nullopt;
}

const ePredicateResolutionProperties* _tryGetCommonPredicateResolutionProperties(eTreeContext& ctx,
                                                                                 const ePredicateResolutionProperties* a,
                                                                                 const ePredicateResolutionProperties* b) {
  auto* p = a->as<P::predicateResolutionProperties>();
  auto* q = b->as<P::predicateResolutionProperties>();
  if (!p) return q ? eTree::make<P::predicateResolutionProperties>(ctx, q->predicateOrFunction, q->arity, q->ellipsis)
                   : b;
  if (!q) return eTree::make<P::predicateResolutionProperties>(ctx, p->predicateOrFunction, p->arity, p->ellipsis);
  if (p->predicateOrFunction != q->predicateOrFunction || p->ellipsis != q->ellipsis) return nullptr;
  std::optional<int32_t> arity = _tryGetCommonArity(p->arity, q->arity);
  if (!arity) return nullptr;
  return eTree::make<P::predicateResolutionProperties>(ctx, p->predicateOrFunction, *arity, p->ellipsis);
}

// The same name; the second's information object and text, the common
// properties.
const ePredicateResolution* _tryGetCommonPredicateResolution(eTreeContext& ctx, const ePredicateResolution* a,
                                                             const ePredicateResolution* b) {
  if (a->symbol != b->symbol) return nullptr;
  const ePredicateResolutionProperties* common = _tryGetCommonPredicateResolutionProperties(ctx, a->properties,
                                                                                           b->properties);
  return common ? eTree::make<ePredicateResolution>(ctx, b->info, a->symbol, b->string, common) : nullptr;
}

// What the entry finds one level down, through the source's own sections
// (whose copies are not in the source yet); their sources' sections are
// not searched.
std::vector<memberList> _getRecursivePredicatesFrom_nd(eTreeContext& ctx, eInterfaceDefinition& source,
                                                       const ePredicateResolution* entry) {
  std::vector<memberList> found;
  for (const ePredicatesOrPropertiesFrom* section : source.getPredicatesOrPropertiesFrom_nd()) {
    const sectionAttributes inner = getAttributes_ePredicatesOrPropertiesFrom(section);
    for (const ePredicateResolution* innerEntry : inner.entries) {
      const ePredicateResolution* common = _tryGetCommonPredicateResolution(ctx, entry, innerEntry);
      eInterfaceDefinition* innerSource = common ? eTools::tryScopeExpr2Interface(inner.source) : nullptr;
      if (!innerSource) continue;
      memberList members = lookUpEntry(*innerSource, common, inner.context);
      if (!members.empty()) found.push_back(std::move(members));
    }
  }
  return found;
}

void copyPredicatesFrom_ePredicateList(predicatesFromPass& pass, eInterfaceDefinition& target, const memberList& members,
                                       typeSubstitution& substitution, const syntax::cursor& at) {
  for (const eMemberDeclaration* member : members) pass.predicatesFrom_nd.push_back({&target, member, &substitution, at});
}

void copyPredicatesFrom_ePredicateResolution(predicatesFromPass& pass, predicatesResolutionContext context,
                                             eInterfaceDefinition& target, eInterfaceDefinition& source,
                                             typeSubstitution& substitution, const ePredicateResolution* entry) {
  const syntax::cursor at = eTools::getCursor_ePredicateResolution(entry);
  memberList direct = lookUpEntry(source, entry, context);
  if (direct.empty())
    pass.noPredicateFrom_ResolveError_nd.push_back({&source, entry});
  else
    copyPredicatesFrom_ePredicateList(pass, target, direct, substitution, at);
  for (const memberList& members : _getRecursivePredicatesFrom_nd(pass.ctx, source, entry)) {
    std::erase_if(pass.noPredicateFrom_ResolveError_nd,
                  [&](const notFound& record) { return record.source == &source && record.entry == entry; });
    copyPredicatesFrom_ePredicateList(pass, target, members, substitution, at);
  }
}

// Sections whose source is unknown, not an interface or erroneous are
// passed over without a message (their linking has reported).
void copyPredicatesFrom_eInterfaceDefinition(predicatesFromPass& pass, eInterfaceDefinition& target) {
  for (const ePredicatesOrPropertiesFrom* section : target.getPredicatesOrPropertiesFrom_nd()) {
    const sectionAttributes attributes = getAttributes_ePredicatesOrPropertiesFrom(section);
    eInterfaceDefinition* source = eTools::tryScopeExpr2Interface(attributes.source);
    if (!source || source->errorFlag()) continue;
    typeSubstitution& substitution = *source->getTypeSubstitution(attributes.source->arguments);
    for (const ePredicateResolution* entry : attributes.entries)
      copyPredicatesFrom_ePredicateResolution(pass, attributes.context, target, *source, substitution, entry);
  }
}

// A member that is itself a copy counts as the member it was copied from.
ePredicateInfo* _getOriginalPredicateInfo(eTreeContext& ctx, const eMemberDeclaration* member) {
  ePredicateInfo* info = eTools::getPredicateOrPropertyPredicateInfo(ctx, member);
  ePredicateInfo* original = info->_tryGetPredicatesFromOriginalInfo();
  return original ? original : info;
}

void addPredicateOrPropertyFromToInterface(predicatesFromPass& pass, const pendingCopy& copy) {
  ePredicateInfo* original = _getOriginalPredicateInfo(pass.ctx, copy.member);
  const auto added = std::make_pair(copy.target, original);
  if (std::find(pass.alreadyAddedPredFrom_nd.begin(), pass.alreadyAddedPredFrom_nd.end(), added) !=
      pass.alreadyAddedPredFrom_nd.end())
    return;
  pass.alreadyAddedPredFrom_nd.push_back(added);
  const eMemberDeclaration* member = eTools::copyMember_withCursor(pass.ctx, copy.member, copy.at);
  ePredicateInfo* info = eTools::getPredicateOrPropertyPredicateInfo(pass.ctx, member);
  info->type(copy.substitution->substitute(info->type()));
  info->setPredicatesFromOriginalInfo(*original);
  info->ownScope(*copy.target);
  copy.target->addMember_withCheck(member);
}

}  // namespace

void reportNoPredicateForResolveError(eTreeContext& ctx, eScopeSupport& scope, const ePredicateResolution* entry) {
  ctx.messages().errorAndContinue(
      eTools::getCursor_ePredicateResolution(entry).where,
      message(MessageKind::noPredicateOrPropertyForResolveOrPredicatesFrom,
              {eTools::predicateResolution2Message(entry), scope.message()}));
}

void copyPredicatesFrom_eCompilationUnit(eTreeContext& ctx, unit::eCompilationUnit& unit) {
  predicatesFromPass pass{ctx, {}, {}, {}};
  for (eInterfaceDefinition* interface : unit._getInterfaceDefinitionNew_nd()) {
    check_PredicatesFromAlreadySupported(ctx, *interface);
    copyPredicatesFrom_eInterfaceDefinition(pass, *interface);
  }
  while (!pass.predicatesFrom_nd.empty()) {
    const pendingCopy copy = pass.predicatesFrom_nd.front();
    pass.predicatesFrom_nd.pop_front();
    addPredicateOrPropertyFromToInterface(pass, copy);
  }
  for (const notFound& record : pass.noPredicateFrom_ResolveError_nd)
    reportNoPredicateForResolveError(ctx, *record.source, record.entry);
}

}  // namespace zrk::compiler::scopeQualifiers
