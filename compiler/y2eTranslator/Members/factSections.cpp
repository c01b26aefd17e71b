// Facts sections: each fact or fact variable becomes a member of the scope
// and a functor of its fact database's compound type. A named section is
// its own database, with a constant that names it; the facts of sections
// without a name are collected per scope (class facts and object facts
// apart, in the translator's state) for the default databases that the
// scope gets after its sections.
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/Unit/constantData.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/Attributes/y2eAttributes.h"
#include "compiler/y2eTranslator/Members/memberSupport.h"
#include "compiler/y2eTranslator/Members/y2eMembers.h"
#include "compiler/y2eTranslator/Types/y2eTypes.h"
#include "foundation/format.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;

namespace {

Symbol defaultFactDBName(eScope& scope, std::u16string_view suffix) {
  return intern(zrk::format(u"%s%s", scopeObject(scope).originalName(), suffix));
}
Symbol getDefaultClassFactDBName(eScope& scope) { return defaultFactDBName(scope, u"@classDB"); }
Symbol getDefaultObjectFactDBName(eScope& scope) { return defaultFactDBName(scope, u"@objectDB"); }

const eTypeName* mk_DefaultFactDBTypeName(translation& t, eTypeNameInfo* info, Symbol name) {
  return make<eTypeName>(t.ctx, info, make<eScopeExprOpt::noScope>(t.ctx), name, name.text());
}

// The type name of the section's database: the section's name, else the
// scope's default class or object database.
const eTypeName* sectionName2TypeName(translation& t, eScope& scope, const ySectionName* name,
                                      const ySectionQualifier* qualifier) {
  if (auto* named = name->as<ySectionName::sectionName>())
    return make<eTypeName>(t.ctx, eTypeNameInfo::_new(t.ctx, *named->name->cursor),
                           make<eScopeExprOpt::noScope>(t.ctx), named->name->identity, named->name->text);
  if (auto* classWord = qualifier->as<ySectionQualifier::classSectionQualifier>())
    return mk_DefaultFactDBTypeName(t, eTypeNameInfo::_new(t.ctx, *classWord->cursor),
                                    getDefaultClassFactDBName(scope));
  return mk_DefaultFactDBTypeName(t, eTypeNameInfo::_new(t.ctx, scopeObject(scope).getCursor()),
                                  getDefaultObjectFactDBName(scope));
}

const eFlowPattern* anyflowAt(translation& t, const syntax::cursor* at) {
  return make<eFlowPattern::anyFlowPattern>(t.ctx, eAnyflowInfo::_new(t.ctx, *at));
}

// Warning 288 for a single fact (procedure) without arguments.
void checkSingleFactWithoutArgs(translation& t, const eMemberDeclaration* member) {
  auto* fact = member->as<eMemberDeclaration::fact>();
  if (!fact) return;
  auto* type = fact->info->type()->as<eTypeExpression::arrowType>();
  if (!type || !type->arguments->list().empty() || type->info->_getMode() != predicateMode::pm_procedure) return;
  t.c.messages.warning(basicTypes::_getShortCursor(&fact->info->getCursor()),
                       message(MessageKind::singleFactWithoutArgs, {eTools::memberOnlyName2Message(member)}));
}

const eMemberDeclaration* translateFactDeclaration2(translation& t, const yFactDeclaration* declaration,
                                                    eMemberKind kind, eScope& scope) {
  if (auto* fact = declaration->as<yFactDeclaration::ordinaryFact>()) {
    formalArguments arguments = translateFormalArguments(t, fact->arguments);
    predicateMode mode = translatePredicateMode_forFacts(fact->mode);
    // The type ends where a predicate property of the mode alone would.
    yReturnValue::formula formula{{yReturnValue::Kind::formula}};
    yCallingConvention::defaultCallingConvention convention{{yCallingConvention::Kind::defaultCallingConvention}};
    yTerm::noTerm noLinkName{{yTerm::Kind::noTerm}};
    yPredicateProperty property{fact->mode, {}, &convention, &noLinkName};
    syntax::cursor* typeCursor =
        yTools::_getMaxCursor_arrowTE(t.ctx.arena(), fact->name->cursor, fact->arguments, &formula, &property);
    const eTypeExpression* type =
        mk_ArrowType(t, *typeCursor, arguments.types, make<eEllipsisType::noEllipsis>(t.ctx),
                     eTree::noTypeExpression(), mode, anyflowAt(t, fact->cursor), CallingConvention::cc_zarnik, {},
                     false);
    List<attribute*> attributes = y2e_memberAttributesAll_withCheck(t, fact->attributes);
    eFactInfo* info = eFactInfo::_new(t.ctx, *fact->cursor, arguments.arity, fact->name->identity, fact->name->text,
                                      scope, type, mode, kind, attributes);
    const eMemberDeclaration* member = make<eMemberDeclaration::fact>(t.ctx, info);
    checkSingleFactWithoutArgs(t, member);
    return member;
  }
  auto* variable = declaration->as<yFactDeclaration::factVariable>();
  const eTerm* value = translateTerm_inContext(t, variable->initialValue, termContext::tc_FactInitialization);
  List<attribute*> attributes = y2e_memberAttributesAll_withCheck(t, variable->attributes);
  const eTypeExpression* type = translateTypeExpression(t, variable->type);
  eFactInfo* info = eFactInfo::_new_factVariable(t.ctx, *variable->cursor, variable->name->identity,
                                                 variable->name->text, scope, type, value, kind, attributes);
  return make<eMemberDeclaration::factVariable>(t.ctx, info);
}

// The fact's member, checked and added to the scope.
const eMemberDeclaration* translateFactDeclaration(translation& t, const yFactDeclaration* declaration,
                                                   const ySectionQualifier* qualifier, eScope& scope) {
  eMemberKind kind = translateSectionQualifier(qualifier, scope);
  const eMemberDeclaration* member = translateFactDeclaration2(t, declaration, kind, scope);
  scopeObject(scope).addMember_withCheck(member);
  eTools::getFactInfo(t.ctx, member)->initialAttributesSemantic(member);
  return member;
}

// The fact's functor in its database (of the type name), added to the
// scope: a fact variable's through the checks, an ordinary fact's without.
const eMemberDeclaration* translateFactDeclarationToFunctor(translation& t, const yFactDeclaration* declaration,
                                                            eScope& scope, const eTypeName* database,
                                                            eFactInfo& fact) {
  const eTypeExpression* databaseType = make<eTypeExpression::typeName>(t.ctx, database);
  const eEllipsisType* noEllipsis = make<eEllipsisType::noEllipsis>(t.ctx);
  if (auto* variable = declaration->as<yFactDeclaration::factVariable>()) {
    const eTypeExpression* valueType = translateTypeExpression(t, variable->type);
    syntax::cursor typeCursor = eTools::getCursor_eTypeExpression(valueType);
    const eTypeExpression* type =
        mk_ArrowType(t, typeCursor, makeList(t.ctx.arena(), {valueType}), noEllipsis, databaseType,
                     predicateMode::pm_procedure, anyflowAt(t, variable->cursor), CallingConvention::cc_zarnik, {},
                     false);
    eFunctorInfo* functor = eFunctorInfo::_new_FactOrFactVariable(
        t.ctx, *variable->cursor, 1, variable->name->identity, variable->name->text, scope, type, fact);
    fact.factFunctor(*functor);
    const eMemberDeclaration* member = make<eMemberDeclaration::functor>(t.ctx, functor);
    scopeObject(scope).addMember_withCheck(member);
    return member;
  }
  auto* ordinary = declaration->as<yFactDeclaration::ordinaryFact>();
  formalArguments arguments = translateFormalArguments(t, ordinary->arguments);
  List<argumentAttribute*> argumentAttributes = y2e_argumentAttributesAll_withCheck(t, 1, ordinary->arguments);
  syntax::cursor* typeCursor =
      yTools::_getMaxCursor_formalArgumentList(t.ctx.arena(), ordinary->name->cursor, ordinary->arguments);
  const eTypeExpression* type =
      mk_ArrowType(t, *typeCursor, arguments.types, noEllipsis, databaseType, predicateMode::pm_procedure,
                   anyflowAt(t, ordinary->cursor), CallingConvention::cc_zarnik, argumentAttributes, false);
  eFunctorInfo* functor = eFunctorInfo::_new_FactOrFactVariable(
      t.ctx, *ordinary->cursor, arguments.arity, ordinary->name->identity, ordinary->name->text, scope, type, fact);
  fact.factFunctor(*functor);
  const eMemberDeclaration* member = make<eMemberDeclaration::functor>(t.ctx, functor);
  scopeObject(scope).addMember(member);
  return member;
}

bool isSameDBKind(const eDomainInfo& database, eMemberKind kind) {
  return kind == eMemberKind::classMember ? database.isClassFactDB() : database.isObjectFactDB();
}

// A default database of the name and kind that the scope already holds is
// extended (the new functors first); otherwise a new one is declared.
eDomainInfo* createNew_OrUpdate_FactDB(translation& t, const syntax::cursor& at, Symbol name,
                                       std::u16string_view text, eScope& scope, const eTypeExpression* type,
                                       eMemberKind kind) {
  auto* added = type->as<eTypeExpression::compoundType>();
  eScopeSupport& object = scopeObject(scope);
  for (const eMemberDeclaration* candidate : object.getDomain_nd(name, 0)) {
    auto* domain = candidate->as<eMemberDeclaration::domain>();
    if (!domain || !domain->parameters.empty() || !domain->info->isDefaultFactDBDomain()) continue;
    auto* held = domain->info->type()->as<eTypeExpression::compoundType>();
    if (!added || !held || !eTree::equalValues(held->alignment, added->alignment) ||
        !isSameDBKind(*domain->info, kind))
      continue;
    ListBuilder functors(t.ctx.arena());
    functors.appendAll(added->functors);
    functors.appendAll(held->functors);
    domain->info->type(make<eTypeExpression::compoundType>(t.ctx, functors.list<const eMemberDeclaration*>(),
                                                           added->alignment));
    return domain->info;
  }
  eDomainInfo* info = eDomainInfo::_new_FactDB(t.ctx, at, 0, name, text, scope, type, kind);
  object.addDomain(make<eMemberDeclaration::domain>(t.ctx, info, List<const eTypeVariable*>{}));
  return info;
}

// The database of the functors, of the member kind of its facts.
eDomainInfo* createFactDomain(translation& t, const syntax::cursor& at, List<const eMemberDeclaration*> functors,
                              eMemberKind kind, Symbol name, std::u16string_view text, eScope& scope) {
  const eTypeExpression* type = make<eTypeExpression::compoundType>(t.ctx, functors, eTree::noTerm());
  return createNew_OrUpdate_FactDB(t, at, name, text, scope, type, kind);
}

void storeUnnamedFactFunctors_IfAny(translation& t, const syntax::cursor& at,
                                    List<const eMemberDeclaration*> functors, const ySectionQualifier* qualifier) {
  if (functors.empty()) return;
  y2eTranslatorState& state = t.c.translator;
  bool classFacts = qualifier->as<ySectionQualifier::classSectionQualifier>() != nullptr;
  std::optional<syntax::cursor>& first =
      classFacts ? state.firstClassFactFunctorCursor_det : state.firstObjectFactFunctorCursor_det;
  if (!first) first = t.ctx.keepCursor(at);
  std::vector<const eMemberDeclaration*>& collected =
      classFacts ? state.classFactFunctor_nd : state.objectFactFunctor_nd;
  for (const eMemberDeclaration* functor : functors) collected.push_back(functor);
}

void createFactDomain_OrStoreFunctors(translation& t, const syntax::cursor& at,
                                      List<const eMemberDeclaration*> functors, const ySectionQualifier* qualifier,
                                      const ySectionName* name, eScope& scope) {
  auto* named = name->as<ySectionName::sectionName>();
  if (!named) {
    storeUnnamedFactFunctors_IfAny(t, at, functors, qualifier);
    return;
  }
  const syntax::cursor& nameCursor = *named->name->cursor;
  eDomainInfo* database = createFactDomain(t, nameCursor, functors, translateSectionQualifier(qualifier, scope),
                                           named->name->identity, named->name->text, scope);
  if (!database->errorFlag())
    eTools::createNamedFactDatabaseConstant(t.ctx, nameCursor, named->name->identity, named->name->text,
                                            scopeObject(scope));
}

// The default database of the facts collected, marked as such; the
// collection is emptied.
void createUnnamedFactDomain_IfAny(translation& t, eScope& scope, std::optional<syntax::cursor>& first,
                                   std::vector<const eMemberDeclaration*>& collected, eMemberKind kind,
                                   Symbol name) {
  if (!first) return;
  ListBuilder functors(t.ctx.arena());
  for (const eMemberDeclaration* functor : collected) functors.append(functor);
  eDomainInfo* database =
      createFactDomain(t, *first, functors.list<const eMemberDeclaration*>(), kind, name, name.text(), scope);
  database->isDefaultFactDBDomain(true);
  first.reset();
  collected.clear();
}

}  // namespace

