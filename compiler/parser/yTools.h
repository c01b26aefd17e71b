// Routines that read the syntax tree without changing it: the cursor of a
// node, the extended cursor that spans a declaration, short texts of tree
// parts for messages, and tests on scope kinds, units and clauses.
//
// _getCursor_ routines return the cursor object held in the tree (comments
// added to it land in the tree). _tryGet routines fail with nullopt. Routines
// that make a new cursor take the arena it is made in.
#pragma once

#include <optional>
#include <string>

#include "compiler/parser/yTree.h"

namespace zrk::yTree::yTools {

cursor* _getCursor_yName(const yName* n);
cursor* _getCursor_yScopeExpr(const yScopeExpr* n);
cursor* _getCursor_yScopeKind(const yScopeKind* n);
cursor* _getCursor_yUnit(const yUnit* n);
cursor* _getCursor_yCompilerDirective(const yCompilerDirective* n);
cursor* _getCursor_yConditionalUnitExpression(const yConditionalUnitExpression* n);
cursor* _getCursor_yDirectiveExternallySubject(const yDirectiveExternallySubject* n);
cursor* _getCursor_yTerm(const yTerm* n);
cursor* _getCursor_yLiteral(const yLiteral* n);
cursor* _getCursor_yVariable(const yVariable* n);
cursor* _getCursor_yTypeExpression(const yTypeExpression* n);
cursor* _getCursor_yTypeName(const yTypeName* n);
cursor* _getCursor_ySectionQualifier(const ySectionQualifier* n);
cursor* _getCursor_yFlowPatternItem(const yFlowPatternItem* n);
cursor* _getCursor_yDomainName(const yDomainName* n);
cursor* _getCursor_yFormalArgument(const yFormalArgument* n);
cursor* _getCursor_yClause(const yClause* n);

const yName* _getName_yClauseHead(const yClauseHead* head);
const yName* _getName_yClause(const yClause* clause);
bool isGuardDeclaration(const yClause* clause);

cursor* _getMaxCursor_formalArgument(Arena& arena, const yFormalArgument* argument);
// For an empty list: the two positions right behind c. Raises
// "basicTypes::integerOverflow" when they do not fit a packed position.
cursor* _getMaxCursor_formalArgumentList(Arena& arena, cursor* c, List<const yFormalArgument*> arguments);
cursor* _getMaxCursor_formalArgumentListAndReturnValue(Arena& arena, cursor* c,
                                                       List<const yFormalArgument*> arguments,
                                                       const yReturnValue* returnValue);
cursor* _getMaxCursor_arrowTE(Arena& arena, cursor* c, List<const yFormalArgument*> arguments,
                              const yReturnValue* returnValue, const yPredicateProperty* property);

// The end of the cursor of the last element; fails for an empty list.
template <class T, class CursorOf>
std::optional<syntax::packedCursor> _tryGetEndCursor_fromList(CursorOf cursorOf, List<T> list) {
  if (list.empty()) return std::nullopt;
  return cursorOf(list.back())->end();
}
std::optional<syntax::packedCursor> _tryGetEndCursor_attributesAndParmName(List<const yTerm*> attributes,
                                                                           const yParameterName* parameterName);
std::optional<syntax::packedCursor> _tryGetEndCursor_arrowTypeOptions(const yReturnValue* returnValue,
                                                                      const yPredicateProperty* property);
std::optional<syntax::packedCursor> _tryGetEndCursor_predicateProperty(const yPredicateProperty* property);
std::optional<syntax::packedCursor> _tryGetMaxEndCursor_modeAndCallingConvention(
    const yModeWithCursor* mode, const yCallingConvention* callingConvention);

std::u16string _yName2Message(const yName* n);
std::u16string _yNameSpace2Message(List<const yName*> path);
std::u16string _yScopeExpr2Message(const yScopeExpr* n);
std::u16string _yTypeOrScopeArgList2Message(List<const yTypeExpression*> types);
std::u16string _yTypeExpression2Message(const yTypeExpression* n);
std::u16string _yTypeName2Message(const yTypeName* n);
std::u16string _yTypeVariable2Message(const yName* name, bool global);
std::u16string _yFormalArgumentList2Message(List<const yFormalArgument*> arguments);
std::u16string _yFormalArgument2Message(const yFormalArgument* n);
std::u16string _yArrowType2Message(List<const yFormalArgument*> arguments, const yReturnValue* returnValue,
                                   const yPredicateProperty* property);
std::u16string _yPredicateProperty2Message(const yPredicateProperty* n);
std::u16string _yParameterName2Message(const yParameterName* n);
std::u16string _yScopeKind2Message(const yScopeKind* kind, bool withMonitor);
std::u16string _ySectionQualifier2Message(const ySectionQualifier* n);

bool isSameScopeKind(const yScopeKind* a, const yScopeKind* b);
bool maybeHasScopeDeclaration_yUnit(const yUnit* unit);
bool maybeHasScopeDeclaration_yUnitList(List<const yUnit*> units);

}  // namespace zrk::yTree::yTools
