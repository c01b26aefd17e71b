// sizeof at compile time: the size in bytes of a literal, of a named
// predicate value or constant, and of a variable of an inline type, as an
// unsigned integral constant. Sizes are 32-bit counts whose sums and
// products raise the run time's overflow instead of wrapping (not caught
// here).
#include "compiler/eTree/Calculate/specialPredicates.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/Tools/memberKinds.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/typeSizes.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/memberTypeTools.h"
#include "compiler/compiler/compilerState.h"

namespace zrk::compiler {
namespace {

uint32_t countOf(std::size_t n) {
  if (n > UINT32_MAX) runTimeErrors::raiseIntegralOverflow();
  return static_cast<uint32_t>(n);
}

}  // namespace

sp_result specialPredicates::_calcSizeOf_eTerm(const eTerm* term) {
  if (auto* constant = term->as<eTerm::constant>()) return _calcSizeOf_eLiteral(constant->info, constant->literal);
  if (auto* name = term->as<eTerm::namedTerm>()) return _calcSizeOf_eSelector(name->selector);
  return sp_result::noValue();
}

sp_result specialPredicates::_calcSizeOf_eLiteral(eTermInfo* info, const eLiteral* literal) {
  using eTypeTools::support::sizeProduct;
  using eTypeTools::support::sizeSum;
  const syntax::cursor& at = info->getCursor();
  switch (literal->kind) {
    case eLiteral::Kind::predicate:
      return _calcSizeOf_eSelector(literal->as<eLiteral::predicate>()->selector);
    case eLiteral::Kind::integral: {
      const eTypeExpression* type = info->_tryGetType();
      return _size_t2sp_result(at, type ? eTypeTools::_getTypeSize_InMemory(ctx_, type) : 4);
    }
    case eLiteral::Kind::float_:
      return _size_t2sp_result(at, 8);
    case eLiteral::Kind::character:
      return _size_t2sp_result(at, 2);
    case eLiteral::Kind::string:
      return _size_t2sp_result(at, sizeProduct(2, sizeSum(countOf(literal->as<eLiteral::string>()->value.size()), 1)));
    case eLiteral::Kind::binary:
      return _size_t2sp_result(at, sizeSum(countOf(literal->as<eLiteral::binary>()->elements.size()), 4));
    case eLiteral::Kind::nativeBinary:
      return _size_t2sp_result(at, sizeSum(countOf(literal->as<eLiteral::nativeBinary>()->value.size()), 4));
  }
  return sp_result::noValue();
}

sp_result specialPredicates::_calcSizeOf_eSelector(const eSelector* selector) {
  eNamedTermInfo* info = selector->info;
  const eMemberDeclaration* member = info->_tryGetMemberDeclaration();
  if (!member) return sp_result::noValue();
  if (eTools::is_PredicateOrConstructor(member)) {
    uint32_t address = ctx_.state().target().addressSizeInBytes();
    auto convention = eTools::tryGetCallingConvention_arrowType(eTools::getMemberNormalizedType(member));
    return _size_t2sp_result(info->getCursor(),
                             convention && *convention == CallingConvention::cc_zarnik ? 2 * address : address);
  }
  if (auto* constant = member->as<eMemberDeclaration::constant>()) {
    const termValue* value = constant->info->_tryGetValue();
    if (value && value->isValue()) return _calcSizeOf_eTerm(value->term());
  }
  return sp_result::noValue();
}

sp_result specialPredicates::_size_t2sp_result(const syntax::cursor& at, uint32_t size) {
  auto value = basicTypes::compileTimeInt_ex{uint64_t(compileTimeIntSupport::_uns32ToCompilerInt(size)), false};
  return sp_result::okValue(termValue::value(eTools::mk_IntegralConstant(ctx_, at, value)));
}

std::optional<termValue> specialPredicates::_tryCalculateSizeOf(const eTerm* application,
                                                                const termValue& argument) const {
  auto* call = application->as<eTerm::termApplication>();
  if (!call || call->arguments.size() != 1) return std::nullopt;
  auto* variable = call->arguments.front()->as<eTerm::location>();
  if (!variable || !argument.is(termValue::Kind::noCalculate)) return std::nullopt;
  auto* blocked = argument.term()->as<eTerm::location>();
  if (!blocked || !eTree::equalValues(blocked->value, variable->value) || blocked->info != variable->info)
    return std::nullopt;
  const eTypeExpression* type = variable->info->_tryGetType();
  if (!type) return std::nullopt;
  auto inlined = eTypeTools::tryGetInlinedTypeInfo(type);
  if (!inlined) return std::nullopt;
  uint32_t size = eTypeTools::_getTypeSize_InMemory_inlinedType(ctx_, inlined->element, inlined->size);
  return termValue::value(
      eTree::make<eTerm::constant>(ctx_, static_cast<eTermInfo*>(call->info),
                                   eTree::make<eLiteral::integral>(ctx_, basicTypes::compileTimeInt_ex{size, false})));
}

}  // namespace zrk::compiler
