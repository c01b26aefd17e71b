// The values of the compile-time names a program can ask for where a term
// is written (predicate_name, predicate_fullname, class_name,
// sourcefile_name, sourcefile_timestamp, constant_name) and the program
// point: the clause or constant the linker is linking, the current scope,
// and the source file and position of the term's cursor. The reserved-term
// rewriting turns each into a term of the value given here.
#pragma once

#include <optional>
#include <string>

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler::reservedTermsRewriter {

using semantics::scopeLinker;

// The clause's predicate name as written; outside a clause "" after c254
// at the cursor.
std::u16string _getPredicateName(scopeLinker& linker, const syntax::cursor& at);
// "class::predicate" (outside a clause "class::" after c254).
std::u16string _getPredicateFullName(scopeLinker& linker, const syntax::cursor& at, eScopeSupport& scope);
// The scope as messages show it: namespace path, name, type parameters.
std::u16string _getClassName(eScopeSupport& scope);
// The name and extension of the cursor's source file (an included file's
// own).
std::u16string _getSourceFileName(const syntax::cursor& at);
// "yyyy-MM-dd HH:mm:ss" of the source file's last write, local time; ""
// after c025 with the file name when the file's properties cannot be
// read.
std::u16string _getSourceFileTimeStamp(scopeLinker& linker, const syntax::cursor& at);
// The constant being linked, as declared; outside a constant's value ""
// after c254.
std::u16string _getConstantName(scopeLinker& linker, const syntax::cursor& at);
// The name a program point names here: the clause's predicate, else the
// constant being linked; none (fails) elsewhere.
std::optional<std::u16string> _isLegal_programPointPredicate(scopeLinker& linker);
// The program-point term at the application's cursor; null (fails) after
// c254 where no program point can be made.
const eTerm* _tryCreateProgramPointTerm_withCheck(scopeLinker& linker, const eApplicationInfo& application,
                                                  eScopeSupport& scope);

}  // namespace zrk::compiler::reservedTermsRewriter
