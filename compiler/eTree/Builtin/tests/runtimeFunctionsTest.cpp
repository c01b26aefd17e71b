// The link-name tables: their sizes and orders, the names chosen per
// target, and the special predicates' look-up with its internal error.
#include "compiler/Support/messageFormatter.h"
#include "compiler/eTree/Builtin/runtimeFunctions.h"
#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {
namespace {

using K = runTimeFunctionKind;
using sp = basicTypes::specialPredicates;
namespace rf = runtimeFunctions;

class linkNames : public eTreeTest {
 protected:
  std::string_view special(bool x64, sp kind) {
    useTarget(x64);
    return rf::_getSpecialPredicateLinkName(ctx, kind);
  }
  std::string_view byType(bool x64, sp kind, std::u16string_view type) {
    useTarget(x64);
    return rf::_getSpecialPredicateLinkName_byType(ctx, kind, intern(type));
  }
  static Target target(bool x64) {
    auto options = CompilerOptions::newDefault(messageFormatter::getMiniHelp);
    options.parse(targetOption(x64));
    return Target(options);
  }
};

TEST_F(linkNames, TablesKeepTheirSizesAndOrder) {
  auto kinds = rf::functionLinkNames();
  ASSERT_EQ(kinds.size(), 114u);
  EXPECT_EQ(kinds.front().x86, "?GetTrapTop@Kernel@ZRK@@YGQAVTBackTrackBlock@12@XZ");
  EXPECT_EQ(kinds[static_cast<size_t>(K::rtf_Fail)].x86, "?Run_Fail@Kernel@ZRK@@YAXXZ");
  EXPECT_EQ(kinds.back().x86,
            "?compareTerms@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@QBVtypeLibrary@12@PAX1@Z");
  auto specials = rf::specialPredicateLinkNames();
  ASSERT_EQ(specials.size(), 12u);
  EXPECT_EQ(specials.front().kind, sp::eqPredicate);
  EXPECT_EQ(specials.back().kind, sp::toAnyPredicate);
  EXPECT_EQ(rf::builtInRoutineLinkNames().size(), 11u);
}

TEST_F(linkNames, NamesForTheTarget) {
  struct row {
    K kind;
    std::string_view x86, x64;
  };
  for (const row& r : {row{K::rtf_AllocatePersistentStorage, "?AllocHeap@Kernel@ZRK@@YGPAEI@Z",
                           "?AllocHeap@Kernel@ZRK@@YAPEAE_K@Z"},
                       row{K::rtf_AddInteger64, "?addInteger64_zarnik@RunTime@ZRK@@YG_J_J0@Z",
                           "UNSUPPORTED_addInteger64_zarnik"},
                       row{K::rtf_UnifyIfReal_x64, "UNSUPPORTED_unifyIfReal",
                           "?UnifyIfReal@RunTime@ZRK@@YAXQEBVtypeLibrary@12@NN@Z"},
                       row{K::rtf_Fail, "?Run_Fail@Kernel@ZRK@@YAXXZ", "?Run_Fail@Kernel@ZRK@@YAXXZ"},
                       row{K::rtf_GetTrapTop, "?GetTrapTop@Kernel@ZRK@@YGQAVTBackTrackBlock@12@XZ",
                           "?GetTrapTop@Kernel@ZRK@@YGQAVTBackTrackBlock@12@XZ"}}) {
    EXPECT_EQ(rf::_mustGetFunctionLinkName(target(false), r.kind), r.x86);
    EXPECT_EQ(rf::_mustGetFunctionLinkName(target(true), r.kind), r.x64);
  }
  EXPECT_EQ(rf::linkName(target(false), builtInRoutine::closeMonitorOrGuard), "_CloseHandle@4");
  EXPECT_EQ(rf::linkName(target(true), builtInRoutine::closeMonitorOrGuard), "CloseHandle");
}

TEST_F(linkNames, SpecialPredicates) {
  EXPECT_EQ(byType(false, sp::toTermPredicate, u"binary"),
            "?binary2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@QBVTBinary@@PAPAX@Z");
  EXPECT_EQ(byType(true, sp::toTermPredicate, u"binary"),
            "?binary2Term@RunTime@ZRK@@YAXQEBVtypeLibrary@12@QEBVTBinary@@PEAPEAX@Z");
  EXPECT_EQ(special(false, sp::errorExitPredicate), "?ErrorExit_Zarnik@Kernel@ZRK@@YAXXZ");
  EXPECT_EQ(special(true, sp::errorExitPredicate), "?ErrorExit_Zarnik@Kernel@ZRK@@YAXXZ");
  EXPECT_EQ(special(true, sp::failPredicate), "?Run_Fail@Kernel@ZRK@@YAXXZ");
  EXPECT_EQ(special(false, sp::succeedPredicate), "?Succeed_Zarnik@Kernel@ZRK@@YAXXZ");
  // A code without a row, a conversion asked without its type and a
  // typeless routine asked with one are internal errors.
  EXPECT_EQ(internalErrorOf([&] { special(false, sp::plusPredicate); }),
            u"Internal error: Link name for special predicate '+' is not found");
  EXPECT_NE(internalErrorOf([&] { special(false, sp::toTermPredicate); }), u"");
  EXPECT_NE(internalErrorOf([&] { byType(false, sp::eqPredicate, u"string"); }), u"");
  EXPECT_NE(internalErrorOf([&] { byType(false, sp::toTermPredicate, u"symbol"); }), u"");
}

}  // namespace
}  // namespace zrk::compiler::testing
