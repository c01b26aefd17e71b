#include "compiler/eTree/Calculate/calculate.h"

#include <vector>

#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/eTreeInfo.h"

namespace zrk::compiler {
namespace {

// Keeps the report switch off for the life of the scope and puts back the
// setting it found on every way out, an exception included: a switch left
// off would silence every later file of the run.
class silentScope {
 public:
  explicit silentScope(specialPredicates& special) : special_(special), saved_(special._calc_SetErrorReportMode(false)) {}
  silentScope(const silentScope&) = delete;
  silentScope& operator=(const silentScope&) = delete;
  ~silentScope() { special_._calc_SetErrorReportMode(saved_); }

 private:
  specialPredicates& special_;
  bool saved_;
};

const eMemberDeclaration* memberOf(const declSubst* candidate) { return candidate->member; }

// An argument value that can stand as an argument term: a computed value,
// or an overloaded name (unresolved, with several candidates) that is
// resolved later.
const eTerm* _tryTermValue2Term(const termValue& value) {
  if (value.isValue()) return value.term();
  if (!value.is(termValue::Kind::noCalculate)) return nullptr;
  auto* name = value.term()->as<eTerm::namedTerm>();
  if (name && !name->selector->info->_tryGetMemberDeclaration() &&
      name->selector->info->_getMemberDeclarationList().size() > 1)
    return value.term();
  return nullptr;
}

}  // namespace

const eMemberDeclaration* _tryGetMemberIfNamedTerm(const eTerm* term) {
  auto* name = term->as<eTerm::namedTerm>();
  if (!name) return nullptr;
  eNamedTermInfo* info = name->selector->info;
  if (const eMemberDeclaration* member = info->_tryGetMemberDeclaration()) return member;
  List<const declSubst*> candidates = info->declSubstList();
  if (candidates.empty()) return nullptr;
  const eMemberDeclaration* first = memberOf(candidates.front());
  if (candidates.tail().empty()) return first;
  if (auto* predicate = first->as<eMemberDeclaration::predicate>())
    return predicate->info->speciallyHandledPredicateOpt() ? first : nullptr;
  for (const declSubst* candidate : candidates)
    if (!memberOf(candidate)->as<eMemberDeclaration::functor>()) return nullptr;
  return first;
}

termValue calculate::_calculateTerm(const eTerm* term) { return _calculateTerm_internal(term, calcMode::cm_CommonCase); }

termValue calculate::_calculateConstantValue(const eTerm* term) {
  return _calculateTerm_internal(term, calcMode::cm_Constant);
}

termValue calculate::_calculateTerm_Silent(const eTerm* term) {
  silentScope silent(special_);
  return _calculateTerm_internal(term, calcMode::cm_CommonCase);
}

termValue calculate::_calculateTerm_withReport(const eTerm* term) {
  termValue result = _calculateTerm_internal(term, calcMode::cm_CommonCase);
  if (result.is(termValue::Kind::noCalculate)) special_.calc_ErrorNotConstantExpression(result.term());
  return result;
}

termValue calculate::_calculateTerm_internal(const eTerm* term, calcMode mode) {
  switch (term->kind) {
    case eTerm::Kind::constant:
    case eTerm::Kind::typeExpressionTerm:
      return termValue::value(term);
    case eTerm::Kind::namedTerm:
      return _calculateNamedTerm(term);
    case eTerm::Kind::termApplication:
      return _calculateTermApplication(term->as<eTerm::termApplication>(), mode);
    case eTerm::Kind::conversionOperation:
      return _calculateConversion(term->as<eTerm::conversionOperation>(), mode);
    case eTerm::Kind::unify: {
      auto* unify = term->as<eTerm::unify>();
      termValue left = _calculateTerm_internal(unify->left, mode);
      termValue right = _calculateTerm_internal(unify->right, mode);
      return special_._calc_Unify(term, left, right);
    }
    case eTerm::Kind::termReference:
      return _calculateTermReference(*term->as<eTerm::termReference>()->info);
    default:
      // Variables, formulas and every other term have no value.
      return termValue::noCalculate(term);
  }
}

termValue calculate::_calculateNamedTerm(const eTerm* term) {
  const eMemberDeclaration* member = _tryGetMemberIfNamedTerm(term);
  if (!member) return termValue::noCalculate(term);
  if (auto value = _tryGetConstantValue(member)) return *value;
  if (member->as<eMemberDeclaration::predicate>()) return termValue::value(term);
  special_.calc_ErrorNotConstantExpression(term);
  return termValue::fatalError(term);
}

std::optional<termValue> calculate::_tryGetConstantValue(const eMemberDeclaration* member) {
  auto* constant = member->as<eMemberDeclaration::constant>();
  if (!constant) return std::nullopt;
  constant->info->setUsed(eMemberInfo::isUsedState::usedState);
  if (!constant->info->_tryGetValue()) constants_.constantSemantic(*this, *constant->info);
  if (const termValue* value = constant->info->_tryGetValue()) return *value;
  return std::nullopt;
}

termValue calculate::_calculateTermApplication(const eTerm::termApplication* application, calcMode mode) {
  const eMemberDeclaration* member = _tryGetMemberIfNamedTerm(application->function);
  if (!member) return termValue::noCalculate(application->function);
  if (auto* predicate = member->as<eMemberDeclaration::predicate>()) {
    if (auto special = predicate->info->speciallyHandledPredicateOpt()) {
      std::vector<termValue> arguments;
      for (const eTerm* argument : application->arguments) arguments.push_back(_calculateTerm_internal(argument, mode));
      return special_._calc_SpecialPredicates(application, *special, arguments);
    }
  }
  if (member->as<eMemberDeclaration::functor>()) return _calc_FunctorApplication(application, mode);
  return termValue::noCalculate(application);
}

termValue calculate::_calc_FunctorApplication(const eTerm::termApplication* application, calcMode mode) {
  if (mode == calcMode::cm_CommonCase) return termValue::value(application);
  ListBuilder terms(special_.context().arena());
  bool allTerms = true;
  for (const eTerm* argument : application->arguments) {
    const eTerm* term = _tryTermValue2Term(_calculateTerm_internal(argument, mode));
    if (!term) allTerms = false;
    else if (allTerms) terms.append(term);
  }
  if (!allTerms) return termValue::noCalculate(application);
  return termValue::value(eTree::make<eTerm::termApplication>(special_.context(), application->info,
                                                              application->function, terms.list<const eTerm*>()));
}

termValue calculate::_calculateConversion(const eTerm::conversionOperation* conversion, calcMode mode) {
  termValue operand = _calculateTerm_internal(conversion->term, mode);
  if (!operand.isValue()) return termValue::noCalculate(conversion);
  if (mode == calcMode::cm_Constant)
    checkSupefluousConversion(*conversion->info, conversion->type, operand.term(),
                              _tryGetConvertedValueExplicitType(conversion->term));
  return _calculateConversionOperation(*conversion->info, conversion->type, operand.term());
}

}  // namespace zrk::compiler
