// Phase 2 of the compiler: the syntax-tree checker. It looks through the
// syntax tree of one parsed file for what the grammar admits but the
// language forbids (sections a scope kind may not hold, misplaced section
// qualifiers, modes, flow patterns and calling conventions, malformed
// resolution arities, illegal scope and domain parameters, directive
// arguments) and reports each finding as an error of the compilation's
// message manager. It keeps no state and never changes the tree; no check
// stops the walk or fails its caller, so one run reports every finding of
// the file, in walk order (which is source order).
//
// Translation (phase 3) calls three of its checks itself: the attribute
// filter, the monitor entry guard test and the test of type applications
// that stand as terms.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "compiler/parser/yTree.h"
#include "runtime/support/descriptorBuilder/scalarTypes.h"

namespace zrk::compiler {

class Compilation;

namespace yTreeChecker {

// The kinds of section a scope may hold, in declaration order.
enum class section : uint8_t {
  supportsSection,
  inheritsSection,
  openSection,
  domainsSection,
  constantsSection,
  factsSection,
  predicatesSection,
  constructorsSection,
  clausesSection,
  propertiesSection,
  delegateSection,
  predicateFromSection,
  propertyFromSection,
  resolveSection,
};

// The entry of phase 2: checks every unit of the tree, reporting through
// c.messages.
void checkSyntaxTree(Compilation& c, const yTree::ySyntaxTree* tree);

// The section kinds a scope of this kind admits, in declaration order (the
// monitor flag does not matter).
std::vector<section> getScopeLegalSections(const yTree::yScopeKind* kind);
// The word messages give the section kind ("predicates from", ...).
std::u16string_view section2Message(section kind);

// The arity of a resolution, written as decimal digits: fails for an empty
// text, any other character, or a value above 4294967295. The types are the
// compilation's (read with the run time's unsigned reader).
std::optional<uint32_t> tryGetResolveArity(ZRK::RunTime::builder::ScalarTypes& types, std::u16string_view text);

// The attributes of the list that have a legal form, in list order; each
// illegal one is reported once (error 150, at the attribute or at its first
// illegal argument) and left out.
std::vector<const yTree::yTerm*> checkAttributeAll(Compilation& c, List<const yTree::yTerm*> attributes);

// Succeeds for a legal monitor entry guard: a name, or an anonymous
// predicate without parameters and without a result. Otherwise reports
// error 181 at the term and fails.
bool validateGuardTerm(Compilation& c, const yTree::yTerm* term);

// The argument list of a type application that stands as a term may hold
// only unnamed types: error 150 at each parameter name or ellipsis; the
// arguments of an unnamed inner type application are examined the same way.
void checkFormalArgumentList_HasOnlyUnnamedTypeExpressions(Compilation& c,
                                                           List<const yTree::yFormalArgument*> arguments);

}  // namespace yTreeChecker
}  // namespace zrk::compiler
