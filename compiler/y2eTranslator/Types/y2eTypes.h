// Phase 3 for types: the translation of the syntax tree's type names and
// type expressions (names, type variables, applications, predicate and
// function types, integral and real types) into the semantic tree, the
// formal argument lists that every declaration shares, the builder of
// predicate types, and the domains and constants sections of a scope.
//
// Nothing is looked up: a type name becomes its full symbol, its text and a
// fresh information object holding its cursor; later phases find what it
// denotes. Every node gets its own new information object. Faults of the
// source are reported through the compilation's message manager and
// replaced by a neutral value (noTypeExpression, an anonymous type
// variable); only a malformed type name or domain name (a qualified name
// qualified again, an application of something that is not a name, a
// domain name applied twice) is a fatal syntax error, which ends the
// file's translation through the message manager's fatal exception.
#pragma once

#include <cstdint>

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/target.h"
#include "compiler/eTree/eTree.h"
#include "compiler/parser/yTree.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"
#include "compiler/y2eTranslator/y2eTranslator.h"
#include "foundation/list.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class argumentAttribute;

namespace y2eTranslator {

// --- Type expressions -----------------------------------------------------

// The semantic type of a syntax type expression; noneTypeExpression gives
// noTypeExpression. Messages come in the order of the expression's parts.
const eTypeExpression* translateTypeExpression(translation& t, const yTree::yTypeExpression* type);
// Each element translated, in order (type arguments of scope names).
List<const eTypeExpression*> translateTypeExpression_list(translation& t, List<const yTree::yTypeExpression*> types);
// As translateTypeExpression, but a type that is not written becomes a
// fresh type meta-variable "CT" for type inference to fill (constants).
const eTypeExpression* translateTypeExpression_placeHolder(translation& t, const yTree::yTypeExpression* type);

// --- Formal arguments and predicate types ---------------------------------

// A formal argument list: the argument types in order, the trailing
// ellipsis (noEllipsis when the last argument is not "..."), and the arity,
// the number of arguments before a trailing ellipsis.
struct formalArguments {
  List<const eTypeExpression*> types;
  const eEllipsisType* ellipsis;
  int32_t arity;
};

// An ellipsis that is not the last argument is c279 and counts in the
// arity as noTypeExpression; messages come in argument order.
formalArguments translateFormalArguments(translation& t, List<const yTree::yFormalArgument*> arguments);
// One argument's type, formallyNamedType when it carries a parameter name;
// an ellipsis is c279 and noTypeExpression.
const eTypeExpression* translateFormalArgument(translation& t, const yTree::yFormalArgument* argument);
// The return value's type as a formal argument; noTypeExpression for a
// predicate (no return value).
const eTypeExpression* translateReturnValue(translation& t, const yTree::yReturnValue* value);
// The predicate type (a function type when the result is a type) of a
// declared predicate, fact, functor, constructor or goal: its information
// records the mode, the calling convention, the apicall flag, the argument
// attributes and the number of argument types. Reports nothing.
const eTypeExpression* mk_ArrowType(translation& t, const syntax::cursor& at, List<const eTypeExpression*> types,
                                    const eEllipsisType* ellipsis, const eTypeExpression* result, predicateMode mode,
                                    const eFlowPattern* flows, CallingConvention convention,
                                    List<argumentAttribute*> attributes, bool apicall);

// --- Type variables ---------------------------------------------------------

// The type parameters of a declared name (d{A, B}): one type variable per
// parameter in order, the typeVariable expression of each, and their
// number. "_" is an anonymous type variable (taking the next number of the
// anonymous type-variable counter); "@_" and a parameter that is not a
// type variable are c150 and become anonymous type variables.
struct typeVariables {
  List<const eTypeVariable*> variables;
  List<const eTypeExpression*> types;
  uint32_t count;
};
typeVariables translateTypeVariableList(translation& t, List<const yTree::yTypeExpression*> parameters);

// --- Domains and constants sections ------------------------------------------

// Each domain declaration of the section in source order becomes a domain
// member of the scope (a compound domain's alternatives become functor
// members first); the scope's own checks decide what is entered.
void translateDomainsSection(y2eRun& r, const yTree::ySection::domainsSection* section, eScope& scope);
// Each constant declaration of the section in source order becomes a
// constant member of the scope, its value translated in the constant
// definition context.
void translateConstantsSection(y2eRun& r, const yTree::ySection::constantsSection* section, eScope& scope);

}  // namespace y2eTranslator
}  // namespace zrk::compiler
