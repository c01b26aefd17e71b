#include "runtime/kernel/x86/exportTable.h"

#include <dlfcn.h>

#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "runtime/kernel/x86/executionModel.h"
#include "runtime/kernel/callProfile.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/fatalReport.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/stringRoutines.h"
#include "runtime/kernel/x86/raising.h"

namespace ZRK::Kernel {
namespace {

TEST(ExportTable, EveryEntryHasAUniqueNameAndARoutine) {
  auto table = exportTable();
  EXPECT_EQ(table.size(), 85u);
  std::set<std::string> names;
  for (const auto& entry : table) {
    EXPECT_EQ(entry.linkName[0], '?') << entry.linkName;
    EXPECT_NE(std::strstr(entry.linkName, "@Kernel@ZRK@@Y"), nullptr) << entry.linkName;
    EXPECT_NE(entry.routine, nullptr) << entry.linkName;
    EXPECT_TRUE(names.insert(entry.linkName).second) << entry.linkName;
  }
}

// The names generated code imports, and the routines they must bind to.
struct Import {
  const char* linkName;
  void* routine;
};

TEST(ExportTable, NamesThatGeneratedCodeImportsBindToTheirRoutines) {
  const Import imports[] = {
      {"?Stkb2@Kernel@ZRK@@YAXXZ", reinterpret_cast<void*>(&Stkb2)},
      {"?Stkb3@Kernel@ZRK@@YAXXZ", reinterpret_cast<void*>(&Stkb3)},
      {"?StkTrap@Kernel@ZRK@@YAXXZ", reinterpret_cast<void*>(&StkTrap)},
      {"?Cut_Zarnik@Kernel@ZRK@@YAXXZ", reinterpret_cast<void*>(&Cut_Zarnik)},
      {"?LocalCut2@Kernel@ZRK@@YAXPAE@Z", reinterpret_cast<void*>(&LocalCut2)},
      {"?Run_Fail@Kernel@ZRK@@YAXXZ", reinterpret_cast<void*>(&Run_Fail)},
      {"?Succeed_Zarnik@Kernel@ZRK@@YAXXZ", reinterpret_cast<void*>(&Succeed_Zarnik)},
      {"?ErrorExit_Zarnik@Kernel@ZRK@@YAXXZ", reinterpret_cast<void*>(&ErrorExit_Zarnik)},
      {"?ZRK_ErrorExit@Kernel@ZRK@@YGXI@Z", reinterpret_cast<void*>(&ZRK_ErrorExit)},
      {"?ZRK_ErrorExit7@Kernel@ZRK@@YGXPBVtrapInfo_interface@12@@Z", reinterpret_cast<void*>(&x86::ZRK_ErrorExit7)},
      {"?GetTrapTop@Kernel@ZRK@@YGQAVTBackTrackBlock@12@XZ", reinterpret_cast<void*>(&GetTrapTop)},
      {"?SetTrapTop@Kernel@ZRK@@YGXPAVTBackTrackBlock@12@@Z", reinterpret_cast<void*>(&SetTrapTop)},
      {"?RunTimeError_StackCheck@Kernel@ZRK@@YAXXZ", reinterpret_cast<void*>(&RunTimeError_StackCheck)},
      {"?RunTimeError_FloatDivideByZero@Kernel@ZRK@@YAXXZ",
       reinterpret_cast<void*>(&x86::RunTimeError_FloatDivideByZero)},
      {"?AllocHeap@Kernel@ZRK@@YGPAEI@Z", reinterpret_cast<void*>(&AllocHeap)},
      {"?CopyStringToHeap@Kernel@ZRK@@YGQAGQBG@Z", reinterpret_cast<void*>(&CopyStringToHeap)},
      {"?OSlstrlen@Kernel@ZRK@@YGHPBG@Z", reinterpret_cast<void*>(&OSlstrlen)},
      {"?RunTrappedProgramWithDiagnostics@Kernel@ZRK@@YGIP6GXXZ@Z",
       reinterpret_cast<void*>(&RunTrappedProgramWithDiagnostics)},
      {"?traphandler@Kernel@ZRK@@YGHQAU_EXCEPTION_RECORD@WindowsAPI@@PBXPAU_CONTEXT@4@PAX@Z",
       reinterpret_cast<void*>(&traphandler)},
      {"?RegisteredCall@Kernel@ZRK@@YGXPAX@Z", reinterpret_cast<void*>(&RegisteredCall)},
      {"?Transfer7@Kernel@ZRK@@YGXP6GXPBGIPB_J@Z@Z", reinterpret_cast<void*>(&Transfer7)},
  };
  for (const auto& i : imports) EXPECT_EQ(zrkKernel_findExport(i.linkName), i.routine) << i.linkName;
  EXPECT_EQ(zrkKernel_findExport("?Stkb2@Kernel@ZRK@@YGXXZ"), nullptr) << "names compare exactly";
  EXPECT_EQ(zrkKernel_findExport(nullptr), nullptr);
}

TEST(ExportTable, LookupIsVisibleToALoader) {
  void* self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  auto find = reinterpret_cast<void* (*)(const char*)>(dlsym(self, "zrkKernel_findExport"));
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find("?Run_Fail@Kernel@ZRK@@YAXXZ"), reinterpret_cast<void*>(&Run_Fail));
  dlclose(self);
}

}  // namespace
}  // namespace ZRK::Kernel
