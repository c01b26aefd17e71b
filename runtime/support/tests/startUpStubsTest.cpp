// The start-up stubs (ELF form) with this test program as the module: its
// goal and dictionary below.
#include "runtime/support/x86/startUpStubs.h"

#include <gtest/gtest.h>

#include "runtime/kernel/fatalReport.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/moduleRecords.h"

namespace {
// What the module's goal does: sets this exit code when not 0.
unsigned goalSets = 0;
}  // namespace

extern "C" {
unsigned _ZARNIK_Goal() {
  if (goalSets != 0) ZRK::Kernel::SetApplicationExitCode(goalSets);
  return 0;
}
ZRK::RunTime::dicofdic _ZRKStartOfDictionary[2] = {{-2, nullptr}, {-2, nullptr}};
}

namespace ZRK::RunTime {
namespace {

using builder::DescriptorBuilder;
using builder::MethodTableForm;

struct HookCall {
  uintptr_t words[4];
  int count;
};
HookCall lastHook;

int hookWithoutData(const void* module, uint32_t reason, void* reserved) {
  lastHook = {{reinterpret_cast<uintptr_t>(module), reason, reinterpret_cast<uintptr_t>(reserved)}, 3};
  return 40 + static_cast<int>(reason);
}
int hookWithData(void* data, const void* module, uint32_t reason, void* reserved) {
  lastHook = {{reinterpret_cast<uintptr_t>(data), reinterpret_cast<uintptr_t>(module), reason,
               reinterpret_cast<uintptr_t>(reserved)},
              4};
  return 50 + static_cast<int>(reason);
}

class StartUpStubs : public ::testing::Test {
 protected:
  void SetUp() override { ZRKSetDllHook(&noHook); }
  void TearDown() override {
    ZRKSetDllHook(&noHook);
    goalSets = 0;
  }
  const ZRKDllHook noHook{nullptr, nullptr};
  int handleWord = 0;
  const void* handle = &handleWord;
};

TEST_F(StartUpStubs, ThreadReasonsWithoutAHookAnswer1) {
  EXPECT_EQ(ZRKDllMain(handle, 2, nullptr), 1);
  EXPECT_EQ(ZRKDllMain(handle, 3, nullptr), 1);
  EXPECT_EQ(ZRKDllMain(handle, 7, nullptr), 1);
}

TEST_F(StartUpStubs, TheHookIsCalledWithAndWithoutUserData) {
  int reserved = 0;
  const ZRKDllHook plain{reinterpret_cast<void*>(&hookWithoutData), nullptr};
  ZRKSetDllHook(&plain);
  EXPECT_EQ(ZRKDllMain(handle, 2, &reserved), 42);
  EXPECT_EQ(lastHook.count, 3);
  EXPECT_EQ(lastHook.words[0], reinterpret_cast<uintptr_t>(handle));
  EXPECT_EQ(lastHook.words[1], 2u);
  EXPECT_EQ(lastHook.words[2], reinterpret_cast<uintptr_t>(&reserved));

  int data = 0;
  const ZRKDllHook withData{reinterpret_cast<void*>(&hookWithData), &data};
  ZRKSetDllHook(&withData);
  EXPECT_EQ(ZRKDllMain(handle, 3, nullptr), 53);
  EXPECT_EQ(lastHook.count, 4);
  EXPECT_EQ(lastHook.words[0], reinterpret_cast<uintptr_t>(&data));
  EXPECT_EQ(lastHook.words[1], reinterpret_cast<uintptr_t>(handle));
  EXPECT_EQ(lastHook.words[2], 3u);
}

TEST_F(StartUpStubs, ADllLoadedOnDemandStartsAsDynamicAndResetsTheExitCode) {
  DescriptorBuilder image(MethodTableForm::importSlot);
  const scopeDescriptor* scope = image.scope(u"startUpStubsModule");
  _ZRKStartOfDictionary[0] = dicofdic{1, image.table({scope})};
  ZRK::Kernel::SetApplicationExitCode(3);
  EXPECT_EQ(ZRKDllMain(handle, 1, nullptr), 1);
  EXPECT_EQ(ZRK::Kernel::applicationExitCode(), 0u) << "the start-up steps ran trapped";
  EXPECT_EQ(ZRKDllGetHandleModule(), handle);
  const moduleRecord* record = findModuleRecord(handle);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->dynamic, 1);
  EXPECT_EQ(record->classListHead, scope);

  const ZRKDllHook plain{reinterpret_cast<void*>(&hookWithoutData), nullptr};
  ZRKSetDllHook(&plain);
  EXPECT_EQ(ZRKDllMain(handle, 0, nullptr), 40) << "the hook's answer at detach";
  EXPECT_EQ(findModuleRecord(handle), nullptr) << "a dynamic module's record goes";
  _ZRKStartOfDictionary[0] = dicofdic{-2, nullptr};
}

TEST_F(StartUpStubs, AGoalThatSetsAnExitCodeFailsTheLoad) {
  goalSets = 5;
  EXPECT_EQ(ZRKDllMain(handle, 1, &handleWord), 0);
  const moduleRecord* record = findModuleRecord(handle);
  EXPECT_EQ(record, nullptr) << "no pair of kind 1, no record";
}

TEST_F(StartUpStubs, TheProgramEndsWithTheGoalsExitCode) {
  goalSets = 3;
  EXPECT_EXIT(ZRKStartUp(), ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace ZRK::RunTime
