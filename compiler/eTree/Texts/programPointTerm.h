// The program-point term: the term that builds, at run time, the value
// core::programPoint(scope descriptor, predicate name, source cursor),
// passed to predicates with an implicit program-point argument. Every
// information object in it is new, at the given cursor; every argument of
// its applications is input.
#pragma once

#include <string_view>
#include <utility>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// core::programPoint(uncheckedConvert(core::hScopeDescriptor, 0),
// "name", core::sourceCursor("file", line, position)); the constant 0
// refers to the scope whose descriptor it stands for.
const eTerm* mk_programPointTerm(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view predicateName,
                                 eScope& scope);
// A new application information whose flow pattern has one input per
// argument.
eApplicationInfo* mk_applicationInfoWithFlowPattern(eTreeContext& ctx, const syntax::cursor& at,
                                                    List<const eTerm*> arguments);
// The qualification "core::".
const eScopeExprOpt* mk_bxlCoreClassScopeExpression(eTreeContext& ctx, const syntax::cursor& at);
// core::hScopeDescriptor and core::programPoint as type names.
const eTypeExpression* mk_coreScopeDescriptorTE(eTreeContext& ctx, const syntax::cursor& at);
const eTypeExpression* mk_bxlCoreProgramPointTE(eTreeContext& ctx, const syntax::cursor& at);
// The line and the position (column, at most 4095) of the cursor's start.
std::pair<basicTypes::compileTimeInt_ex, basicTypes::compileTimeInt_ex> getSourceLineNoAndPos(const syntax::cursor& at);

}  // namespace zrk::compiler::eTools
