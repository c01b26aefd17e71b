// What the semantic tree's tests share: a compilation's state and message
// manager, a tree context, cursors in one source file, built-in types as
// the built-in scopes declare them (a domain whose type is a builtInType;
// the wide numbers an integral or float type with numeric properties),
// and the catching of the errors the tree raises.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "compiler/eTree/Attribute/attribute.h"
#include "compiler/eTree/eTree.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/tests/compilerRun.h"
#include "compiler/eTree/typeConstruction.h"
#include "foundation/exception.h"
#include "foundation/ustring.h"
#include "runtime/kernel/runTimeError.h"

namespace zrk::compiler::testing {

using eTree::make;
using T = eTypeExpression;

// The look-up symbol of a name: folded to lower case (the test names are
// ASCII).
inline Symbol folded(std::u16string_view name) {
  std::u16string lower(name);
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = c - u'A' + u'a';
  return intern(lower);
}

// The run (state, messages, tree context) and useOptions come from
// compilerRun.
class eTreeTest : public ::testing::Test, public compilerRun {
 protected:
  // A cursor in a.zar: line, first and last column.
  syntax::cursor at(uint32_t line, uint32_t column, uint32_t endColumn = 0) {
    return syntax::cursor{
        syntax::shortCursor{file, syntax::packCursor(line, column), syntax::packCursor(line, endColumn ? endColumn : column + 1)},
        {},
        {}};
  }
  static bool isPredefined(const syntax::cursor& c) { return basicTypes::isPredefinedCursor(c.where); }


  // --- Types and declarations ---

  // A class declaration of the name.
  static eScope scopeNamed(std::u16string_view name) {
    eScope scope;
    scope.name = name;
    return scope;
  }

  // A member's information of the class, named, in the test scope, without
  // type or attributes.
  template <class Info>
  Info* newInfo(const syntax::cursor& c, std::u16string_view name) {
    auto* none = eTree::noTypeExpression();
    if constexpr (std::is_same_v<Info, eConstantInfo>)
      return eConstantInfo::_new(ctx, c, folded(name), name, testScope, none, eTree::noTerm());
    else if constexpr (std::is_same_v<Info, ePropertyInfo>)
      return ePropertyInfo::_new(ctx, c, folded(name), name, testScope, none,
                                 make<eFlow::output>(ctx, eFlowInfo::_new(ctx, c)), eMemberKind::objectMember);
    else if constexpr (std::is_same_v<Info, eFactInfo>)
      return eFactInfo::_new(ctx, c, 0, folded(name), name, testScope, none, predicateMode::pm_nondeterm,
                             eMemberKind::classMember);
    else if constexpr (std::is_same_v<Info, eReservedTermInfo>)
      return eReservedTermInfo::_new(ctx, c, 0, folded(name), name, testScope, none);
    else
      return ctx.create<Info>(ctx, c, 0, folded(name), name, testScope, none, eMemberKind::classMember);
  }

