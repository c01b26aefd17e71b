#include "compiler/eTree/Builtin/runtimeFunctions.h"

#include <array>
#include <string>

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/eTreeContext.h"

namespace zrk::compiler::runtimeFunctions {

namespace {

using sp = basicTypes::specialPredicates;

constexpr linkNamePair kinds[] = {
#define ZRK_X(kind, x86, x64) {x86, x64},
    ZRK_RUN_TIME_FUNCTIONS(ZRK_X)
#undef ZRK_X
};

constexpr specialPredicateLinkName specialPredicates[] = {
    {sp::eqPredicate, u"",
     {"?Unify@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAX1@Z", "?Unify@RunTime@ZRK@@YAXQEBVtypeLibrary@12@PEAX1@Z"}},
    {sp::mustUnifyPredicate, u"",
     {"?MustUnify@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAX1@Z", "?MustUnify@RunTime@ZRK@@YAXQEBVtypeLibrary@12@PEAX1@Z"}},
    {sp::comparePredicate, u"",
     {"?CompareTerms_Zarnik@RunTime@ZRK@@YA?AW4compareResult@_builtIn_class@@XZ",
      "?CompareTerms_Zarnik@RunTime@ZRK@@YA?AW4compareResult@_builtIn_class@@XZ"}},
    {sp::toBinaryPredicate, u"",
     {"?toBinary@RunTime@ZRK@@YGPBVTBinary@@QBVtypeLibrary@12@PAX@Z",
      "?toBinary@RunTime@ZRK@@YAPEBVTBinary@@QEBVtypeLibrary@12@PEAX@Z"}},
    {sp::toTermPredicate, u"string",
     {"?string2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@PBGPAPAX@Z",
      "?string2Term@RunTime@ZRK@@YAXQEBVtypeLibrary@12@PEBGPEAPEAX@Z"}},
    {sp::toTermPredicate, u"binary",
     {"?binary2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@QBVTBinary@@PAPAX@Z",
      "?binary2Term@RunTime@ZRK@@YAXQEBVtypeLibrary@12@QEBVTBinary@@PEAPEAX@Z"}},
    {sp::toTermPredicate, u"any",
     {"?any2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@QBVanyTermValue@12@PAPAX@Z",
      "?any2Term@RunTime@ZRK@@YAXQEBVtypeLibrary@12@QEBVanyTermValue@12@PEAPEAX@Z"}},
    {sp::tryToTermPredicate, u"string",
     {"?tryString2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@PBGPAPAX@Z",
      "?tryString2Term@RunTime@ZRK@@YAXQEBVtypeLibrary@12@PEBGPEAPEAX@Z"}},
    {sp::tryToTermPredicate, u"binary",
     {"?tryBinary2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@QBVTBinary@@PAPAX@Z",
      "?tryBinary2Term@RunTime@ZRK@@YAXQEBVtypeLibrary@12@QEBVTBinary@@PEAPEAX@Z"}},
    {sp::tryToTermPredicate, u"any",
     {"?tryAny2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@QBVanyTermValue@12@PAPAX@Z",
      "?tryAny2Term@RunTime@ZRK@@YAXQEBVtypeLibrary@12@QEBVanyTermValue@12@PEAPEAX@Z"}},
    {sp::toStringPredicate, u"",
     {"?toString@RunTime@ZRK@@YGPBGQBVtypeLibrary@12@PAX@Z",
      "?toString@RunTime@ZRK@@YAPEBGQEBVtypeLibrary@12@PEAX@Z"}},
    {sp::toAnyPredicate, u"",
     {"?toAny@RunTime@ZRK@@YGQBVanyTermValue@12@QBVtypeLibrary@12@PAX@Z",
      "?toAny@RunTime@ZRK@@YAQEBVanyTermValue@12@QEBVtypeLibrary@12@PEAX@Z"}},
};

// errorExit is the same routine on both targets.
constexpr std::string_view errorExitLinkName = "?ErrorExit_Zarnik@Kernel@ZRK@@YAXXZ";

constexpr linkNamePair builtInRoutines[] = {
    {"?fromEllipsis@RunTime@ZRK@@YGPBU?$__packedList_struct@PAVanyTermValue@RunTime@ZRK@@@@QBVrEllipsisArguments@12@@Z",
     "?fromEllipsis@RunTime@ZRK@@YAPEBU?$__packedList_struct@PEAVanyTermValue@RunTime@ZRK@@@@QEBVrEllipsisArguments@"
     "12@@Z"},
    {"?toEllipsis@RunTime@ZRK@@YGPBVrEllipsisArguments@12@QBU?$__packedList_struct@PAVanyTermValue@RunTime@ZRK@@@@@Z",
     "?toEllipsis@RunTime@ZRK@@YAPEBVrEllipsisArguments@12@QEBU?$__packedList_struct@PEAVanyTermValue@RunTime@ZRK@@@@"
     "@Z"},
    {"?createMonitor@RunTime@ZRK@@YGPAXXZ", "?createMonitor@RunTime@ZRK@@YAPEAXXZ"},
    {"?createEntryGuard@RunTime@ZRK@@YGPAXW4boolean@_builtIn_class@@@Z",
     "?createEntryGuard@RunTime@ZRK@@YAPEAXW4boolean@_builtIn_class@@@Z"},
    {"?enterMonitor@RunTime@ZRK@@YGXPAX@Z", "?enterMonitor@RunTime@ZRK@@YAXPEAX@Z"},
    {"?enterGuardedMonitor@RunTime@ZRK@@YGXPAX0@Z", "?enterGuardedMonitor@RunTime@ZRK@@YAXPEAX0@Z"},
    {"?leaveMonitor@RunTime@ZRK@@YGXPAX@Z", "?leaveMonitor@RunTime@ZRK@@YAXPEAX@Z"},
    // A monitor or guard is closed with the Windows function.
    {"_CloseHandle@4", "CloseHandle"},
    {"?setSignaled@RunTime@ZRK@@YGXPAXW4boolean@_builtIn_class@@@Z",
     "?setSignaled@RunTime@ZRK@@YAXPEAXW4boolean@_builtIn_class@@@Z"},
    {"?isListMember_zarnik@RunTime@ZRK@@YAXXZ", "?isListMember64_zarnik@RunTime@ZRK@@YAXXZ"},
    {"?getListMember_nd_zarnik_opt@RunTime@ZRK@@YAXXZ", "?getListMember64_nd_zarnik_opt@RunTime@ZRK@@YAXXZ"},
};
static_assert(std::size(builtInRoutines) == static_cast<size_t>(builtInRoutine::getMember_nd) + 1);

std::string_view linkNameOfSpecialPredicate(eTreeContext& ctx, basicTypes::specialPredicates kind,
                                            std::u16string_view typeKey) {
  const Target& target = ctx.state().target();
  switch (kind) {
    case sp::failPredicate:
      return _mustGetFunctionLinkName(target, runTimeFunctionKind::rtf_Fail);
    case sp::succeedPredicate:
      return _mustGetFunctionLinkName(target, runTimeFunctionKind::rtf_Succeed);
    case sp::errorExitPredicate:
      return errorExitLinkName;
    default:
      break;
  }
  for (const auto& row : specialPredicates)
    if (row.kind == kind && row.typeKey == typeKey) return row.names.forTarget(target);
  ctx.internalErrorAtProgramTree(u"Link name for special predicate '%' is not found",
                                 {std::u16string(basicTypes::_specialPredicates2string(kind))});
}

}  // namespace

std::span<const linkNamePair> functionLinkNames() { return kinds; }

std::string_view _mustGetFunctionLinkName(const Target& target, runTimeFunctionKind kind) {
  return kinds[static_cast<size_t>(kind)].forTarget(target);
}

std::span<const specialPredicateLinkName> specialPredicateLinkNames() { return specialPredicates; }

std::string_view _getSpecialPredicateLinkName(eTreeContext& ctx, basicTypes::specialPredicates kind) {
  return linkNameOfSpecialPredicate(ctx, kind, u"");
}

std::string_view _getSpecialPredicateLinkName_byType(eTreeContext& ctx, basicTypes::specialPredicates kind,
                                                     Symbol typeKey) {
  return linkNameOfSpecialPredicate(ctx, kind, typeKey.text());
}

std::span<const linkNamePair> builtInRoutineLinkNames() { return builtInRoutines; }

std::string_view linkName(const Target& target, builtInRoutine routine) {
  return builtInRoutines[static_cast<size_t>(routine)].forTarget(target);
}

}  // namespace zrk::compiler::runtimeFunctions
