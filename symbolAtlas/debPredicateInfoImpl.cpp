#include "symbolAtlas/debPredicateInfoImpl.h"

#include <algorithm>

#include "symbolAtlas/debClauseInfo.h"
#include "symbolAtlas/debScopeInfo.h"
#include "symbolAtlas/runTimeErrors.h"

namespace zrk {

using namespace browseCommonTypes;

itemInfo::browseZarnikSection debPredicateInfoImpl::_getPredicateSection(predBits bits,
                                                                         browseCommonTypes::arity arity) {
  if (bits & predicateBits::local) return browseZarnikSection::s_others;
  if (bits & predicateBits::wrapOrInternal)
    return (bits & predicateBits::property) && (bits & predicateBits::readAndWrite) && arity == 1
               ? browseZarnikSection::s_properties
               : browseZarnikSection::s_others;
  if (bits & predicateBits::property) return browseZarnikSection::s_properties;
  return browseZarnikSection::s_predicates;
}

debPredicateInfoImpl::debPredicateInfoImpl(std::u16string name, predBits bits, browseCommonTypes::arity arity,
                                           const browseCommonTypes::cursorRange& range,
                                           const std::shared_ptr<debScopeInfo>& scope)
    : itemInfoImpl(std::move(name), range, scope, _getPredicateSection(bits, arity)),
      arity_fact_(arity),
      attributes_(bits) {}

std::shared_ptr<debPredicateInfo> debPredicateInfoImpl::_new(std::u16string name, predBits bits,
                                                             browseCommonTypes::arity arity,
                                                             const browseCommonTypes::cursorRange& range,
                                                             const std::shared_ptr<debScopeInfo>& scope) {
  return std::make_shared<debPredicateInfoImpl>(std::move(name), bits, arity, range, scope);
}

bool debPredicateInfoImpl::hasReturn() const {
  return std::any_of(argument_db_.begin(), argument_db_.end(),
                     [](const flowArgument& a) { return a.flow == returnFlow; });
}

// The scope's clause of an item is the defining clause: with the
// program-point attribute the support predicate's, else the first clause
// of the name that matches.
std::shared_ptr<itemInfo> debPredicateInfoImpl::_tryGetDefinition_fromOwnScope() const {
  std::shared_ptr<debScopeInfo> scope = scopeInfo();
  if (!scope || scope->_getKind() != scopeKinds::classImplementation) return nullptr;
  return scope->_tryGetClauseMember_byItem(*this);
}

bool debPredicateInfoImpl::isInternal() const {
  if (itemInfoImpl::isInternal() || isWrapConstructor()) return true;
  std::shared_ptr<debScopeInfo> scope = scopeInfo();
  return scope && scope->_isProgramPointSupportPredicateDeclaration(*this) != nullptr;
}

void debPredicateInfoImpl::addSynonymType(const typeExpression& type) {
  if (synonymType_det_)
    runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"synonymType_det", u"zrk::debPredicateInfoImpl");
  synonymType_det_ = type;
}

}  // namespace zrk
