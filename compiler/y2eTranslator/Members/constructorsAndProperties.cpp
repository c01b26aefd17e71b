// Constructors sections (one constructor member per predicate property and
// flow pattern) and properties sections (one property member per flow:
// "(i)", "(o)", or both when no flow is written).
#include <string>

#include "compiler/compiler/compilation.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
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

// c239: a constructor already returns its object.
void error_ConstructorAsFunction(translation& t, const yName* name, int32_t arity, eScope& scope) {
  std::u16string text = zrk::format(u"%s::%s/%d", scopeObject(scope).message(), name->text, arity);
  t.c.messages.errorAndContinue(basicTypes::_getShortCursor(name->cursor),
                                message(MessageKind::constructorAsFunction, {text}));
}

// A constructor without predicate property: a procedure in the language's
// own convention with the flows of its argument attributes.
void translatePlainConstructor(translation& t, const yTree::yPredicateDeclaration::predicate* d, eScope& scope) {
  eAnonymousTypeVariableInfo::resetCount(t.ctx);
  formalArguments arguments = translateFormalArguments(t, d->arguments);
  List<argumentAttribute*> argumentAttributes = y2e_argumentAttributesAll_withCheck(t, 1, d->arguments);
  List<const eFlow*> flows = flowPatternFromArgumentAttributes(t, *d->name->cursor, arguments.arity, argumentAttributes);
  syntax::cursor* typeCursor = yTools::_getMaxCursor_formalArgumentList(t.ctx.arena(), d->name->cursor, d->arguments);
  const eFlowPattern* pattern = mk_FlowPattern(t, flows, arguments.ellipsis);
  const eTypeExpression* type =
      mk_ArrowType(t, *typeCursor, arguments.types, arguments.ellipsis, eTree::noTypeExpression(),
                   predicateMode::pm_procedure, pattern, CallingConvention::cc_zarnik, argumentAttributes, false);
  List<attribute*> attributes = y2e_memberAttributesAll_withCheck(t, d->attributes);
  createConstructorDeclarationForScope(t, d->name, arguments.arity, type, eTree::noTerm(), attributes, scope);
}

// The constructors of one predicate property, as if it were the only one.
void translateConstructorProperty(translation& t, const yTree::yPredicateDeclaration::predicate* d,
                                  const yPredicateProperty* property, eScope& scope) {
  predicateMode mode = translatePredicateMode(property->mode);
  callingConventionAndApi convention = translateCallingConvention(t, property->callingConvention);
  List<argumentAttribute*> argumentAttributes = y2e_argumentAttributesAll_withCheck(t, 1, d->arguments);
  List<attribute*> attributes = y2e_memberAttributesAll_withCheck(t, d->attributes);
  if (property->flowPatterns.empty()) {
    eAnonymousTypeVariableInfo::resetCount(t.ctx);
    formalArguments arguments = translateFormalArguments(t, d->arguments);
    List<const eFlow*> flows =
        flowPatternFromArgumentAttributes(t, *d->name->cursor, arguments.arity, argumentAttributes);
    const eFlowPattern* pattern = mk_FlowPattern(t, flows, arguments.ellipsis);
    syntax::cursor* typeCursor =
        yTools::_getMaxCursor_formalArgumentList(t.ctx.arena(), d->name->cursor, d->arguments);
    const eTypeExpression* type =
        mk_ArrowType(t, *typeCursor, arguments.types, arguments.ellipsis, eTree::noTypeExpression(), mode, pattern,
                     convention.convention, argumentAttributes, convention.apicall);
    const eTerm* linkName = translateTerm(t, property->linkName);
    createConstructorDeclarationForScope(t, d->name, arguments.arity, type, linkName, attributes, scope);
    return;
  }
  syntax::cursor* typeCursor = yTools::_getMaxCursor_formalArgumentList(t.ctx.arena(), d->name->cursor, d->arguments);
  for (const yFlowPatternItem* item : property->flowPatterns) {
    eAnonymousTypeVariableInfo::resetCount(t.ctx);
    formalArguments arguments = translateFormalArguments(t, d->arguments);
    const eFlowPattern* pattern =
        translateFlowPatternItem(t, item, arguments.arity, arguments.ellipsis, allowedAnyFlow(scope));
    checkArgumentFlowAttributes(t, pattern, argumentAttributes);
    const eTypeExpression* type =
        mk_ArrowType(t, *typeCursor, arguments.types, arguments.ellipsis, eTree::noTypeExpression(), mode, pattern,
                     convention.convention, argumentAttributes, convention.apicall);
    const eTerm* linkName = translateTerm(t, property->linkName);
    createConstructorDeclarationForScope(t, d->name, arguments.arity, type, linkName, attributes, scope);
  }
}

