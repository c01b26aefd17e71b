// The fixture of the link-name tests: the types, flows and scopes the
// names are made of, for x86 and x64.
#pragma once

#include <string>
#include <vector>

#include "compiler/eTree/DeclInfo/apiDecoration.h"
#include "compiler/eTree/DeclInfo/predicateExternalNames.h"
#include "compiler/eTree/DeclInfo/predicateNameMangling.h"
#include "compiler/eTree/tests/layoutFixture.h"

namespace zrk::compiler::testing {

using namespace predicateNameMangling;
using apiDecoration::decorationKind;

class linkNamesTest : public layoutTest {
 protected:
  const eTypeExpression* str() { return basic(&B::stringDeclaration); }
  const eTypeExpression* str8() { return basic(&B::string8Declaration); }
  const eTypeExpression* integer() { return basic(&B::integerDeclaration); }
  const eTypeExpression* unsignedType() { return basic(&B::unsignedDeclaration); }
  const eFlow* in() { return make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(6, 1))); }
  const eFlow* out() { return make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(6, 1))); }
  const eFlowPattern* flows(std::vector<const eFlow*> f) {
    ListBuilder list(ctx.arena());
    for (const eFlow* flow : f) list.append(flow);
    return make<eFlowPattern::flowPattern>(ctx, list.list<const eFlow*>());
  }
  const eFlowPattern* inputs(size_t n) { return flows(std::vector<const eFlow*>(n, in())); }

  struct declaration {
    std::vector<const eTypeExpression*> arguments;
    const eTypeExpression* result = eTree::noTypeExpression();
    const eFlowPattern* flows = nullptr;  // all input when null
    CC convention = CC::cc_zarnik;
    bool isAPI = false;
  };
  // A predicate of the scope, its type normalized.
  ePredicateInfo* predicate(std::u16string_view name, eScope& scope, const declaration& d) {
    ListBuilder arguments(ctx.arena());
    for (auto* a : d.arguments) arguments.append(a);
    auto* info = eArrowTypeInfo::_new(ctx, at(8, 1), predicateMode::pm_procedure, d.convention,
                                      static_cast<int32_t>(d.arguments.size()), d.isAPI);
    auto* type = make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, arguments.list<const eTypeExpression*>()),
                                    make<eEllipsisType::noEllipsis>(ctx), d.result,
                                    d.flows ? d.flows : inputs(d.arguments.size()));
    auto* p = ePredicateInfo::_new(ctx, at(8, 1), static_cast<int32_t>(d.arguments.size()), folded(name),
                                   ctx.keepText(name), scope, type, eMemberKind::classMember);
    p->setNormalizedType(type);
    return p;
  }
  std::u16string mangled(std::u16string_view name, eScope& scope, const declaration& d) {
    return _tryGetCPPMangling(*predicate(name, scope, d)).value_or(u"<fails>");
  }
  // A domain of the name that is no structure.
  const eTypeExpression* plainDomain(std::u16string_view name) { return nameOf(domainInfo(name, integer())); }
  const eTypeExpression* listOf(const eTypeExpression* element) { return eTools::mk_listType(ctx, at(4, 1), element); }
  const eNamespaceName* namespaceName(std::u16string_view name) {
    return make<eNamespaceName>(ctx, at(1, 1), folded(name), ctx.keepText(name));
  }

  eScope app = scopeNamed(u"app");
  eScope shapes = scopeNamed(u"shapes");
};

}  // namespace zrk::compiler::testing
