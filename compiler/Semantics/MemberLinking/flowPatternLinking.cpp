// The compound flows of a predicate type's flow pattern checked against
// the argument types they stand for: the argument's domain must be
// compound and have a functor of the flow's name and number of sub-flows,
// whose argument types (the domain's parameters replaced by the type's
// arguments) the sub-flows are checked against in turn. The functor found
// is recorded in the flow's information.
#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/Texts/flowTexts.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeConstruction.h"
#include "compiler/eTree/typeEquality.h"
#include "foundation/format.h"

namespace zrk::compiler::semantics {

namespace {

struct nameAndArguments {
  const eTypeName* name;
  List<const eTypeExpression*> arguments;
};

std::optional<nameAndArguments> tryGetNameAndArguments(const eTypeExpression* type) {
  if (auto* name = type->as<eTypeExpression::typeName>()) return nameAndArguments{name->name, {}};
  if (auto* application = type->as<eTypeExpression::typeApplication>())
    return nameAndArguments{application->name, application->arguments};
  return std::nullopt;
}

// The argument types of the first functor of the name with `count`
// arguments, which the flow's functor is then declared as; none (fails)
// when the domain has no such functor.
std::optional<List<const eTypeExpression*>> _trySetFunctorMember(scopeLinker& linker, eNamedTermInfo& functorInfo,
                                                                 Symbol name, uint32_t count,
                                                                 List<const eMemberDeclaration*> functors) {
  for (const eMemberDeclaration* functor : functors) {
    eMemberInfo* info = eTools::getMemberInfo(functor);
    if (info->name() != name) continue;
    List<const eTypeExpression*> arguments = eTools::getArguments_arrowType(linker.treeContext(), info->type());
    if (arguments.size() != count) continue;
    functorInfo.setMemberDeclaration_withCheck(functor);
    return arguments;
  }
  return std::nullopt;
}

// c244 "name/count->" when the domain has no such functor; its sub-flows
// are then not checked (no argument types).
List<const eTypeExpression*> _setFunctorMember(scopeLinker& linker, const eFunctor* functor, uint32_t count,
                                               List<const eMemberDeclaration*> functors,
                                               const eMemberDeclaration* domain) {
  if (auto found = _trySetFunctorMember(linker, *functor->info, functor->symbol, count, functors)) return *found;
  linker.messages().errorAndContinue(
      functor->info->getCursor().where,
      message(MessageKind::functorDoesNotBelongToDomain,
              {format(u"%s/%d->", functor->string, static_cast<int32_t>(count)),
               eTools::member2Message(domain)}));
  return {};
}

void link_eFlow_compound(scopeLinker& linker, const nameAndArguments& type, const eFlow::compound& flow) {
  const eMemberDeclaration* declaration = eTools::_tryGetMemberDeclaration_eTypeName(type.name);
  auto* domain = declaration ? declaration->as<eMemberDeclaration::domain>() : nullptr;
  auto* compound = domain && domain->info->type() ? domain->info->type()->as<eTypeExpression::compoundType>() : nullptr;
  if (!compound) {
    linker.messages().errorAndContinue(eTools::getCursor_eFlow(&flow).where,
                                       message(MessageKind::illegalFlowItem, {eTools::flow2Message(&flow)}));
    return;
  }
  const auto count = static_cast<uint32_t>(flow.arguments.size());
  List<const eTypeExpression*> functorArguments =
      _setFunctorMember(linker, flow.functor, count, compound->functors, declaration);
  List<const eTypeExpression*> actual =
      eTools::substituteTypeVariables_list(linker.treeContext(), type.arguments, domain->parameters, functorArguments);
  link_eFlow_list(linker, actual, flow.arguments);
}

}  // namespace

void link_eFlowPattern(scopeLinker& linker, List<const eTypeExpression*> argumentTypes, const eFlowPattern* pattern) {
  if (auto* flows = pattern->as<eFlowPattern::flowPattern>()) link_eFlow_list(linker, argumentTypes, flows->flows);
  if (auto* flows = pattern->as<eFlowPattern::flowPatternWithEllipsis>())
    link_eFlow_list(linker, argumentTypes, flows->flows);
}

void link_eFlow_list(scopeLinker& linker, List<const eTypeExpression*> types, List<const eFlow*> flows) {
  auto type = types.begin();
  auto flow = flows.begin();
  for (; type != types.end() && flow != flows.end(); ++type, ++flow) link_eFlow(linker, *type, *flow);
}

void link_eFlow(scopeLinker& linker, const eTypeExpression* type, const eFlow* flow) {
  auto* compound = flow->as<eFlow::compound>();
  if (!compound) return;
  const eTypeExpression* unfolded = eTools::unfoldSynonymType(linker.treeContext(), type);
  if (auto named = tryGetNameAndArguments(unfolded)) {
    link_eFlow_compound(linker, *named, *compound);
    return;
  }
  if (eTypeTools::isIllegalTypeForCompoundFlow(unfolded))
    linker.messages().errorAndContinue(
        compound->info->getCursor().where,
        message(MessageKind::illegalCompoundFlowForType,
                {eTools::flow2Message(flow), eTools::typeExpression2Message(type)}));
}

}  // namespace zrk::compiler::semantics
