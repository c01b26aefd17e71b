#include "platform/libraryLoading.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

std::vector<LoadedImage> loaded;
std::vector<LoadedImage> unloaded;

void onLoaded(const LoadedImage& image) { loaded.push_back(image); }
void onUnloaded(const LoadedImage& image) { unloaded.push_back(image); }

const LoadedImage* find(const std::vector<LoadedImage>& images, HMODULE module) {
  auto at = std::find_if(images.begin(), images.end(), [&](const LoadedImage& i) { return i.base == module; });
  return at == images.end() ? nullptr : &*at;
}

TEST(LibraryLoadingWindows, ThreadsWaitForTheLoader) { EXPECT_FALSE(threadsRunDuringLibraryLoad()); }

// The images in the process now, then a system library loaded and freed.
TEST(LibraryLoadingWindows, ImagesNowThenEveryLoadAndUnload) {
  ASSERT_TRUE(followLoadedImages(onLoaded, onUnloaded));
  const LoadedImage* program = find(loaded, GetModuleHandleW(nullptr));
  ASSERT_NE(program, nullptr);
  EXPECT_FALSE(program->ofTheSystem);
  EXPECT_GT(program->size, 0u);
  const LoadedImage* kernel32 = find(loaded, GetModuleHandleW(L"kernel32.dll"));
  ASSERT_NE(kernel32, nullptr);
  EXPECT_TRUE(kernel32->ofTheSystem);

  ASSERT_EQ(GetModuleHandleW(L"cabinet.dll"), nullptr) << "the test needs a library the process has not loaded";
  HMODULE library = LoadLibraryW(L"cabinet.dll");
  ASSERT_NE(library, nullptr);
  const LoadedImage* came = find(loaded, library);
  ASSERT_NE(came, nullptr);
  EXPECT_TRUE(came->ofTheSystem);
  EXPECT_EQ(find(unloaded, library), nullptr);
  FreeLibrary(library);
  const LoadedImage* went = find(unloaded, library);
  ASSERT_NE(went, nullptr);
  EXPECT_EQ(went->size, came->size);
}

}  // namespace
}  // namespace zrk::platform
