#include "compiler/parser/yTools.h"

#include "compiler/api/basicTypes.h"
#include "foundation/exception.h"
#include "foundation/format.h"

namespace zrk::yTree::yTools {

using syntax::packedCursor;

namespace {

// The cursor field of whichever alternative n holds; every alternative
// passed here has one.
template <class Domain, class... Alternatives>
cursor* cursorField(const Domain* n) {
  cursor* c = nullptr;
  (void)((n->kind == Alternatives::tag && (c = static_cast<const Alternatives*>(n)->cursor, true)) || ...);
  return c;
}

cursor* predefined() { return basicTypes::_createPredefinedCursor(); }

// c with its end moved to end (same file, start and comment lists).
cursor* extendTo(Arena& arena, const cursor* c, packedCursor end) {
  return basicTypes::_createCursor(arena, c->file(), c->start(), end, c->preComments, c->postComments);
}

}  // namespace

cursor* _getCursor_yName(const yName* n) { return n->cursor; }
cursor* _getCursor_yScopeExpr(const yScopeExpr* n) { return n->name->cursor; }

cursor* _getCursor_yScopeKind(const yScopeKind* n) {
  return cursorField<yScopeKind, yScopeKind::interfaceKind, yScopeKind::classKind, yScopeKind::implementKind>(n);
}

cursor* _getCursor_yUnit(const yUnit* n) {
  if (auto s = n->as<yUnit::scope>()) return _getCursor_yScopeKind(s->beginKind);
  return cursorField<yUnit, yUnit::zarnikGoal, yUnit::directiveOutsideScope, yUnit::conditionalUnit,
                     yUnit::namespaceDeclaration>(n);
}

cursor* _getCursor_yCompilerDirective(const yCompilerDirective* n) {
  using D = yCompilerDirective;
  switch (n->kind) {
    case D::Kind::directiveInclude: return _getCursor_yTerm(n->as<D::directiveInclude>()->file);
    case D::Kind::directiveRequire: return _getCursor_yTerm(n->as<D::directiveRequire>()->file);
    case D::Kind::directiveError: return _getCursor_yTerm(n->as<D::directiveError>()->text);
    case D::Kind::directiveMessage: return _getCursor_yTerm(n->as<D::directiveMessage>()->text);
    case D::Kind::directiveOptions: return _getCursor_yTerm(n->as<D::directiveOptions>()->options);
    case D::Kind::directiveExport: return n->as<D::directiveExport>()->cursor;
    case D::Kind::directiveExternally: return n->as<D::directiveExternally>()->cursor;
  }
  return predefined();
}

cursor* _getCursor_yConditionalUnitExpression(const yConditionalUnitExpression* n) {
  if (auto f = n->as<yConditionalUnitExpression::ifFormula>()) return _getCursor_yTerm(f->condition);
  return _getCursor_yCompilerDirective(n->as<yConditionalUnitExpression::ifDirective>()->directive);
}

cursor* _getCursor_yDirectiveExternallySubject(const yDirectiveExternallySubject* n) {
  if (auto s = n->as<yDirectiveExternallySubject::externalScope>()) return _getCursor_yScopeExpr(s->scope);
  return _getCursor_yScopeExpr(n->as<yDirectiveExternallySubject::externalScopeFromComponent>()->scope);
}

cursor* _getCursor_yTerm(const yTerm* n) {
  using T = yTerm;
  switch (n->kind) {
    case T::Kind::noTerm: return predefined();
    case T::Kind::literal: return _getCursor_yLiteral(n->as<T::literal>()->value);
    case T::Kind::variable: return _getCursor_yVariable(n->as<T::variable>()->value);
    case T::Kind::namedTerm: return n->as<T::namedTerm>()->name->cursor;
    case T::Kind::typeExpressionTerm: return _getCursor_yTypeExpression(n->as<T::typeExpressionTerm>()->type);
    default:
      return cursorField<T, T::scopeQualifiedTerm, T::termQualifiedTerm, T::termApplication, T::binaryInclusion,
                         T::erroneousValue, T::andTerm, T::orTerm, T::cutTerm, T::ifThenElseTerm, T::foreachTerm,
                         T::anonymousPredicateTerm, T::tryCatchTerm, T::finallyTerm, T::orElseTerm>(n);
  }
}

cursor* _getCursor_yLiteral(const yLiteral* n) {
  using L = yLiteral;
  return cursorField<L, L::integral, L::float_, L::character, L::string, L::binary>(n);
}

cursor* _getCursor_yVariable(const yVariable* n) {
  if (auto v = n->as<yVariable::variableName>()) return v->name->cursor;
  return cursorField<yVariable, yVariable::anonymousVariable, yVariable::ellipsisVariable>(n);
}

cursor* _getCursor_yTypeExpression(const yTypeExpression* n) {
  using E = yTypeExpression;
  switch (n->kind) {
    case E::Kind::noneTypeExpression: return predefined();
    case E::Kind::typeName: return _getCursor_yTypeName(n->as<E::typeName>()->name);
    case E::Kind::typeVariableExpression: return n->as<E::typeVariableExpression>()->name->cursor;
    default: return cursorField<E, E::typeApplication, E::arrowType, E::integralType, E::floatType>(n);
  }
}

cursor* _getCursor_yTypeName(const yTypeName* n) {
  if (auto s = n->as<yTypeName::simpleTypeName>()) return s->name->cursor;
  return _getCursor_yScopeExpr(n->as<yTypeName::qualifiedTypeName>()->scope);
}

cursor* _getCursor_ySectionQualifier(const ySectionQualifier* n) {
  if (auto q = n->as<ySectionQualifier::classSectionQualifier>()) return q->cursor;
  return predefined();
}

cursor* _getCursor_yFlowPatternItem(const yFlowPatternItem* n) {
  return cursorField<yFlowPatternItem, yFlowPatternItem::flowPattern, yFlowPatternItem::anyFlowPattern>(n);
}

cursor* _getCursor_yDomainName(const yDomainName* n) {
  if (auto d = n->as<yDomainName::domainName>()) return d->name->cursor;
  return n->as<yDomainName::domainApplication>()->cursor;
}

cursor* _getCursor_yFormalArgument(const yFormalArgument* n) {
  if (auto a = n->as<yFormalArgument::argument>()) return _getCursor_yTypeExpression(a->type);
  return n->as<yFormalArgument::ellipsisArg>()->cursor;
}

cursor* _getCursor_yClause(const yClause* n) { return _getName_yClause(n)->cursor; }

const yName* _getName_yClauseHead(const yClauseHead* head) {
  using H = yClauseHead;
  if (auto h = head->as<H::clauseHead>()) return h->name;
  if (auto h = head->as<H::clauseHeadWithoutArguments>()) return h->name;
  return head->as<H::clauseHead_asGuardDeclaration>()->name;
}

const yName* _getName_yClause(const yClause* clause) { return _getName_yClauseHead(clause->head); }

bool isGuardDeclaration(const yClause* clause) {
  return clause->head->kind == yClauseHead::Kind::clauseHead_asGuardDeclaration;
}

// --- extended cursors

std::optional<packedCursor> _tryGetEndCursor_attributesAndParmName(List<const yTerm*> attributes,
                                                                   const yParameterName* parameterName) {
  auto attributesEnd = _tryGetEndCursor_fromList(_getCursor_yTerm, attributes);
  if (auto p = parameterName->as<yParameterName::parameterName>()) {
    if (attributesEnd && *attributesEnd > p->cursor->end()) return attributesEnd;
    return p->cursor->end();
  }
  return attributesEnd;
}

cursor* _getMaxCursor_formalArgument(Arena& arena, const yFormalArgument* argument) {
  auto a = argument->as<yFormalArgument::argument>();
  if (!a) return argument->as<yFormalArgument::ellipsisArg>()->cursor;
  cursor* typeCursor = _getCursor_yTypeExpression(a->type);
  if (auto end = _tryGetEndCursor_attributesAndParmName(a->attributes, a->parameterName))
    return extendTo(arena, typeCursor, *end);
  return typeCursor;
}

cursor* _getMaxCursor_formalArgumentList(Arena& arena, cursor* c, List<const yFormalArgument*> arguments) {
  if (arguments.empty()) {
    packedCursor end = c->end();
    if (end > UINT32_MAX - 2)
      throw Exception(u"basicTypes::integerOverflow", u"Integer overflow");
    return basicTypes::_createCursor(arena, c->file(), end + 1, end + 2, c->preComments, c->postComments);
  }
  cursor* first = _getMaxCursor_formalArgument(arena, arguments.front());
  if (arguments.tail().empty()) return first;
  return extendTo(arena, first, _getMaxCursor_formalArgument(arena, arguments.back())->end());
}

cursor* _getMaxCursor_formalArgumentListAndReturnValue(Arena& arena, cursor* c,
                                                       List<const yFormalArgument*> arguments,
                                                       const yReturnValue* returnValue) {
  cursor* m = _getMaxCursor_formalArgumentList(arena, c, arguments);
  auto r = returnValue->as<yReturnValue::returnValue>();
  if (!r) return m;
  cursor* returned = _getMaxCursor_formalArgument(arena, r->argument);
  return basicTypes::_createCursor(arena, m->file(), m->start(), m->end(), m->preComments,
                                   returned->postComments);
}

cursor* _getMaxCursor_arrowTE(Arena& arena, cursor* c, List<const yFormalArgument*> arguments,
                              const yReturnValue* returnValue, const yPredicateProperty* property) {
  cursor* m = _getMaxCursor_formalArgumentList(arena, c, arguments);
  if (auto end = _tryGetEndCursor_arrowTypeOptions(returnValue, property)) return extendTo(arena, m, *end);
  return m;
}

std::optional<packedCursor> _tryGetEndCursor_arrowTypeOptions(const yReturnValue* returnValue,
                                                              const yPredicateProperty* property) {
  auto propertyEnd = _tryGetEndCursor_predicateProperty(property);
  if (auto r = returnValue->as<yReturnValue::returnValue>()) {
    if (propertyEnd) return propertyEnd;
    Arena scratch(256);
    return _getMaxCursor_formalArgument(scratch, r->argument)->end();
  }
  return propertyEnd;
}

std::optional<packedCursor> _tryGetEndCursor_predicateProperty(const yPredicateProperty* property) {
  if (!property->flowPatterns.empty()) {
    packedCursor f = _getCursor_yFlowPatternItem(property->flowPatterns.back())->end();
    if (auto cc = property->callingConvention->as<yCallingConvention::callConvention>())
      if (cc->cursor->end() > f) return cc->cursor->end();
    return f;
  }
  return _tryGetMaxEndCursor_modeAndCallingConvention(property->mode, property->callingConvention);
}

std::optional<packedCursor> _tryGetMaxEndCursor_modeAndCallingConvention(
    const yModeWithCursor* mode, const yCallingConvention* callingConvention) {
  std::optional<packedCursor> conventionEnd;
  if (auto cc = callingConvention->as<yCallingConvention::callConvention>()) conventionEnd = cc->cursor->end();
  if (auto m = mode->as<yModeWithCursor::mode>()) {
    packedCursor modeEnd = m->cursor->end();
    return conventionEnd && *conventionEnd > modeEnd ? *conventionEnd : modeEnd;
  }
  return conventionEnd;
}

// --- message texts

std::u16string _yName2Message(const yName* n) { return std::u16string(n->text); }

std::u16string _yNameSpace2Message(List<const yName*> path) {
  std::u16string out;
  for (auto* n : path) {
    out += n->text;
    out += u'\\';
  }
  return out;
}

std::u16string _yScopeExpr2Message(const yScopeExpr* n) {
  return _yNameSpace2Message(n->namespacePath) + std::u16string(n->name->text) +
         _yTypeOrScopeArgList2Message(n->typeArguments);
}

std::u16string _yTypeOrScopeArgList2Message(List<const yTypeExpression*> types) {
  if (types.empty()) return {};
  std::u16string inner;
  bool first = true;
  for (auto* t : types) {
    if (!first) inner += u',';
    first = false;
    inner += _yTypeExpression2Message(t);
  }
  return format(u"{%s}", inner);
}

std::u16string _yTypeExpression2Message(const yTypeExpression* n) {
  using E = yTypeExpression;
  switch (n->kind) {
    case E::Kind::typeName: return _yTypeName2Message(n->as<E::typeName>()->name);
    case E::Kind::typeVariableExpression: {
      auto v = n->as<E::typeVariableExpression>();
      return _yTypeVariable2Message(v->name, v->global);
    }
    case E::Kind::typeApplication: {
      auto a = n->as<E::typeApplication>();
      return format(u"%s{%s}", _yTypeExpression2Message(a->base), _yFormalArgumentList2Message(a->arguments));
    }
    case E::Kind::arrowType: {
      auto a = n->as<E::arrowType>();
      return _yArrowType2Message(a->arguments, a->returnValue, a->properties);
    }
    case E::Kind::noneTypeExpression:
    case E::Kind::integralType:
    case E::Kind::floatType: return {};
  }
  return {};
}

std::u16string _yTypeName2Message(const yTypeName* n) {
  if (auto s = n->as<yTypeName::simpleTypeName>())
    return _yNameSpace2Message(s->namespacePath) + std::u16string(s->name->text);
  auto q = n->as<yTypeName::qualifiedTypeName>();
  return format(u"%s::%s", _yScopeExpr2Message(q->scope), _yTypeName2Message(q->name));
}

std::u16string _yTypeVariable2Message(const yName* name, bool global) {
  return (global ? u"@" : u"") + std::u16string(name->text);
}

std::u16string _yFormalArgumentList2Message(List<const yFormalArgument*> arguments) {
  std::u16string out;
  bool first = true;
  for (auto* a : arguments) {
    if (!first) out += u", ";
    first = false;
    out += _yFormalArgument2Message(a);
  }
  return out;
}

std::u16string _yFormalArgument2Message(const yFormalArgument* n) {
  auto a = n->as<yFormalArgument::argument>();
  if (!a) return u"...";
  auto type = _yTypeExpression2Message(a->type);
  if (auto p = a->parameterName->as<yParameterName::parameterName>()) return format(u"%s %s", type, p->text);
  return type;
}

std::u16string _yArrowType2Message(List<const yFormalArgument*> arguments, const yReturnValue* returnValue,
                                   const yPredicateProperty* property) {
  std::u16string returned;
  if (auto r = returnValue->as<yReturnValue::returnValue>())
    returned = u" -> " + _yFormalArgument2Message(r->argument);
  return format(u"(%s%s%s)", _yFormalArgumentList2Message(arguments), returned,
                _yPredicateProperty2Message(property));
}

std::u16string _yPredicateProperty2Message(const yPredicateProperty* n) {
  std::u16string mode, convention, link;
  if (auto m = n->mode->as<yModeWithCursor::mode>())
    mode = u" " + std::u16string(basicTypes::_predicateMode2String(m->value));
  if (auto cc = n->callingConvention->as<yCallingConvention::callConvention>())
    convention = u" " + std::u16string(cc->text);
  if (auto l = n->linkName->as<yTerm::literal>())
    if (auto s = l->value->as<yLiteral::string>()) link = u" " + std::u16string(s->value);
  return format(u"%s%s%s", mode, convention, link);
}

std::u16string _yParameterName2Message(const yParameterName* n) {
  if (auto p = n->as<yParameterName::parameterName>()) return std::u16string(p->text);
  return {};
}

std::u16string _yScopeKind2Message(const yScopeKind* kind, bool withMonitor) {
  if (auto k = kind->as<yScopeKind::interfaceKind>())
    return k->monitor && withMonitor ? u"monitor interface" : u"interface";
  if (auto k = kind->as<yScopeKind::classKind>()) return k->monitor && withMonitor ? u"monitor class" : u"class";
  return u"implement";
}

std::u16string _ySectionQualifier2Message(const ySectionQualifier* n) {
  return n->kind == ySectionQualifier::Kind::classSectionQualifier ? u"class" : u"";
}

// --- tests

bool isSameScopeKind(const yScopeKind* a, const yScopeKind* b) { return a->kind == b->kind; }

bool maybeHasScopeDeclaration_yUnit(const yUnit* unit) {
  if (auto s = unit->as<yUnit::scope>()) return s->beginKind->kind != yScopeKind::Kind::implementKind;
  if (auto d = unit->as<yUnit::directiveOutsideScope>())
    return d->directive->kind == yCompilerDirective::Kind::directiveInclude;
  if (auto c = unit->as<yUnit::conditionalUnit>())
    return maybeHasScopeDeclaration_yUnitList(c->thenUnits) || maybeHasScopeDeclaration_yUnitList(c->elseUnits);
  return false;
}

bool maybeHasScopeDeclaration_yUnitList(List<const yUnit*> units) {
  for (auto* u : units)
    if (maybeHasScopeDeclaration_yUnit(u)) return true;
  return false;
}

}  // namespace zrk::yTree::yTools
