#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/typeConstruction.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler {

eTypeNameInfo::eTypeNameInfo(eTreeContext& ctx, const syntax::cursor& c)
    : eBaseInfo(ctx, c), typeSubstitution_(typeSubstitution::null(ctx)) {}

eTypeNameInfo* eTypeNameInfo::_new_info(eTreeContext& ctx, const eTypeNameInfo& other) {
  auto* info = _new(ctx, other.getCursor());
  if (auto* declaration = other._tryGetDeclaration()) info->setDeclaration(declaration);
  info->setTypeSubstitution(other.getTypeSubstitution());
  info->isByValue(other.isByValue());
  return info;
}

eDomainInfo* eTypeNameInfo::domainInfo() const {
  if (!domainInfo_) runTimeErrors::raiseSingleFactHasNoValue(u"domainInfo", u"eTypeNameInfo");
  return domainInfo_;
}

void eTypeNameInfo::setDeclaration(const eMemberDeclaration* member) {
  auto* domain = member->as<eMemberDeclaration::domain>();
  if (!domain) context().internalError(getCursor().where, u"Only domain declarations allowed: %", {eTree::text(member)});
  domainInfo_ = domain->info;
  parameters_ = domain->parameters;
}

const eMemberDeclaration* eTypeNameInfo::_tryGetDeclaration() const {
  if (!domainInfo_) return nullptr;
  return eTree::make<eMemberDeclaration::domain>(context(), domainInfo_, parameters_);
}

const eTypeExpression* eTypeNameInfo::_tryUnfoldSynonymTypeName(List<const eTypeExpression*> arguments) const {
  if (!domainInfo_ || domainInfo_->errorFlag()) return nullptr;
  const eTypeExpression* synonym = domainInfo_->_tryGetSynonymType();
  if (!synonym) return nullptr;
  return eTools::substituteTypeVariables(context(), arguments, parameters_, typeSubstitution_->substitute(synonym));
}

}  // namespace zrk::compiler
