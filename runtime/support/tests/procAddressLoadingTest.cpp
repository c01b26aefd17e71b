#include "runtime/support/procAddressLoading.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/tests/treePaths.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::testing::raisedBy;

const std::string testLibraryFile = zrk::platform::testing::buildPath(ZRK_PROC_LOADING_TEST_LIBRARY);
const std::u16string testLibrary = zrk::path::fromHostPath(testLibraryFile);
// Loaded for good by the test that resolves successfully.
const std::string keptLibraryFile = zrk::platform::testing::buildPath(ZRK_PROC_LOADING_KEPT_LIBRARY);
const std::u16string keptLibrary = zrk::path::fromHostPath(keptLibraryFile);

bool processHas(const char* hostName) {
  void* handle = dlopen(hostName, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

unsigned raisedCode(const char16_t* library, const char* procedure, std::u16string* description = nullptr) {
  void* cell = nullptr;
  if (auto raised = raisedBy([&] {
    LoadProcAddress(library, procedure, &cell);
      })) {
    const auto& e = *raised;
    EXPECT_EQ(cell, nullptr);
    if (description) *description = e.description();
    return e.code();
  }
  return 0;
}

TEST(ProcAddressLoading, ResolvesIntoTheCell) {
  void* cell = nullptr;
  void* address = LoadProcAddress(keptLibrary.c_str(), "zrkProcLoadingAnswer", &cell);
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(cell, address);
  EXPECT_EQ(reinterpret_cast<int (*)()>(address)(), 42);
  EXPECT_TRUE(processHas(keptLibraryFile.c_str()));
}

TEST(ProcAddressLoading, MissingLibraryRaises15) {
  std::u16string description;
  EXPECT_EQ(raisedCode(u"libzrkNoSuchLibrary.so", "anything", &description), 15u);
  EXPECT_EQ(description.rfind(u"Error on loading module 'libzrkNoSuchLibrary.so', GetLastError=2, ", 0), 0u)
      << zrk::toUtf8Lossy(description);
}

TEST(ProcAddressLoading, MissingProcedureRaises16AndUnloadsWhatItLoaded) {
  ASSERT_FALSE(processHas(testLibraryFile.c_str()));
  std::u16string description;
  EXPECT_EQ(raisedCode(testLibrary.c_str(), "noSuchProcedure", &description), 16u);
  EXPECT_EQ(description.rfind(u"Error on loading predicate 'noSuchProcedure' from module '", 0), 0u);
  EXPECT_FALSE(processHas(testLibraryFile.c_str()));
}

TEST(ProcAddressLoading, LibraryTheProcessHadStaysLoaded) {
  void* own = dlopen(testLibraryFile.c_str(), RTLD_NOW);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(raisedCode(testLibrary.c_str(), "noSuchProcedure"), 16u);
  EXPECT_TRUE(processHas(testLibraryFile.c_str()));
  void* cell = nullptr;
  EXPECT_NE(LoadProcAddress(testLibrary.c_str(), "zrkProcLoadingAnswer", &cell), nullptr);
  // The lookup took no reference of its own: the library stays the
  // process's to free.
  dlclose(own);
  EXPECT_FALSE(processHas(testLibraryFile.c_str()));
}

}  // namespace
}  // namespace ZRK::RunTime