  // A domain declared as the type; a synonym of the synonym type when one
  // is given.
  const eMemberDeclaration* domain(std::u16string_view name, const eTypeExpression* type,
                                   const eTypeExpression* synonym = nullptr,
                                   List<const eTypeVariable*> parameters = {}) {
    auto* info = eDomainInfo::_new(ctx, at(1, 1), static_cast<int32_t>(parameters.size()), folded(name), name, testScope,
                                   type);
    if (synonym) info->setSynonymType(synonym);
    return make<eMemberDeclaration::domain>(ctx, info, parameters);
  }
  const eTypeExpression* builtIn(basicTypes::unifyOperationKind unification, uint32_t size, eTree::typeKind kind) {
    return make<T::builtInType>(ctx, make<eTypeAttributes>(ctx, eTree::minOrMax::min, eTree::noTypeExpression(),
                                                           unification, size, size, kind));
  }
  // A built-in domain named as the source names it.
  const eTypeExpression* builtInNamed(std::u16string_view name, basicTypes::unifyOperationKind unification,
                                      uint32_t size, eTree::typeKind kind) {
    return eTools::mk_typeName(ctx, at(2, 1), domain(name, builtIn(unification, size, kind)));
  }
  const eTypeExpression* integer() {
    return builtInNamed(u"integer", basicTypes::unifyOperationKind::unifyAs_Signed, 4,
                        eTree::typeKind::signedIntegralType);
  }
  // The wide numbers as the built-in class declares them: an integral or
  // float type whose domain carries its numeric properties.
  const eTypeExpression* integer64() {
    auto* info = eDomainInfo::_new(ctx, at(1, 1), 0, folded(u"integer64"), u"integer64", testScope,
                                   make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(1, 1)), std::nullopt,
                                                         make<eRange>(ctx, eTree::noTerm(), eTree::noTerm()),
                                                         integral(64)));
    info->unifyOperationKind(basicTypes::unifyOperationKind::unifyAs_Signed);
    info->setNumericProperties(
        eDomainInfo::integralProperties{{uint64_t(1) << 63, true}, {~uint64_t(0) >> 1, true}, 64});
    return eTools::mk_typeName(ctx, at(2, 1),
                               make<eMemberDeclaration::domain>(ctx, info, List<const eTypeVariable*>{}));
  }
  const eTypeExpression* real() { return floatDomain(u"real", 15, 8, 1.7976931348623157e308); }
  const eTypeExpression* real32() { return floatDomain(u"real32", 7, 4, 3.4028234663852886e38); }
  // A float domain of the digits and byte size, its range -largest .. largest.
  const eTypeExpression* floatDomain(std::u16string_view name, uint32_t digits, uint32_t bytes, double largest) {
    auto* typeInfo = eFloatTypeInfo::_new(ctx, at(1, 1));
    typeInfo->sizeInBytes(bytes);
    auto* info = eDomainInfo::_new(ctx, at(1, 1), 0, folded(name), name, testScope,
                                   make<T::floatType>(ctx, typeInfo, std::nullopt,
                                                      make<eRange>(ctx, eTree::noTerm(), eTree::noTerm()),
                                                      integral(digits)));
    info->unifyOperationKind(basicTypes::unifyOperationKind::unifyAs_Real);
    info->setNumericProperties(eDomainInfo::floatProperties{-largest, largest, digits, bytes});
    return eTools::mk_typeName(ctx, at(2, 1),
                               make<eMemberDeclaration::domain>(ctx, info, List<const eTypeVariable*>{}));
  }
  const eTypeExpression* string() {
    return builtInNamed(u"string", basicTypes::unifyOperationKind::unifyAs_String, 4, eTree::typeKind::stringType);
  }
  const eTypeVariable* typeVariable(std::u16string_view name, bool prefixed = false) {
    return make<eTypeVariable::name>(ctx, eTypeVariableInfo::_new(ctx, at(3, 1)), intern(name), name, prefixed);
  }
  const eTypeExpression* variableType(std::u16string_view name) {
    return make<T::typeVariable>(ctx, typeVariable(name));
  }
  // The list domain "*" with its parameter, recorded as the built-in one.
  void declareListDomain() {
    ctx.setListDeclaration(domain(u"*", eTree::noTypeExpression(), nullptr, eTree::makeList(ctx, {typeVariable(u"E")})));
  }

  // --- Terms ---

  const eTerm* integral(uint64_t value, uint32_t line = 5) {
    return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at(line, 1)),
                                 make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{value, false}));
  }

  // The attribute retired("old") of a member declaration.
  attribute* retiredAttribute() {
    auto* name = make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at(7, 3)), make<eScopeExprOpt::noScope>(ctx),
                                        make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(7, 3)), intern(u"retired"),
                                                        u"retired"));
    auto* reason = make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at(7, 9)), make<eLiteral::string>(ctx, u"old"));
    auto* term = make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at(7, 3)), name,
                                              eTree::makeList<const eTerm*>(ctx, {reason}));
    return attributes::tryCreateAttribute_withCheck(ctx, term, attribute::attributeContext::aCtx_memberDeclaration, 0,
                                                    [](const eTerm*) {});
  }

  // --- Raised errors ---

  // The text of the internal error the call raises; empty when it raises
  // none.
  std::u16string internalErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const Exception& e) {
      if (e.kind() == fatalExceptionKind) return std::u16string(e.extra(u"message").value_or(u""));
      throw;
    }
    return {};
  }
  // The code and description of the run-time error the call raises.
  std::optional<std::pair<unsigned, std::u16string>> runTimeErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const ZRK::Kernel::RunTimeErrorException& e) {
      return std::pair{e.code(), e.description()};
    }
    return std::nullopt;
  }
  static std::string text(const std::u16string& s) { return toUtf8Lossy(s); }

  syntax::inputSourceFiles files;
  const syntax::inputSourceFile* file = files.create(u"a.zar", u"a.zar");
  // The scope the test members belong to: a class declaration.
  eScope testScope = scopeNamed(u"test");
};

}  // namespace zrk::compiler::testing
