#include "compiler/eTree/DeclInfo/eConstantInfo.h"

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler {

eConstantInfo::eConstantInfo(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                             std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                             const eTerm* valueTerm, List<attribute*> attributes)
    : eMemberInfo(ctx, c, 0, name, originalName, ownScope, type, eMemberKind::classMember, attributes),
      valueTerm_(valueTerm),
      isTypeDefinedExplicitly_(!eTools::isDefaultConstantType(type)) {}

eDomainInfo* eConstantInfo::_isFactDbRepresentation() const {
  auto* typeTerm = valueTerm_->as<eTerm::typeExpressionTerm>();
  if (!typeTerm) return nullptr;
  auto* name = typeTerm->type->as<eTypeExpression::typeName>();
  if (!name || !name->name->info->isDeclared() || !name->name->info->parameters().empty()) return nullptr;
  eDomainInfo* domain = name->name->info->domainInfo();
  return domain->isFactDB() ? domain : nullptr;
}

void eConstantInfo::setValue(termValue value) {
  if (value_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"value_db", u"eConstantInfo");
  value_ = value;
}

void eReservedTermInfo::setSpeciallyHandledPredicates(basicTypes::specialPredicates operation) {
  if (special_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"speciallyHandledPredicates_db", u"eReservedTermInfo");
  special_ = operation;
}

}  // namespace zrk::compiler
