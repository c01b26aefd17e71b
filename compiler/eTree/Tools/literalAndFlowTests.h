// Literals compared by meaning, and the simple questions about flows and
// binding states: grounded, input or compound, all output, all input; and
// the arity and ellipsis of an argument list. (Locations, type variables,
// flows, flow patterns and namespace paths are compared in locationTools
// and flowAndNameEquality.)
#pragma once

#include <cstdint>
#include <utility>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// Floats by isEqual_compileTimeFloat; predicate literals by their objects
// and selectors; any other pair as values (an integral never equals a
// float).
bool isEqual_eLiteral(const eLiteral* a, const eLiteral* b);
// Any NaN equals any NaN; an infinity equals only the infinity of the
// same sign; otherwise numeric equality (+0.0 equals -0.0).
bool isEqual_compileTimeFloat(double a, double b);
bool isInfinity(double value);
// A NaN or an infinity.
bool isSpecialFloatingPointValue(double value);
// Both noTerm, or occurrences of one variable (both records set); no other
// object equals anything.
bool isEqualPredicateLiteral_Objects(const eTerm* a, const eTerm* b);
// The same symbol and the same resolved member information.
bool isEqualPredicateLiteral_Selectors(const eSelector* a, const eSelector* b);
bool isEqual_eNamespaceName(const eNamespaceName* a, const eNamespaceName* b);

// input; a compound whose components are all grounded.
bool isGroundedFlow(const eFlow* flow);
bool isGroundedFlowList(List<const eFlow*> flows);
// input or compound (components not examined).
bool isInputOrCompoundFlow(const eFlow* flow);
// Every flow is output, or a compound whose components are all output.
bool isAllOutFlow_list(List<const eFlow*> flows);
// allIn, or a flow pattern of input flows only.
bool isAllInFlow(const eFlowPattern* pattern);
bool isAllInFlow_list(List<const eFlow*> flows);
// bound and mixed; a compound state whose components are all grounded.
bool isGroundedBinding(const eBindingState* state);
bool isGroundedBinding_list(List<const eBindingState*> states);

// The number of arguments and whether the last is the ellipsis "..."
// (which is then not counted).
std::pair<uint32_t, eEllipsis> getArgumentsArityAndEllipsis(List<const eTerm*> arguments);

}  // namespace zrk::compiler::eTools