void translateConstructor(translation& t, const yPredicateDeclaration* declaration, eScope& scope) {
  // A constructor declared by a predicate domain is phase 2's finding.
  auto* d = declaration->as<yPredicateDeclaration::predicate>();
  if (!d) return;
  if (!d->returnValue->as<yReturnValue::formula>()) {
    error_ConstructorAsFunction(t, d->name, static_cast<int32_t>(d->arguments.size()), scope);
    return;
  }
  if (d->properties.empty()) {
    translatePlainConstructor(t, d, scope);
    return;
  }
  // Each property alone, in the order written; the formal arguments and
  // the attributes are translated anew for each.
  for (const yPredicateProperty* property : d->properties) translateConstructorProperty(t, d, property, scope);
}

// The flow of "(i)" or "(o)"; any other item is c161 and fails.
const eFlow* tryGetPropertyFlow_WithCheck(translation& t, const yFlowPatternItem* item) {
  if (auto* pattern = item->as<yFlowPatternItem::flowPattern>(); pattern && !pattern->flows.empty())
    if (auto* simple = pattern->flows.front()->as<yFlow::simple>(); simple && pattern->flows.tail().empty()) {
      if (simple->text == u"i") return make<eFlow::input>(t.ctx, eFlowInfo::_new(t.ctx, *simple->cursor));
      if (simple->text == u"o") return make<eFlow::output>(t.ctx, eFlowInfo::_new(t.ctx, *simple->cursor));
    }
  t.c.messages.errorAndContinue(basicTypes::_getShortCursor(yTools::_getCursor_yFlowPatternItem(item)),
                                message(MessageKind::tokenExpected, {std::u16string(u"only flow pattern (i) or (o)")}));
  return nullptr;
}

// Input then output at the declaration when no item is written; else the
// flow of each good item, in order.
std::vector<const eFlow*> getPropertyFlowList(translation& t, const syntax::cursor* at,
                                              List<const yFlowPatternItem*> items) {
  if (items.empty())
    return {make<eFlow::input>(t.ctx, eFlowInfo::_new(t.ctx, *at)),
            make<eFlow::output>(t.ctx, eFlowInfo::_new(t.ctx, *at))};
  std::vector<const eFlow*> flows;
  for (const yFlowPatternItem* item : items)
    if (const eFlow* flow = tryGetPropertyFlow_WithCheck(t, item)) flows.push_back(flow);
  return flows;
}

void createPropertyDeclarationForScope(translation& t, const yName* name, eMemberKind kind,
                                       const eTypeExpression* type, const eFlow* flow,
                                       List<const yTerm*> attributeTerms, eScope& scope) {
  List<attribute*> attributes = y2e_memberAttributesAll_withCheck(t, attributeTerms);
  ePropertyInfo* info =
      ePropertyInfo::_new(t.ctx, *name->cursor, name->identity, name->text, scope, type, flow, kind, attributes);
  const eMemberDeclaration* member = make<eMemberDeclaration::property>(t.ctx, info);
  scopeObject(scope).addMember_withCheck(member);
  info->initialAttributesSemantic(member);
}

void translatePropertyDeclaration(translation& t, const yPropertyDeclaration* declaration, eMemberKind kind,
                                  eScope& scope) {
  std::vector<const eFlow*> flows = getPropertyFlowList(t, declaration->cursor, declaration->flowPatterns);
  for (const eFlow* flow : flows) {
    const eTypeExpression* type = translateTypeExpression(t, declaration->type);
    createPropertyDeclarationForScope(t, declaration->name, kind, type, flow, declaration->attributes, scope);
  }
}

}  // namespace

void translateConstructorList(translation& t, List<const yPredicateDeclaration*> declarations, eScope& scope) {
  for (const yPredicateDeclaration* declaration : declarations) translateConstructor(t, declaration, scope);
}

void translatePropertyDeclarationList(translation& t, List<const yPropertyDeclaration*> declarations,
                                      const ySectionQualifier* qualifier, eScope& scope) {
  eMemberKind kind = translateSectionQualifier(qualifier, scope);
  for (const yPropertyDeclaration* declaration : declarations) translatePropertyDeclaration(t, declaration, kind, scope);
}

}  // namespace zrk::compiler::y2eTranslator
