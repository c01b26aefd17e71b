// The calling-convention keywords of the language and the declaration
// names of namespaces and scopes, with the tests on member names that mark
// internal and generic type-library names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "compiler/api/symbol.h"
#include "compiler/compiler/target.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class eScopeSupport;
}

namespace zrk::compiler::eTools {

struct knownCallingConvention {
  CallingConvention convention;
  bool isAPI;
};
// The convention of a source keyword, compared exactly: "zarnik", "c",
// "stdcall", "apicall" (stdcall, API variant), "thiscall"; empty for any
// other text.
std::optional<knownCallingConvention> tryString2knownCallingConvention(std::u16string_view name);
// The keyword of a convention: "apicall" for stdcall with the API flag,
// else "zarnik", "c", "stdcall", "fastcall", "INNER" or "thiscall".
std::u16string_view callingConvention2string(CallingConvention convention, bool isAPI);

// The path as declaration text: each symbol followed by a backslash; a
// leading root name gives a leading backslash.
std::u16string namespace2DeclarationName(List<const eNamespaceName*> path);
// The scope's name symbol when its path's declaration text is empty, else
// the symbol of that text followed by the name.
Symbol scope2DeclarationName(const eScopeSupport& scope);
// The root name (symbol and text one backslash) at the cursor.
const eNamespaceName* mk_RootNamespaceName(eTreeContext& ctx, const syntax::cursor& c);
bool startsFromRootNamespaceName(List<const eNamespaceName*> path);
// The text before the first "{" (the whole text without one).
std::u16string_view deParameterizeName(std::u16string_view name);
bool isUndescoredName(std::u16string_view name);
// A name with "@" anywhere, or one that begins with "_".
bool isInternalMemberName(std::u16string_view name);
// A named term written as "@" followed by an upper-case letter.
bool isGenericTypeLibraryTerm(const eTerm* term);

}  // namespace zrk::compiler::eTools
