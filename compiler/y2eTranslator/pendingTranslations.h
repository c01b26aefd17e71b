// STAND-INS for the parts of phase 3 that are not built yet. Each one is
// called where the walk reaches its construct and translates it to nothing
// (or to the harmless value named), so the walk, the messages of the parts
// that are built and the unit's scopes stay as they will be. Each goes
// when its part is built.
#pragma once

#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator::pending {

// The contents of declaration sections (domains, constants, facts,
// predicates, constructors, properties, predicates and properties from,
// resolutions, delegations) and the default fact databases of an
// implementation.
void translateDeclarationSectionContents(y2eRun& r, const yTree::ySection* section, eScope& scope);

// Scope qualifiers: supports, inherits, open.
void translateScopeQualifier(y2eRun& r, const yTree::yScopeQualifier* qualifier, eScope& scope);

// Type arguments of scope names and references: none.
List<const eTypeExpression*> translateTypeExpressionList(translation& t, List<const yTree::yTypeExpression*> types);

// Attribute lists: no attribute objects.
List<attribute*> translateAttributeList(y2eRun& r, List<const yTree::yTerm*> attributes);

// Conditional blocks inside a scope: kept for later, not translated.
void addConditionalBlock(y2eRun& r, const yTree::ySection::conditionalBlock* block, eScope& scope);

// Conditional units: kept for later, not translated.
void translateConditionalUnit(y2eRun& r, const yTree::yUnit::conditionalUnit* unit,
                              List<const yTree::yUnit*> following);

}  // namespace zrk::compiler::y2eTranslator::pending
