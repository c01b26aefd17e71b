// STAND-INS for the parts of phase 3 that are not built yet. Each one is
// called where the walk reaches its construct and translates it to nothing
// (or to the harmless value named), so the walk, the messages of the parts
// that are built and the unit's scopes stay as they will be. Each goes
// when its part is built.
#pragma once

#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator::pending {

// The global class implementation holding the goal's clauses: an
// implementation named as the global class, in the root namespace.
eScope& mk_GlobalClassImplementation(y2eRun& r, const syntax::cursor& at, List<const eClause*> clauses);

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

// The name-conflict check of a new scope against the unit's scopes: an
// interface or class declaration against the interfaces and class
// declarations, an implementation against the implementations, by name
// symbol and namespace. A conflict is reported (221 with a see-also at
// the other scope) and fails.
bool checkUnitNamesConflict(y2eRun& r, const eScope& scope);

}  // namespace zrk::compiler::y2eTranslator::pending
