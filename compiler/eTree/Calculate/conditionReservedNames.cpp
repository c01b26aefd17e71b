// The names whose meaning the compiler supplies in conditions: the three
// conversions (their operand's value), lowerbound and upperbound of a
// domain written with a range, maxdigits, not, toboolean, sizeofdomain
// and sizebitsof of a domain known by name or compound, class_name,
// sourcefile_lineno and sourcefile_name.
#include <array>
#include <string_view>

#include "compiler/eTree/Calculate/calculate.h"
#include "compiler/eTree/Calculate/primitiveCalculate.h"
#include "compiler/eTree/DeclInfo/domainRepresentation.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/compiler/compilerState.h"

namespace zrk::compiler {
namespace {

namespace cti = compileTimeIntSupport;

bool is(Symbol name, std::u16string_view text) { return name == intern(text); }

}  // namespace

bool primitiveCalculate::isConvertOperation(Symbol name) {
  return is(name, u"tryconvert") || is(name, u"convert") || is(name, u"uncheckedconvert");
}

std::optional<termValue> primitiveCalculate::_tryCalc_ReservedTermApplication(const eTerm* applied,
                                                                              List<const eTerm*> arguments,
                                                                              eScope* scope) {
  auto* name = applied->as<eTerm::namedTerm>();
  if (!name) return std::nullopt;
  const Symbol op = name->selector->symbol;
  const syntax::cursor& at = name->info->getCursor();
  switch (arguments.size()) {
    case 2:
      if (isConvertOperation(op)) return _calculate(arguments.tail().front(), scope);
      return std::nullopt;
    case 1: {
      const eTerm* argument = arguments.front();
      if (name->scope->as<eScopeExprOpt::noScope>()) {
        // Looked up for every name: its pending error, used mark and
        // dependency come with the names below too.
        const eMemberDeclaration* member = _findDecl_if_termTypeExpr(argument, 0, scope);
        if (auto* domain = member ? member->as<eMemberDeclaration::domain>() : nullptr)
          if (const eTerm* bound = _tryGetRangeBoundFromIntegralOrFloatType(domain->info->type(), op))
            return _calculate(bound, scope);
      }
      if (is(op, u"maxdigits")) return termValue::value(calculate::_mk_maxDigits(ctx(), at));
      if (is(op, u"not")) return _invertResult(_calculate(argument, scope));
      if (is(op, u"toboolean")) return _toBooleanResult(_calculate(argument, scope));
      const bool bits = is(op, u"sizebitsof");
      if (!bits && !is(op, u"sizeofdomain")) return std::nullopt;
      const eMemberDeclaration* member = _findDecl_if_termTypeExpr(argument, 0, scope);
      auto size = member ? _tryGetSizeOfDomain(member) : std::nullopt;
      if (!size) return std::nullopt;
      const compileTimeInt value = bits ? cti::_mul(8, *size) : compileTimeInt(*size);
      return termValue::value(eTools::mk_IntegralConstant(ctx(), at, {uint64_t(value), false}));
    }
    case 0:
      if (is(op, u"class_name")) {
        if (!scope) return std::nullopt;
        eScopeSupport* object = eScopeSupport::scopeObject(scope);
        return termValue::value(stringConstant(at, object ? object->message() : std::u16string(scope->_message())));
      }
      if (is(op, u"sourcefile_lineno"))
        return termValue::value(
            eTools::mk_IntegralConstant(ctx(), at, _lineNo2compilerInt(syntax::lineOf(at.where.start))));
      if (is(op, u"sourcefile_name")) return termValue::value(stringConstant(at, at.where.file->fileName()));
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

const eTerm* primitiveCalculate::_tryGetRangeBoundFromIntegralOrFloatType(const eTypeExpression* type, Symbol name) {
  const eRange* range = nullptr;
  if (auto* integral = type->as<eTypeExpression::integralType>()) range = integral->range;
  if (auto* floating = type->as<eTypeExpression::floatType>()) range = floating->range;
  if (!range) return nullptr;
  if (is(name, u"lowerbound")) return range->low;
  if (is(name, u"upperbound")) return range->high;
  return nullptr;
}

std::optional<uint32_t> primitiveCalculate::_tryGetSizeOfDomain(const eMemberDeclaration* member) const {
  auto* domain = member->as<eMemberDeclaration::domain>();
  if (!domain) return std::nullopt;
  if (auto size = _tryGetSizeOfDomain_byName(domain->info->name())) return size;
  return _y2e_tryGetSizeIffCompound(*domain->info);
}

std::optional<uint32_t> primitiveCalculate::_tryGetSizeOfDomain_byName(Symbol name) const {
  const Target& machine = ctx().state().target();
  struct row {
    std::u16string_view name;
    uint32_t size;
  };
  const std::array<row, 10> sizes{{{u"integer", 4},
                                   {u"unsigned", 4},
                                   {u"char", 2},
                                   {u"real", 8},
                                   {u"real32", 4},
                                   {u"pointer", machine.addressSizeInBytes()},
                                   {u"handle", machine.addressSizeInBytes()},
                                   {u"integernative", machine.addressSizeInBytes()},
                                   {u"unsignednative", machine.addressSizeInBytes()},
                                   {u"boolean", machine.functorSizeInBytes()}}};
  for (const row& r : sizes)
    if (is(name, r.name)) return r.size;
  return std::nullopt;
}

termValue primitiveCalculate::_invertResult(const termValue& value) {
  switch (value.kind()) {
    case termValue::Kind::value:
      return termValue::noCalculate(value.term());
    case termValue::Kind::succeedValue:
      return termValue::failureValue();
    case termValue::Kind::failureValue:
      return termValue::succeedValue();
    default:
      return value;
  }
}

termValue primitiveCalculate::_toBooleanResult(const termValue& value) {
  switch (value.kind()) {
    case termValue::Kind::value:
      return termValue::noCalculate(value.term());
    case termValue::Kind::succeedValue:
      return termValue::value(namedTerm(u"true"));
    case termValue::Kind::failureValue:
      return termValue::value(namedTerm(u"false"));
    default:
      return value;
  }
}

const eTerm* primitiveCalculate::stringConstant(const syntax::cursor& at, std::u16string_view text) const {
  return eTree::make<eTerm::constant>(ctx(), eTermInfo::_new(ctx(), at),
                                      eTree::make<eLiteral::string>(ctx(), ctx().keepText(text)));
}

// A new name each time, at the predefined cursor.
const eTerm* primitiveCalculate::namedTerm(std::u16string_view name) const {
  const syntax::cursor& predefined = *basicTypes::_createPredefinedCursor();
  return eTree::make<eTerm::namedTerm>(
      ctx(), eTermInfo::_new(ctx(), predefined), eTree::make<eScopeExprOpt::noScope>(ctx()),
      eTree::make<eSelector>(ctx(), eNamedTermInfo::_new(ctx(), predefined), intern(name), name));
}

}  // namespace zrk::compiler
