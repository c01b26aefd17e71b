// Random constant-expression trees for the fuzz target and the benchmark:
// a run of its own (compiler state, messages, tree context, the built-in
// class, the evaluator) and a maker that turns a stream of choices into
// terms: literals of every kind, applications of every built-in predicate
// kind with up to three arguments, unifications, variables (typed by a
// ranged domain or not), lists, and named constants whose value terms may
// name each other, in a circle too; and arithmetic expressions over
// literals alone.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/Calculate/calculate.h"
#include "compiler/eTree/Calculate/tests/bareConstantSemantics.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/tests/compilerRun.h"
#include "compiler/eTree/typeConstruction.h"
#include "runtime/kernel/runTimeError.h"

namespace zrk::compiler::testing {

class constantTermRun : public compilerRun {
 public:
  using K = basicTypes::specialPredicates;
  // next(n): a choice in 0 .. n - 1.
  using Choice = std::function<uint32_t(uint32_t)>;

  explicit constantTermRun(bool x64) : compilerRun(targetOption(x64)) {
    builtInClass.name = u"_builtIn";
    userScope.name = u"user";
    embeddedScopesBuilder::addBuiltInTypes(ctx, builtInClass);
    for (uint8_t k = 0; k <= static_cast<uint8_t>(K::inPredicate_iterate); ++k) {
      auto kind = static_cast<K>(k);
      std::u16string_view text = basicTypes::_specialPredicates2string(kind);
      specials.push_back(eTree::make<eMemberDeclaration::predicate>(
          ctx, ePredicateInfo::_new_specialPredicate(ctx, cursor(), 2, intern(text), text, builtInClass,
                                                     eTree::noTypeExpression(), kind)));
    }
    auto* rangeInfo = eDomainInfo::_new(ctx, cursor(), 0, intern(u"small"), u"small", userScope, eTree::noTypeExpression());
    rangeInfo->unifyOperationKind(basicTypes::unifyOperationKind::unifyAs_Unsigned);
    rangeInfo->setNumericProperties(eDomainInfo::integralProperties{{0, false}, {255, false}, 8});
    small = eTools::mk_typeName(ctx, cursor(),
                                eTree::make<eMemberDeclaration::domain>(ctx, rangeInfo, List<const eTypeVariable*>{}));
    for (int i = 0; i < 4; ++i) {
      std::u16string name = u"c" + std::u16string(1, char16_t(u'0' + i));
      auto* info = eConstantInfo::_new(ctx, cursor(), intern(name), ctx.keepText(name), userScope,
                                       eTree::noTypeExpression(), eTree::noTerm());
      constantInfos.push_back(info);
      constantDeclarations.push_back(eTree::make<eMemberDeclaration::constant>(ctx, info));
    }
  }

  // Gives each constant a value term made by the choices.
  void defineConstants(const Choice& next) {
    for (eConstantInfo* info : constantInfos) info->setValueTerm(term(next, 3));
  }

