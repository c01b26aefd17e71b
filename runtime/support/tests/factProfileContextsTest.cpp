// The memory-profile contexts of the fact services' allocations: copies of
// fact values under context 3 (the fact as argument), the fact statistics
// under context 9 and their cells under the kernel's list context.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/path.h"
#include "platform/tests/scratchFolder.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/moduleFactStatistics.h"
#include "runtime/support/moduleRecords.h"
#include "runtime/support/singleFacts.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using enum TypeKind;

// An allocation record of the profile: its words after the header.
using Allocation = std::vector<uint32_t>;

// The allocation records of a profile file (records of type 1).
std::vector<Allocation> allocationsIn(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<uint32_t> words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  std::vector<Allocation> out;
  for (size_t i = 0; i < words.size(); i += 1 + (words[i] & 0xFFFF))
    if (words[i] >> 16 == 1) out.emplace_back(words.begin() + i + 1, words.begin() + i + 1 + (words[i] & 0xFFFF));
  return out;
}

uint32_t low32(const void* address) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)); }

class FactProfileContexts : public ::testing::Test {
 protected:
  void TearDown() override { ZRK::Kernel::memProf_Close(); }
  void open() { ZRK::Kernel::memProf_Open(zrk::path::fromHostPath(file).c_str()); }
  zrk::platform::testing::ScratchFolder scratch;
  std::string file = scratch.file("facts.zrkmp");
  DescriptorBuilder image;
};

TEST_F(FactProfileContexts, CopyOfAFactValue) {
  auto db = image.factDatabase(classFactsDatabaseType, u"db", image.scope(u"s"), {{u"n", 1, 3}});
  const typeLibrary* integer = image.integerLibrary();
  open();
  setFactArity1Value(db.facts[0], integer, reinterpret_cast<void*>(5), db.storage[0]);
  ZRK::Kernel::memProf_Close();
  auto allocations = allocationsIn(file);
  ASSERT_EQ(allocations.size(), 1u);
  EXPECT_EQ(allocations[0], (Allocation{low32(*db.storage[0]), 8, 3, low32(db.facts[0])}));
}

TEST_F(FactProfileContexts, FactStatistics) {
  auto db = image.factDatabase(classFactsDatabaseType, u"db", image.scope(u"s"), {{u"n", 1, 1}});
  static int handle;
  const dicofdic pairs[] = {{1, image.table({})}, {3, image.table({db.descriptor})}, {-2, nullptr}};
  recordModuleDictionary(&handle, true, pairs);
  open();
  buildModuleListP();
  ZRK::Kernel::memProf_Close();
  unloadModuleRecord(&handle);
  // A block and a cell each for the module, its database and its fact:
  // blocks under context 9, cells under the kernel's list context.
  unsigned blocks = 0, cells = 0;
  for (const Allocation& a : allocationsIn(file)) {
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[3], 0u);
    if (a[2] == ZRK::Kernel::context::runTimeInternals) ++blocks;
    if (a[2] == ZRK::Kernel::context::listAllocations) ++cells;
  }
  EXPECT_GE(blocks, 3u);
  EXPECT_EQ(cells, blocks);
  EXPECT_EQ(ZRK::Kernel::memProf_ContextDepth(), 0u);
}

}  // namespace
}  // namespace ZRK::RunTime
