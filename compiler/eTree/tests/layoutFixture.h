// What the tests of term layouts, domain representations, inline
// arguments and link names share: a run for one target (the test's
// parameter) with the built-in class, makers of functors of argument
// types, of compound domains of functors (with their attributes), of
// attribute and name terms, and the messages reported so far.
#pragma once

#include <string>
#include <vector>

#include "compiler/eTree/Attribute/attribute.h"
#include "compiler/eTree/DeclInfo/domainRepresentation.h"
#include "compiler/eTree/DeclInfo/functorLayout.h"
#include "compiler/eTree/tests/typeToolsFixture.h"

namespace zrk::compiler::testing {

class layoutTest : public typeToolsTest {
 protected:
  // A functor of the argument types, of the calling convention.
  eFunctorInfo* functorOf(std::u16string_view name, List<const eTypeExpression*> arguments,
                          CC convention = CC::cc_zarnik) {
    auto* info = eArrowTypeInfo::_new(ctx, at(8, 1), predicateMode::pm_procedure, convention,
                                      static_cast<int32_t>(arguments.size()));
    auto* type = make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, arguments),
                                    make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(),
                                    make<eFlowPattern::allIn>(ctx, at(8, 1)));
    return eFunctorInfo::_new(ctx, at(8, 1), static_cast<int32_t>(arguments.size()), folded(name),
                              ctx.keepText(name), testScope, type);
  }
  List<const M*> declarations(const std::vector<eFunctorInfo*>& functors) {
    ListBuilder list(ctx.arena());
    for (eFunctorInfo* f : functors) list.append(make<M::functor>(ctx, f));
    return list.list<const M*>();
  }
  // A compound domain of the functors, classified by its attributes and
  // tied to its functors (the initial update).
  eDomainInfo* compound(std::u16string_view name, const std::vector<eFunctorInfo*>& functors,
                        std::vector<attribute*> attributes = {}, int32_t typeParameters = 0) {
    ListBuilder attributeList(ctx.arena());
    for (attribute* a : attributes) attributeList.append(a);
    auto* type = make<T::compoundType>(ctx, declarations(functors), eTree::noTerm());
    auto* domain = eDomainInfo::_new_compound(ctx, at(6, 1), typeParameters, folded(name), ctx.keepText(name),
                                              testScope, type, static_cast<uint32_t>(functors.size()),
                                              attributeList.list<attribute*>());
    sem_initialUpdate(*domain);
    return domain;
  }
  // Numbers and lays out every functor of the domain, with the alignment
  // term (noTerm: none).
  void calculate(eDomainInfo& domain, const eTerm* alignment = eTree::noTerm()) {
    auto* type = domain.type()->as<T::compoundType>();
    sem_calculateCompound(domain, type->functors, alignment,
                          [](eFunctorInfo& f, eDomainInfo& d) { functorLayout::calculateFunctor(f, d); });
  }
  // A structure domain of one functor "<name>f" of the argument types,
  // laid out.
  eDomainInfo* structure(std::u16string_view name, List<const eTypeExpression*> arguments,
                         CC convention = CC::cc_zarnik, std::vector<attribute*> attributes = {}) {
    auto* domain = compound(name, {functorOf(std::u16string(name) + u"f", arguments, convention)}, attributes);
    calculate(*domain);
    return domain;
  }
  const eTypeExpression* nameOf(eDomainInfo* domain) { return named(declare(domain)); }

  // --- Terms ---
  const eTerm* nameTerm(std::u16string_view text, uint32_t line = 7) {
    return make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at(line, 3)), make<eScopeExprOpt::noScope>(ctx),
                                  make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(line, 3)), folded(text), text));
  }
  const eTerm* stringTerm(std::u16string_view text, uint32_t line = 7) {
    return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at(line, 9)), make<eLiteral::string>(ctx, text));
  }
  attribute* attributeOf(const eTerm* term, attribute::attributeContext context, uint32_t argument = 0) {
    return attributes::tryCreateAttribute_withCheck(ctx, term, context, argument, [](const eTerm*) {});
  }

  // --- Messages ---
  const std::vector<Msg>& collected() {
    messages.flush();
    return messages.collected();
  }
  // The codes of the messages reported since the mark, which moves past
  // them.
  std::vector<uint32_t> codesSince(size_t& mark) {
    std::vector<uint32_t> result;
    const std::vector<Msg>& all = collected();
    for (size_t i = mark; i < all.size(); ++i) result.push_back(all[i].code);
    mark = all.size();
    return result;
  }
};

}  // namespace zrk::compiler::testing
