// Printing of compilation units, scopes and member declarations: a unit
// reads like the source of its scopes, each member declaration a section
// of its own.
#include "compiler/Support/eTreePP.h"
#include "compiler/eTree/Attribute/attribute.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/memberTypeTools.h"
#include "compiler/eTree/treeAccessors.h"

#include <algorithm>

namespace zrk::compiler {
namespace {

using namespace eTree;

// The run time's text of a list of tree values: "[" elements ", " "]".
template <class T>
std::u16string listText(const std::vector<const T*>& values) {
  std::u16string out = u"[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += u", ";
    out += eTree::text(values[i]);
  }
  return out + u"]";
}

bool isEmbeddedOrObject(std::u16string_view name) {
  return name == u"_builtin" || name == u"_global" || name == u"object";
}

std::u16string_view memberDeclKeyword(const eMemberDeclaration* member) {
  using M = eMemberDeclaration;
  switch (member->kind) {
    case M::Kind::constant: return u"constants";
    case M::Kind::predicate: return u"predicates";
    case M::Kind::constructor: return u"constructors";
    case M::Kind::fact:
    case M::Kind::factVariable: return u"facts";
    case M::Kind::functor: return u"functors";
    case M::Kind::domain: return u"domains";
    case M::Kind::reservedTerm: return u"reservedTerms";
    case M::Kind::property: return u"properties";
  }
  return u"";
}

bool isClassEntity(const eMemberDeclaration* member) {
  using M = eMemberDeclaration;
  bool entity = member->as<M::predicate>() || member->as<M::fact>() || member->as<M::factVariable>();
  return entity && eTools::getMemberInfo(member)->memberKind() == eMemberKind::classMember;
}

}  // namespace

void eTreePP::pp_eCompilationUnit(const unit::eCompilationUnit& unit) {
  start(K::all);
  // Interfaces, then class declarations, then implementations: those of
  // the table, then the delayed ones in the order they were added.
  std::vector<eScopeSupport*> scopes = unit._getScope_nd();
  const auto& delayed = unit._getDelayedClassImplementation_nd();
  scopes.insert(scopes.end(), delayed.rbegin(), delayed.rend());
  for (eScopeSupport* scope : scopes)
    if (!isEmbeddedOrObject(scope->name().text()) && (!isOnlyImplementation() || scope->isClassImplementation()))
      pp_eScope(*scope);
  stop();
}

void eTreePP::pp_eScope(eScopeSupport& scope) {
  start(K::all);
  start(K::all, true);
  if (scope.isMonitor()) write(u"monitor ");
  write(scope.kindString());
  write(u" ");
  lpp_eScopeExpr(scope.getScopeExpr());
  if (auto* declaration = dynamic_cast<eClassDeclaration*>(&scope))
    if (const eTypeExpression* construction = declaration->tryGetFormalConstructionType()) {
      write(u" : ");
      eTreePP::pp_eTypeExpression(construction);
    }
  stop();
  lpp_eScopeExpr_list(u"supports", scope.getSupportedInterfaceList());
  const std::vector<eClassImplementation::clauseFamily>* families = nullptr;
  if (auto* implementation = dynamic_cast<eClassImplementation*>(&scope)) {
    lpp_eScopeExpr_list(u"inherits", implementation->getInheritedClassList());
    lpp_scopeAttributes(scope);
    std::vector<const eDelegation*> delegations = implementation->getDelegationList();
    if (!delegations.empty()) {
      nl();
      write(u"delegates ");
      write(listText(delegations));
    }
    lpp_eResolution_list(implementation->getResolutionList());
    families = &implementation->getClauseFamily_nd();
  } else {
    lpp_scopeAttributes(scope);
  }
  for (const eMemberDeclaration* member : scope.getMemberDeclaration_nd()) {
    nl();
    pp_eMemberDeclaration(member);
    write(u".\n");
  }
  Arena familyCells(4096);
  if (families)
    for (const auto& family : *families) {
      ListBuilder clauses(familyCells);
      for (const eClause* clause : family) clauses.append(clause);
      pp_eClauseFamily(clauses.list<const eClause*>());
    }
  nl();
  writef(u"end %s %s\n\n", scope.kindString(), scope.originalName());
  stop();
}

void eTreePP::lpp_eScopeExpr_list(std::u16string_view keyword, const std::vector<const eScopeExpr*>& scopes) {
  if (scopes.empty()) return;
  nl();
  write(keyword);
  bool first = true;
  for (const eScopeExpr* scope : scopes) {
    write(first ? u" " : u", ");
    first = false;
    lpp_eScopeExpr(scope);
  }
}

