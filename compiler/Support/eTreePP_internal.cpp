#include "compiler/Support/eTreePP_internal.h"

#include <algorithm>

#include "compiler/eTree/Texts/flowTexts.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

void eTreePP_internal::pp_eTerm_cb(eTerm_pp callback, const eTerm* term) {
  if (auto* bind = term->as<eTerm::bind>()) {
    saveVarInfo_eLocation(bind->location);
  } else if (auto* location = term->as<eTerm::location>()) {
    saveVarInfo_eLocation(location->value);
  } else if (auto* application = term->as<eTerm::termApplication>()) {
    if (auto mode = application->info->_tryGetLastCallOptimizationMode())
      write(*mode == lastCallOptimizationMode::finalCall ? u"[FinalCall] " : u"[TailCall] ");
  }
  eTreePP::pp_eTerm_cb(callback, term);
  lpp_FlowPatternIfAny_eTerm(term);
}

void eTreePP_internal::lpp_FlowPatternIfAny_eTerm(const eTerm* term) {
  auto* application = term->as<eTerm::termApplication>();
  if (!application) return;
  const eSelector* selector = nullptr;
  if (auto* named = application->function->as<eTerm::namedTerm>())
    selector = named->selector;
  else if (auto* object = application->function->as<eTerm::objectSelectorApplication>())
    selector = object->selector;
  if (!selector) return;
  const eMemberDeclaration* member = selector->info->_tryGetMemberDeclaration();
  if (!member || !(member->as<eMemberDeclaration::predicate>() || member->as<eMemberDeclaration::constructor>())) return;
  const eTypeExpression* type = eTools::getMemberInfo(member)->_tryGetNormalizedType();
  auto* arrow = type ? type->as<eTypeExpression::arrowType>() : nullptr;
  if (!arrow) return;
  write(u" /* ");
  write(eTools::flowPattern2Message(arrow->flows));
  write(u" */");
}

void eTreePP_internal::saveVarInfo_eLocation(const eLocation* location) {
  eVariableInfo* info = eTools::getEVariableInfo(location);
  auto position = [&] {
    syntax::packedCursor start = info->getCursor().start();
    return std::pair{syntax::lineOf(start), syntax::columnOf(start)};
  };
  std::u16string text = eTree::visit(location, [&]<class A>(const A* l) -> std::u16string {
    using L = eLocation;
    if constexpr (std::is_same_v<A, L::anonymous>) {
      auto [line, column] = position();
      return format(u"_(%u,%u)", line, column);
    } else if constexpr (std::is_same_v<A, L::ellipsis>) {
      auto [line, column] = position();
      return format(u"...(%u,%u)", line, column);
    } else if constexpr (std::is_same_v<A, L::variableName>) {
      return std::u16string(l->string);
    } else if constexpr (std::is_same_v<A, L::functorComponent>) {
      return format(u"%s # %u", l->functor->string, l->index);
    } else if constexpr (std::is_same_v<A, L::argument>) {
      return format(u"@%d", l->index);
    } else {
      return u"@@";
    }
  });
  variableInfo* variable = info->_isVariableInfoSet();
  if (!variable) return;
  std::erase_if(variables_, [&](const var& v) { return v.variable == variable && v.text == text; });
  variables_.push_back({variable, std::move(text)});
}

void eTreePP_internal::pp_eClause(const eClause* clause) {
  variables_.clear();
  eTreePP::pp_eClause(clause);
  lpp_TableOfVariables(clause);
  variables_.clear();
}

void eTreePP_internal::lpp_TableOfVariables(const eClause* clause) {
  const auto& records = clause->info->_getVariableInfo_nd();
  if (records.empty()) return;
  write(u"\n>>>>>>>>>>> Table of variables for clause: ");
  write(clause->name->string);
  lpp_FlowClause(*clause->info);
  write(u"\n");
  for (variableInfo* record : records) {
    const eTypeExpression* type = record->_getType();
    auto shown = std::find_if(variables_.begin(), variables_.end(), [&](const var& v) { return v.variable == record; });
    std::u16string name = shown != variables_.end() ? shown->text : std::u16string(record->name().text());
    writef(u"%-20s: ", name);
    pp_eTypeExpression(type);
    write(u"\n");
  }
  write(u"<<<<<<<<<<< end of table of variables\n");
}

void eTreePP_internal::lpp_FlowClause(const eClauseInfo& info) {
  const eMemberDeclaration* member = info._tryGetMemberDeclaration();
  auto* predicate = member ? member->as<eMemberDeclaration::predicate>() : nullptr;
  if (!predicate) return;
  const eTypeExpression* type = predicate->info->_tryGetNormalizedType();
  if (!type) return;
  auto* arrow = type->as<eTypeExpression::arrowType>();
  if (!arrow)
    predicate->info->context().internalError(info.getCursor().where, u"The flow pattern of a predicate type expected: %s",
                                             {eTree::text(type)});
  write(u" - ");
  write(eTools::flowPattern2Message(arrow->flows));
}

void eTreePP_internal::pp_eTypeMetaVariable(eTypeMetaVariableInfo* info, std::u16string_view name, uint32_t number) {
  if (const eTypeExpression* bound = info->_tryGetType()) {
    pp_eTypeExpression(bound);
    return;
  }
  writef(u"%s$%u", name, number);
}

}  // namespace zrk::compiler
