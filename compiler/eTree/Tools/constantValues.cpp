#include "compiler/eTree/Tools/constantValues.h"

#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/Tools/termQueries.h"

namespace zrk::compiler::eTools {

const eTerm* getActualConstantValue(eConstantInfo& constant) {
  constant.setUsed(eMemberInfo::isUsedState::usedState);
  return getDereferencedTerm(constant._getValueTerm());
}

const eTypeExpression* getActualConstantType(eTreeContext& ctx, eConstantInfo& constant) {
  if (auto* normalized = constant._tryGetNormalizedType()) return normalized;
  if (!constant.type()->as<eTypeExpression::noTypeExpression>()) return constant.type();
  return getType(ctx, getActualConstantValue(constant));
}

const eLiteral* tryGetConstantValue_eTerm(const eTerm* term) {
  for (;;) {
    eConstantInfo* constant = nullptr;
    if (auto* literal = term->as<eTerm::constant>()) return literal->literal;
    if (auto* named = term->as<eTerm::namedTerm>()) {
      auto* member = named->selector->info->_tryGetMemberDeclaration();
      auto* declared = member ? member->as<eMemberDeclaration::constant>() : nullptr;
      if (!declared) return nullptr;
      constant = declared->info;
    } else if (auto* application = term->as<eTerm::termApplication>()) {
      constant = application->info->constantSubstitutionOpt();
      if (!constant) return nullptr;
      auto operation = tryGetSpeciallyHandledPredicates_eTerm(application->function);
      if (!operation || !basicTypes::isArithmeticOperation(*operation)) return nullptr;
    } else {
      return nullptr;
    }
    term = getActualConstantValue(*constant);
  }
}

bool isZero_eLiteral(const eLiteral* literal) {
  if (auto* integral = literal->as<eLiteral::integral>()) return integral->value.value == 0;
  if (auto* real = literal->as<eLiteral::float_>()) return real->value == 0.0;
  return false;
}

bool isZero_eTerm(const eTerm* term) {
  auto* literal = tryGetConstantValue_eTerm(term);
  return literal && isZero_eLiteral(literal);
}

bool _isUncheckedConvertedValue(const eFormulaInfo& info) {
  auto converted = info.convertedValueInfoOpt();
  return converted && converted->kind == conversionKind::ck_Unchecked;
}

bool isConstantData_eTerm(const eTerm* term) {
  switch (term->kind) {
    case eTerm::Kind::constant:
    case eTerm::Kind::typeExpressionTerm:
      return true;
    case eTerm::Kind::namedTerm:
      return term->as<eTerm::namedTerm>()->selector->info->_tryGetMemberDeclaration() != nullptr;
    case eTerm::Kind::termApplication: {
      auto* application = term->as<eTerm::termApplication>();
      if (!isConstantData_eTerm(application->function)) return false;
      for (const eTerm* argument : application->arguments)
        if (!isConstantData_eTerm(argument)) return false;
      return true;
    }
    case eTerm::Kind::box:
      return isConstantData_eTerm(term->as<eTerm::box>()->value);
    case eTerm::Kind::conversionOperation:
      return isConstantData_eTerm(term->as<eTerm::conversionOperation>()->term);
    default:
      return false;
  }
}

}  // namespace zrk::compiler::eTools
