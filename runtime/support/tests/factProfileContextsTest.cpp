// The memory-profile contexts of the fact services' allocations: copies of
// fact values under context 3 (the fact as argument), chain items and full
// terms of facts under context 1 (the fact functor as argument), the fact
// statistics under context 9 and their cells under the kernel's list
// context; and toString's context 5.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/path.h"
#include "platform/tests/scratchFolder.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/facts/factChains.h"
#include "runtime/support/facts/factDatabases.h"
#include "runtime/support/moduleFactStatistics.h"
#include "runtime/support/moduleRecords.h"
#include "runtime/support/singleFacts.h"
#include "runtime/support/text/toString.h"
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
  // blocks under context 9, cells under the kernel's list context. When an
  // earlier test has installed the modules' contexts builder, opening the
  // profile also allocates, under the profile's own context: those records
  // are not the statistics'.
  unsigned blocks = 0, cells = 0;
  for (const Allocation& a : allocationsIn(file)) {
    if (a.size() > 2 && a[2] == ZRK::Kernel::context::memoryProfile) continue;
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[3], 0u);
    if (a[2] == ZRK::Kernel::context::runTimeInternals) ++blocks;
    if (a[2] == ZRK::Kernel::context::listAllocations) ++cells;
  }
  EXPECT_GE(blocks, 3u);
  EXPECT_EQ(cells, blocks);
  EXPECT_EQ(ZRK::Kernel::memProf_ContextDepth(), 0u);
}

TEST_F(FactProfileContexts, ChainItemsOfAssertedFacts) {
  // A string argument makes the item a scanned block (the profile does not
  // record small typed ones).
  auto db = image.factDatabase(classFactsDatabaseType, u"db", image.scope(u"s"),
                               {{u"n", 1, 4, 0, {builder::staticType(image.stringLibrary())}}});
  Term fullTerm = compoundTerm(db.library, 0, {stringTerm(u"v")});
  open();
  AssertZFullTermClassWCTS(db.library, fullTerm);
  ZRK::Kernel::memProf_Close();
  auto* chain = reinterpret_cast<rFactList*>(db.storage[0]);
  auto allocations = allocationsIn(file);
  ASSERT_EQ(allocations.size(), 1u);
  // A small scanned block has the kind in bit 0.
  EXPECT_EQ(allocations[0], (Allocation{low32(chain->first) | 1, 2 * wordSize, 1, low32(db.facts[0])}));
}

TEST_F(FactProfileContexts, ToStringRunsInContext5AndClosesItWhenAWriterRaises) {
  const typeLibrary* string = image.stringLibrary();
  Term text = stringTerm(std::u16string(700, u'x'));  // two chunks of the string target
  const typeLibrary* shape = image.library(image.compoundType(u"shape", nullptr, {{u"c", {staticType(string)}}}));
  open();
  termToString(string, text);
  EXPECT_EQ(ZRK::Kernel::testing::raisedCode([&] { termToString(shape, 0); }), 321u);
  EXPECT_EQ(ZRK::Kernel::memProf_ContextDepth(), 0u);
  ZRK::Kernel::memProf_Close();
  auto allocations = allocationsIn(file);
  ASSERT_GE(allocations.size(), 3u) << "a chunk, its record and the text";
  for (const Allocation& a : allocations) EXPECT_EQ(a[2], 5u);
}

}  // namespace
}  // namespace ZRK::RunTime
