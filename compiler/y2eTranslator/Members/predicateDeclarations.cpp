// Predicate declarations: one predicate member per flow pattern of each
// predicate property, each with its own arrow type, translated from the
// formal arguments anew; the cursor of each member tells it apart.
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/Attributes/y2eAttributes.h"
#include "compiler/y2eTranslator/Members/memberSupport.h"
#include "compiler/y2eTranslator/Members/y2eMembers.h"
#include "compiler/y2eTranslator/Types/y2eTypes.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;

namespace {

// Whether the declaration has one predicate property or several.
enum class isSinglePredicate { singleMode, multipleMode };

// The name's cursor for a single property, else the cursor of the
// property's mode keyword.
const syntax::cursor* getPredicateCursor1(translation& t, const syntax::cursor* nameCursor, isSinglePredicate single,
                                          const yModeWithCursor* mode) {
  if (single == isSinglePredicate::singleMode) return nameCursor;
  auto* written = mode->as<yModeWithCursor::mode>();
  if (!written)
    t.ctx.internalError(basicTypes::_getShortCursor(nameCursor), u"multipleMode is incompartible with defaultMode");
  return written->cursor;
}

// With two or more flow pattern items, each item's own cursor.
const syntax::cursor* getPredicateCursor2(translation& t, const syntax::cursor* nameCursor, isSinglePredicate single,
                                          const yModeWithCursor* mode, const yFlowPatternItem* item,
                                          List<const yFlowPatternItem*> items) {
  if (items.size() >= 2) return yTools::_getCursor_yFlowPatternItem(item);
  return getPredicateCursor1(t, nameCursor, single, mode);
}

void createPredicateDeclarationForScope(translation& t, const syntax::cursor& at, int32_t arity, const yName* name,
                                        eMemberKind kind, const eTypeExpression* type, const eTerm* linkName,
                                        List<attribute*> attributes, eScope& scope) {
  ePredicateInfo* info =
      ePredicateInfo::_new(t.ctx, at, arity, name->identity, name->text, scope, type, kind, attributes);
  const eMemberDeclaration* member = make<eMemberDeclaration::predicate>(t.ctx, info);
  info->setLinkName(linkName);
  scopeObject(scope).addMember_withCheck(member);
  info->initialAttributesSemantic(member);
}

struct declarationParts {
  const yName* name;
  eMemberKind kind;
  List<const yFormalArgument*> arguments;
  const yReturnValue* returnValue;
  List<attribute*> attributes;
  List<argumentAttribute*> argumentAttributes;
};

void translatePredicateProperty(translation& t, const declarationParts& d, const yPredicateProperty* property,
                                isSinglePredicate single, eScope& scope) {
  syntax::cursor* typeCursor = yTools::_getMaxCursor_arrowTE(t.ctx.arena(), d.name->cursor, d.arguments,
                                                             d.returnValue, property);
  if (!property->flowPatterns.empty()) {
    predicateMode mode = translatePredicateMode(property->mode);
    callingConventionAndApi convention = translateCallingConvention(t, property->callingConvention);
    const eTerm* linkName = translateTerm(t, property->linkName);
    for (const yFlowPatternItem* item : property->flowPatterns) {
      const syntax::cursor* at =
          getPredicateCursor2(t, d.name->cursor, single, property->mode, item, property->flowPatterns);
      eAnonymousTypeVariableInfo::resetCount(t.ctx);
      formalArguments arguments = translateFormalArguments(t, d.arguments);
      const eFlowPattern* flows =
          translateFlowPatternItem(t, item, arguments.arity, arguments.ellipsis, allowedAnyFlow(scope));
      checkArgumentFlowAttributes(t, flows, d.argumentAttributes);
      const eTypeExpression* result = translateReturnValue(t, d.returnValue);
      const eTypeExpression* type =
          mk_ArrowType(t, *typeCursor, arguments.types, arguments.ellipsis, result, mode, flows,
                       convention.convention, d.argumentAttributes, convention.apicall);
      createPredicateDeclarationForScope(t, *at, arguments.arity, d.name, d.kind, type, linkName, d.attributes,
                                         scope);
    }
    return;
  }
  const syntax::cursor* at = getPredicateCursor1(t, d.name->cursor, single, property->mode);
  eAnonymousTypeVariableInfo::resetCount(t.ctx);
  formalArguments arguments = translateFormalArguments(t, d.arguments);
  List<const eFlow*> flows = flowPatternFromArgumentAttributes(t, *at, arguments.arity, d.argumentAttributes);
  callingConventionAndApi convention = translateCallingConvention(t, property->callingConvention);
  const eTypeExpression* result = translateReturnValue(t, d.returnValue);
  predicateMode mode = translatePredicateMode(property->mode);
  const eFlowPattern* pattern = mk_FlowPattern(t, flows, arguments.ellipsis);
  const eTypeExpression* type = mk_ArrowType(t, *typeCursor, arguments.types, arguments.ellipsis, result, mode,
                                             pattern, convention.convention, d.argumentAttributes, convention.apicall);
  const eTerm* linkName = translateTerm(t, property->linkName);
  createPredicateDeclarationForScope(t, *at, arguments.arity, d.name, d.kind, type, linkName, d.attributes, scope);
}

// A declaration without mode, flow pattern, calling convention or link
// name: one procedure in the language's own convention, default flows.
void translatePlainPredicate(translation& t, const declarationParts& d, const ySectionQualifier* qualifier,
                             List<const yTerm*> attributeTerms, eScope& scope) {
  eAnonymousTypeVariableInfo::resetCount(t.ctx);
  formalArguments arguments = translateFormalArguments(t, d.arguments);
  List<argumentAttribute*> argumentAttributes = y2e_argumentAttributesAll_withCheck(t, 1, d.arguments);
  List<const eFlow*> flows = flowPatternFromArgumentAttributes(t, *d.name->cursor, arguments.arity, argumentAttributes);
  syntax::cursor* typeCursor = yTools::_getMaxCursor_formalArgumentListAndReturnValue(
      t.ctx.arena(), d.name->cursor, d.arguments, d.returnValue);
  const eTypeExpression* result = translateReturnValue(t, d.returnValue);
  const eFlowPattern* pattern = mk_FlowPattern(t, flows, arguments.ellipsis);
  const eTypeExpression* type =
      mk_ArrowType(t, *typeCursor, arguments.types, arguments.ellipsis, result, predicateMode::pm_procedure, pattern,
                   CallingConvention::cc_zarnik, argumentAttributes, false);
  eMemberKind kind = translateSectionQualifier(qualifier, scope);
  List<attribute*> attributes = y2e_memberAttributesAll_withCheck(t, attributeTerms);
  createPredicateDeclarationForScope(t, *d.name->cursor, arguments.arity, d.name, kind, type, eTree::noTerm(),
                                     attributes, scope);
}

void translatePredicateDeclaration(translation& t, const yPredicateDeclaration* declaration,
                                   const ySectionQualifier* qualifier, eScope& scope) {
  if (auto* instance = declaration->as<yPredicateDeclaration::predicateDomainInstance>()) {
    eMemberKind kind = translateSectionQualifier(qualifier, scope);
    const eTypeExpression* type = translateTypeExpression(t, instance->type);
    const eTerm* linkName = translateTerm(t, instance->linkName);
    List<attribute*> attributes = y2e_memberAttributesAll_withCheck(t, instance->attributes);
    createPredicateDeclarationForScope(t, *instance->name->cursor, -1, instance->name, kind, type, linkName,
                                       attributes, scope);
    return;
  }
  auto* predicate = declaration->as<yPredicateDeclaration::predicate>();
  declarationParts d{predicate->name, eMemberKind::objectMember, predicate->arguments, predicate->returnValue, {}, {}};
  if (predicate->properties.empty()) {
    translatePlainPredicate(t, d, qualifier, predicate->attributes, scope);
    return;
  }
  d.kind = translateSectionQualifier(qualifier, scope);
  d.argumentAttributes = y2e_argumentAttributesAll_withCheck(t, 1, predicate->arguments);
  d.attributes = y2e_memberAttributesAll_withCheck(t, predicate->attributes);
  isSinglePredicate single = predicate->properties.size() == 1 ? isSinglePredicate::singleMode
                                                               : isSinglePredicate::multipleMode;
  for (const yPredicateProperty* property : predicate->properties)
    translatePredicateProperty(t, d, property, single, scope);
}

}  // namespace

void translatePredicateDeclarationList(translation& t, List<const yPredicateDeclaration*> declarations,
                                       const ySectionQualifier* qualifier, eScope& scope) {
  for (const yPredicateDeclaration* declaration : declarations)
    translatePredicateDeclaration(t, declaration, qualifier, scope);
}

void createConstructorDeclarationForScope(translation& t, const yName* name, int32_t arity,
                                          const eTypeExpression* type, const eTerm* linkName,
                                          List<attribute*> attributes, eScope& scope) {
  ePredicateInfo* info =
      ePredicateInfo::_new_constructor(t.ctx, *name->cursor, arity, name->identity, name->text, scope, type, attributes);
  const eMemberDeclaration* member = make<eMemberDeclaration::constructor>(t.ctx, info);
  info->setLinkName(linkName);
  scopeObject(scope).addMember_withCheck(member);
  info->initialAttributesSemantic(member);
}

}  // namespace zrk::compiler::y2eTranslator