  // A term of at most the depth.
  const eTerm* term(const Choice& next, int depth) {
    uint32_t pick = depth <= 0 ? next(6) : next(10);
    switch (pick) {
      case 0:
        return integral({next(3) == 0 ? ~uint64_t(0) - next(4) : uint64_t(next(70000)), false});
      case 1:
        return integral({uint64_t(-int64_t(next(70000))), true});
      case 2: {
        const double reals[] = {0.0, -0.0, 0.5, -8.0, 1e308, 3.5, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()};
        return constant(eTree::make<eLiteral::float_>(ctx, reals[next(8)]));
      }
      case 3:
        return next(2) ? constant(eTree::make<eLiteral::string>(ctx, next(2) ? u"abc" : u""))
                       : constant(eTree::make<eLiteral::character>(ctx, char16_t(u'a' + next(3))));
      case 4:
        return variable(next(2) ? u"X" : u"Y", next(2) ? small : nullptr);
      case 5:
        return named(constantDeclarations[next(static_cast<uint32_t>(constantDeclarations.size()))]);
      case 6:
      case 7:
      case 8: {
        const eMemberDeclaration* special = specials[next(static_cast<uint32_t>(specials.size()))];
        uint32_t count = next(4);
        ListBuilder arguments(ctx.arena());
        for (uint32_t i = 0; i < count; ++i) arguments.append(term(next, depth - 1));
        return eTree::make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, cursor()), named(special),
                                                   arguments.list<const eTerm*>());
      }
      default:
        return eTree::make<eTerm::unify>(ctx, eUnifyTermInfo::_new(ctx, cursor(), next(2) == 0), term(next, depth - 1),
                                         term(next, depth - 1));
    }
  }

  // An arithmetic expression of at most the depth over small integers and
  // reals: +, -, *, /, div, mod and unary minus.
  const eTerm* arithmetic(const Choice& next, int depth) {
    if (depth <= 0 || next(4) == 0)
      return next(4) == 0 ? constant(eTree::make<eLiteral::float_>(ctx, double(next(1000)) / 8))
                          : integral({uint64_t(next(100000)), false});
    const K kinds[] = {K::plusPredicate, K::minusPredicate, K::mulPredicate, K::realDivPredicate,
                       K::intDivPredicate, K::modPredicate, K::unaryMinusPredicate};
    K kind = kinds[next(7)];
    ListBuilder arguments(ctx.arena());
    arguments.append(arithmetic(next, depth - 1));
    if (kind != K::unaryMinusPredicate) arguments.append(arithmetic(next, depth - 1));
    return eTree::make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, cursor()),
                                               named(specials[static_cast<uint8_t>(kind)]),
                                               arguments.list<const eTerm*>());
  }

  syntax::cursor cursor() const { return syntax::cursor{syntax::shortCursor{file, 1 << 12, 2 << 12}, {}, {}}; }

  syntax::inputSourceFiles files;
  const syntax::inputSourceFile* file = files.create(u"a.zar", u"a.zar");
  eScope builtInClass;
  eScope userScope;
  bareConstantSemantics constants{ctx};
  specialPredicates special{ctx};
  calculate calc{special, constants};

 private:
  const eTerm* constant(const eLiteral* literal) {
    return eTree::make<eTerm::constant>(ctx, eTermInfo::_new(ctx, cursor()), literal);
  }
  const eTerm* integral(basicTypes::compileTimeInt_ex value) {
    return constant(eTree::make<eLiteral::integral>(ctx, value));
  }
  const eTerm* named(const eMemberDeclaration* member) {
    auto* info = eNamedTermInfo::_new(ctx, cursor());
    info->setMemberDeclaration(member);
    Symbol name = eTools::getMemberNameName(member);
    return eTree::make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, cursor()), eTree::make<eScopeExprOpt::noScope>(ctx),
                                         eTree::make<eSelector>(ctx, info, name, name.text()));
  }
  const eTerm* variable(std::u16string_view name, const eTypeExpression* type) {
    auto [record, isNew] = variables.try_emplace(std::u16string(name), nullptr);
    if (isNew) record->second = variableInfo::_newTemporaryLocalVariable(ctx, name);
    eVariableInfo* occurrence = eVariableInfo::_new(ctx, cursor());
    occurrence->setVariableInfo(record->second);
    eTermInfo* info = type ? eTermInfo::_new(ctx, cursor(), type, type) : eTermInfo::_new(ctx, cursor());
    return eTree::make<eTerm::location>(ctx, info, eTree::make<eLocation::variableName>(ctx, occurrence, intern(name), name));
  }

  std::vector<const eMemberDeclaration*> specials;
  std::vector<eConstantInfo*> constantInfos;
  std::vector<const eMemberDeclaration*> constantDeclarations;
  std::map<std::u16string, variableInfo*> variables;
  const eTypeExpression* small = nullptr;
};

}  // namespace zrk::compiler::testing
