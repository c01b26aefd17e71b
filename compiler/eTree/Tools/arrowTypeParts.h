// The parts of a predicate type (its information, argument types,
// ellipsis, return type, flow pattern, calling convention), the modes and
// calling conventions of members, and the binding states a declared flow
// pattern implies. The try forms look through bound meta-variables and
// boxes (never through names) and fail for any other type; the get forms
// raise "%s: Unexpected type: %s" instead.
#pragma once

#include <optional>
#include <string_view>

#include "compiler/compiler/target.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// The arrow type itself, found through bound meta-variables and boxes;
// null (fails) otherwise.
const eTypeExpression::arrowType* tryGetArrowType(const eTypeExpression* type);

eArrowTypeInfo* tryGetArrowTypeInfo(const eTypeExpression* type);
eArrowTypeInfo* getArrowTypeInfo(eTreeContext& ctx, const eTypeExpression* type);
eTypeExpressionList* tryGetArgumentList_arrowType(const eTypeExpression* type);
// The argument types; fails too while the argument list is still free
// (the get form raises that list's error then).
std::optional<List<const eTypeExpression*>> tryGetArguments_arrowType(const eTypeExpression* type);
List<const eTypeExpression*> getArguments_arrowType(eTreeContext& ctx, const eTypeExpression* type);
const eEllipsisType* tryGetEllipsisType_arrowType(const eTypeExpression* type);
const eEllipsisType* getEllipsisType_arrowType(eTreeContext& ctx, const eTypeExpression* type);
// noTypeExpression for a predicate.
const eTypeExpression* tryGetReturnType_arrowType(const eTypeExpression* type);
const eTypeExpression* getReturnType_arrowType(eTreeContext& ctx, const eTypeExpression* type);
const eFlowPattern* tryGetFlowPattern_arrowType(const eTypeExpression* type);
const eFlowPattern* getFlowPattern_arrowType(eTreeContext& ctx, const eTypeExpression* type);
// An arrow type's information without a convention raises "%s: Calling
// convention is not set".
std::optional<CallingConvention> tryGetCallingConvention_arrowType(const eTypeExpression* type);
CallingConvention getCallingConvention_arrowType(eTreeContext& ctx, const eTypeExpression* type);

// The return type of a function type; null (fails) for a predicate type
// and any other type.
const eTypeExpression* isReturnType_arrowType(const eTypeExpression* type);
// A predicate (not a constructor) whose declared type is a function type.
bool isFunction(const eMemberDeclaration* member);

// The mode an arrow type at the top knows, else procedure; procedure for
// any other type (no look-through).
predicateMode getMode_eTypeExpression(const eTypeExpression* type);
// A predicate: the mode of its effective declared type; procedure for any
// other member, constructors included.
predicateMode getMode_eMemberDeclaration(eTreeContext& ctx, const eMemberDeclaration* member);
// The declared and the actual calling convention of the member's
// normalized type.
CallingConvention getCallingConvention_eMemberDeclaration(eTreeContext& ctx, const eMemberDeclaration* member);
CallingConvention getActualCallingConvention_eMemberDeclaration(eTreeContext& ctx, const eMemberDeclaration* member);

// One binding state per declared argument of a predicate type (no
// look-through): input bound, output free, a compound flow the compound
// state of its components; the compound flow's functor information gets
// its functor's declared type. anyflow raises "%s: Unsupported Flow: %s";
// allIn and non-arrow types raise "Unexpected type".
List<const eBindingState*> calcBindingState(eTreeContext& ctx, const eTypeExpression* type);
const eBindingState* calcBindingState_flow(eTreeContext& ctx, const eFlow* flow);
List<const eBindingState*> calcBindingState_flowList(eTreeContext& ctx, List<const eFlow*> flows,
                                                     List<const eBindingState*> tail);

// Raises "%s: Unexpected type: %s" (the caller's name, the type's text) at
// the type's cursor.
[[noreturn]] void unexpectedType(eTreeContext& ctx, const eTypeExpression* type, std::u16string_view name);

}  // namespace zrk::compiler::eTools
