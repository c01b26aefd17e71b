// The relations of a scope: the interfaces it supports, the scopes it
// opens, the classes an implementation inherits, the delegations and
// resolutions of an implementation, and the predicates and properties an
// interface takes from another interface. Each entry is translated in
// source order and tested against those the scope already records: one
// that names the scope itself (c213), repeats an earlier one (c214, c228)
// or overrides one (c259) is reported with a see-also at the earlier entry
// where there is one and is not recorded. Every report lets translation go
// on.
#pragma once

#include "compiler/eTree/eTree.h"
#include "compiler/parser/yTree.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator {

// --- The entries of scope construction -----------------------------------

// A supports, inherits or open qualifier of the scope's header. An
// inherits qualifier outside an implementation is an internal error.
void translateScopeQualifier(y2eRun& r, const yTree::yScopeQualifier* qualifier, eScope& scope);
// A predicates-from or properties-from section; the scope must be an
// interface (else an internal error).
void translatePredicatesFromSection(y2eRun& r, const yTree::ySection::predicatesFrom* section, eScope& scope);
void translatePropertiesFromSection(y2eRun& r, const yTree::ySection::propertiesFrom* section, eScope& scope);
// A resolve section; the scope must be an implementation (else an
// internal error).
void translateResolutionsSection(y2eRun& r, const yTree::ySection::resolutions* section, eScope& scope);
// A delegate section; the scope must be an implementation (else an
// internal error).
void translateDelegationsSection(y2eRun& r, const yTree::ySection::delegations* section, eScope& scope);

}  // namespace zrk::compiler::y2eTranslator
