// The translation of member declarations: predicates (one member per flow
// pattern), their modes, calling conventions and flow patterns; facts,
// fact variables and fact databases (named ones at once, the default ones
// of an implementation after its sections); constructors and properties;
// and the dispatch of a scope's declaration sections to the translations
// of their contents.
//
// Every entry reports through the compilation's message manager and goes
// on with a harmless value (an input flow, the language's own calling
// convention); only an internal error (message 98) raises. Formal
// arguments are translated anew for every member made, so their messages
// repeat once per member.
#pragma once

#include <cstdint>
#include <utility>

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/target.h"
#include "compiler/eTree/eTree.h"
#include "compiler/parser/yTree.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"

namespace zrk::compiler {
class attribute;
}

namespace zrk::compiler::y2eTranslator {

struct y2eRun;

// --- Sections (declarationSections.cpp) -----------------------------------

// The contents of one declaration section of the scope: domains,
// constants, facts, predicates, constructors, properties, predicates and
// properties from, resolutions, delegations.
void translateDeclarationSectionContents(y2eRun& r, const yTree::ySection* section, eScope& scope);

// --- Modes, calling conventions, qualifiers, flows (flowPatterns.cpp) -----

// The mode written, else procedure.
predicateMode translatePredicateMode(const yTree::yModeWithCursor* mode);
// The mode written, else nondeterm.
predicateMode translatePredicateMode_forFacts(const yTree::yModeWithCursor* mode);

struct callingConventionAndApi {
  CallingConvention convention;
  bool apicall;
};
// The convention named (compared exactly); an unknown name is c162 and the
// language's own convention. The default is the language's own.
callingConventionAndApi translateCallingConvention(translation& t, const yTree::yCallingConvention* convention);

// The class word gives class members; without it the scope's default.
eMemberKind translateSectionQualifier(const yTree::ySectionQualifier* qualifier, eScope& scope);
// Anyflow is allowed only for the (local) members of an implementation.
bool allowedAnyFlow(eScope& scope);

// One flow; a letter other than "i" and "o" is c243 and an input flow.
const eFlow* translateFlow(translation& t, const yTree::yFlow* flow);
// The flows and their count; a trailing "..." is dropped (c243 where not
// allowed).
std::pair<List<const eFlow*>, int32_t> translateFlowPattern(translation& t, List<const yTree::yFlow*> flows,
                                                            bool ellipsisAllowed);
// A flow pattern item for a declaration of the arity and argument ellipsis
// (c257 for a wrong number of flows; anyflow where not allowed is c243).
const eFlowPattern* translateFlowPatternItem(translation& t, const yTree::yFlowPatternItem* item,
                                             int32_t declaredArity, const eEllipsisType* ellipsis,
                                             bool anyflowAllowed);
// The pattern of the flows; with the ellipsis when the arguments have one.
const eFlowPattern* mk_FlowPattern(translation& t, List<const eFlow*> flows, const eEllipsisType* ellipsis);

// --- Predicates and constructors (predicateDeclarations.cpp) --------------

void translatePredicateDeclarationList(translation& t, List<const yTree::yPredicateDeclaration*> declarations,
                                       const yTree::ySectionQualifier* qualifier, eScope& scope);
// The constructor member, checked and added to the scope.
void createConstructorDeclarationForScope(translation& t, const yTree::yName* name, int32_t arity,
                                          const eTypeExpression* type, const eTerm* linkName,
                                          List<attribute*> attributes, eScope& scope);

// --- Facts and fact databases (factSections.cpp) --------------------------

void translateFactDeclarationList(translation& t, const syntax::cursor* at,
                                  List<const yTree::yFactDeclaration*> facts,
                                  const yTree::ySectionQualifier* qualifier, const yTree::ySectionName* name,
                                  eScope& scope);
// The default fact databases "<scope>@objectDB" and "<scope>@classDB" of
// the facts collected from the sections without a name, if any; the
// collection is emptied.
void createUnnamedObjectFactDomain_IfAny(translation& t, eScope& scope);
void createUnnamedClassFactDomain_IfAny(translation& t, eScope& scope);

// --- Constructors and properties (constructorsAndProperties.cpp) ----------

void translateConstructorList(translation& t, List<const yTree::yPredicateDeclaration*> declarations,
                              eScope& scope);
void translatePropertyDeclarationList(translation& t, List<const yTree::yPropertyDeclaration*> declarations,
                                      const yTree::ySectionQualifier* qualifier, eScope& scope);

}  // namespace zrk::compiler::y2eTranslator
