// The link names of the run-time routines generated code calls: one shared
// table of routine kinds (runTimeFunctionTable.h), the routines that
// implement specially handled built-in predicates (by special code and,
// for the term conversions, by the type they read), and the further
// built-in routines (ellipsis conversions, monitors and entry guards, list
// membership). Each answer is the name for the target of the compiler
// state: the 32-bit name on x86, the 64-bit name on x64.
//
// The tables are constant data, the same for every run; the per-unit
// symbols made from them belong to the generation driver.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "compiler/api/basicTypes.h"
#include "compiler/api/symbol.h"
#include "compiler/compiler/target.h"
#include "compiler/eTree/Builtin/runTimeFunctionTable.h"

namespace zrk::compiler {

class eTreeContext;

enum class runTimeFunctionKind : uint8_t {
#define ZRK_X(kind, x86, x64) kind,
  ZRK_RUN_TIME_FUNCTIONS(ZRK_X)
#undef ZRK_X
};

struct linkNamePair {
  std::string_view x86;
  std::string_view x64;
  std::string_view forTarget(const Target& target) const { return target.platformBits() == 32 ? x86 : x64; }
};

// A routine of a specially handled predicate; typeKey is the lower-case
// key of the type it reads, empty when the routine serves every type.
struct specialPredicateLinkName {
  basicTypes::specialPredicates kind;
  std::u16string_view typeKey;
  linkNamePair names;
};

// The further built-in routines, one link name each.
enum class builtInRoutine : uint8_t {
  fromEllipsis,
  toEllipsis,
  createMonitor,
  createEntryGuard,
  enterMonitor,
  enterGuardedMonitor,
  leaveMonitor,
  closeMonitorOrGuard,
  setSignaled,
  isMember,
  getMember_nd,
};

namespace runtimeFunctions {

// Every kind's pair of names, in kind order.
std::span<const linkNamePair> functionLinkNames();
// The kind's name for the target.
std::string_view _mustGetFunctionLinkName(const Target& target, runTimeFunctionKind kind);

// The routines of special predicates, in their fixed order.
std::span<const specialPredicateLinkName> specialPredicateLinkNames();
// The name of the routine of a special predicate for the context's target:
// fail and succeed answer the kinds rtf_Fail and rtf_Succeed, errorExit
// one name on both targets; the others the first row of the code without
// a type (_getSpecialPredicateLinkName) or with the same type key (the
// _byType form). Without such a row: the internal error "Link name for
// special predicate '%' is not found" at the program tree's cursor.
std::string_view _getSpecialPredicateLinkName(eTreeContext& ctx, basicTypes::specialPredicates kind);
std::string_view _getSpecialPredicateLinkName_byType(eTreeContext& ctx, basicTypes::specialPredicates kind,
                                                     Symbol typeKey);

// Every further routine's pair of names, in builtInRoutine order.
std::span<const linkNamePair> builtInRoutineLinkNames();
std::string_view linkName(const Target& target, builtInRoutine routine);

}  // namespace runtimeFunctions

}  // namespace zrk::compiler