void translateFactDeclarationList(translation& t, const syntax::cursor* at, List<const yFactDeclaration*> facts,
                                  const ySectionQualifier* qualifier, const ySectionName* name, eScope& scope) {
  const eTypeName* database = sectionName2TypeName(t, scope, name, qualifier);
  ListBuilder functors(t.ctx.arena());
  for (const yFactDeclaration* fact : facts) {
    const eMemberDeclaration* member = translateFactDeclaration(t, fact, qualifier, scope);
    eFactInfo* info = eTools::getFactInfo(t.ctx, member);
    functors.append(translateFactDeclarationToFunctor(t, fact, scope, database, *info));
  }
  createFactDomain_OrStoreFunctors(t, *at, functors.list<const eMemberDeclaration*>(), qualifier, name, scope);
}

void createUnnamedClassFactDomain_IfAny(translation& t, eScope& scope) {
  y2eTranslatorState& state = t.c.translator;
  createUnnamedFactDomain_IfAny(t, scope, state.firstClassFactFunctorCursor_det, state.classFactFunctor_nd,
                                eMemberKind::classMember, getDefaultClassFactDBName(scope));
}

void createUnnamedObjectFactDomain_IfAny(translation& t, eScope& scope) {
  y2eTranslatorState& state = t.c.translator;
  createUnnamedFactDomain_IfAny(t, scope, state.firstObjectFactFunctorCursor_det, state.objectFactFunctor_nd,
                                scopeObject(scope).getPredicateDefaultMemberKind(), getDefaultObjectFactDBName(scope));
}

}  // namespace zrk::compiler::y2eTranslator
