#include "platform/imageBase.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace zrk::platform {
namespace {

const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));

struct Mapping {
  explicit Mapping(size_t size, int protection) : size(size) {
    base = static_cast<char*>(::mmap(nullptr, size, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  }
  ~Mapping() { ::munmap(base, size); }
  char* base;
  size_t size;
};

TEST(ImageBase, RecordedImagesHoldTheirWholeExtent) {
  Mapping image(3 * page, PROT_READ);
  ASSERT_NE(image.base, MAP_FAILED);
  EXPECT_FALSE(allocationBaseOf(image.base + page)) << "an unrecorded mapping belongs to no module";
  recordMappedImage(image.base, image.size);
  for (size_t at : {size_t(0), page + 5, image.size - 1}) {
    auto base = allocationBaseOf(image.base + at);
    ASSERT_TRUE(base) << at;
    EXPECT_EQ(*base, image.base);
  }
  forgetMappedImage(image.base);
  EXPECT_FALSE(allocationBaseOf(image.base + page));
}

TEST(ImageBase, PlainReadWriteMemoryBelongsToNoModule) {
  Mapping data(page, PROT_READ | PROT_WRITE);
  recordMappedImage(data.base, data.size);
  EXPECT_FALSE(allocationBaseOf(data.base));
  forgetMappedImage(data.base);
  int local = 0;
  EXPECT_FALSE(allocationBaseOf(&local));
  EXPECT_FALSE(allocationBaseOf(nullptr));
}

TEST(ImageBase, SystemModulesAreFoundByTheirLoadBase) {
  Dl_info info{};
  ASSERT_NE(::dladdr(reinterpret_cast<const void*>(&::getpid), &info), 0);
  auto base = allocationBaseOf(reinterpret_cast<const void*>(&::getpid));
  ASSERT_TRUE(base);
  EXPECT_EQ(*base, info.dli_fbase);
}

TEST(ImageBase, ProgramImage) {
  const void* executable = programImageBase();
  ASSERT_NE(executable, nullptr);
  EXPECT_EQ(std::memcmp(executable, "\x7f" "ELF", 4), 0);
  int marker = 0;
  recordProgramImage(&marker);
  EXPECT_EQ(programImageBase(), &marker);
  recordProgramImage(nullptr);
  EXPECT_EQ(programImageBase(), executable);
}

}  // namespace
}  // namespace zrk::platform