void eTreePP::lpp_scopeAttributes(const eScopeSupport& scope) {
  const std::vector<attribute*>& attributes = scope.attributeList();
  if (attributes.empty()) return;
  write(u"\n[");
  for (size_t i = 0; i < attributes.size(); ++i) {
    if (i) write(u", ");
    write(attributes[i]->_toMessage());
  }
  write(u"]");
}

void eTreePP::lpp_eResolution_list(const std::vector<const eResolution*>& resolutions) {
  if (resolutions.empty()) return;
  write(u"\n    resolve\n        ");
  bool first = true;
  for (const eResolution* resolution : resolutions) {
    if (!first) write(u",\n        ");
    first = false;
    if (auto* interface = resolution->as<eResolution::interfaceResolution>()) {
      write(u"interface ");
      lpp_eScopeExpr(interface->interface);
      write(u" from ");
      lpp_eScopeExpr(interface->from);
    } else if (auto* external = resolution->as<eResolution::externalPredicateResolution>()) {
      write(external->predicate->string);
      write(u" externally /* ");
      write(eTree::text(external->predicate->properties));
      write(u" */");
    } else {
      write(eTree::text(resolution));
    }
  }
}

void eTreePP::pp_eMemberDeclaration(const eMemberDeclaration* member) {
  start(K::all, true);
  if (isClassEntity(member)) write(u"class ");
  write(memberDeclKeyword(member));
  write(u"\n");
  lpp_eMemberDeclaration2(member);
  stop();
}

void eTreePP::lpp_eMemberDeclaration2(const eMemberDeclaration* member) {
  using M = eMemberDeclaration;
  eMemberInfo* info = eTools::getMemberInfo(member);
  start(member->as<M::functor>() ? K::all : K::allOrNone, true);
  write(info->originalName());
  if (auto* domain = member->as<M::domain>()) {
    if (!domain->parameters.empty()) {
      write(u"{");
      stream_->writeSeparated(domain->parameters, u", ", [this](const eTypeVariable* v) { pp_eTypeVariable(v); });
      write(u"}");
    }
    write(u" = \n");
    pp_eTypeExpression(eTools::getMemberNormalizedType(member));
    pp_MemberAttributes(*info);
  } else if (member->as<M::reservedTerm>()) {
    write(u" = \n");
    pp_eTypeExpression(eTools::getMemberNormalizedType(member));
  } else {
    lpp_eTypeOpt(eTools::getMemberNormalizedType(member));
    if (auto* constant = member->as<M::constant>()) {
      write(u" = \n");
      pp_eTerm(constant->info->_getValueTerm());
      pp_MemberAttributes(*info);
      // The calculated value, when it is not the value term itself.
      const termValue* value = constant->info->_tryGetValue();
      if (value && value->isValue() && !eTree::equalValues(value->term(), constant->info->_getValueTerm())) {
        write(u" /* ");
        pp_eTerm(value->term());
        write(u" */");
      }
    } else if (auto* predicate = member->as<M::predicate>()) {
      const eTerm* linkName = predicate->info->_tryGetLinkName();
      if (linkName && !linkName->as<eTerm::noTerm>()) {
        write(u" as ");
        eTreePP::pp_eTerm(linkName);
      }
      pp_MemberAttributes(*info);
      pp_AdditionalPredicateOrPropertyInfo(*predicate->info);
    } else if (auto* constructor = member->as<M::constructor>()) {
      pp_MemberAttributes(*info);
      pp_AdditionalPredicateOrPropertyInfo(*constructor->info);
    } else if (member->as<M::fact>()) {
      pp_MemberAttributes(*info);
    } else if (auto* variable = member->as<M::factVariable>()) {
      lpp_eTermOpt(u" := ", variable->info->initValue());
      pp_MemberAttributes(*info);
    } else if (auto* property = member->as<M::property>()) {
      write(property->info->isReadOnly() ? u" (o)" : u" (i)");
      pp_MemberAttributes(*info);
      pp_AdditionalPredicateOrPropertyInfo(*property->info);
    }
  }
  stop();
}

void eTreePP::lpp_eTypeOpt(const eTypeExpression* type) {
  if (type->as<eTypeExpression::noTypeExpression>()) return;
  write(u" : ");
  pp_eTypeExpression(type);
}

void eTreePP::pp_MemberAttributes(const eMemberInfo& info) {
  List<attribute*> attributes = info.attributeList();
  if (attributes.empty()) return;
  write(u" [");
  bool first = true;
  for (attribute* a : attributes) {
    if (!first) write(u", ");
    first = false;
    write(a->_toMessage());
  }
  write(u"]");
}

void eTreePP::pp_AdditionalPredicateOrPropertyInfo(const ePredicateInfo& info) {
  if (ePredicateInfo* original = info._tryGetPredicatesFromOriginalInfo())
    writef(u" /* from '%s' */", original->ownScope().name);
}

}  // namespace zrk::compiler
