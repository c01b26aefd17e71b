// Module records and the snapshot of every module's class facts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/moduleFactStatistics.h"
#include "runtime/support/moduleRecords.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using ZRK::Kernel::ListCell;
using ZRK::Kernel::testing::raisedBy;
using enum TypeKind;

std::vector<const void*> elements(const ListCell* list) {
  std::vector<const void*> out;
  for (; list != ZRK::Kernel::emptyList; list = list->tail) out.push_back(list->head);
  return out;
}

// Handles of the records, in list order.
std::vector<const void*> recordedHandles() {
  std::vector<const void*> out;
  for (const moduleRecord* r = firstModuleRecord(); r; r = r->next) out.push_back(r->moduleHandle);
  return out;
}

// The statistics of the modules with the given handles, in list order.
std::vector<const module_tt*> statisticsOf(std::initializer_list<const void*> handles) {
  std::vector<const module_tt*> out;
  for (const void* element : elements(buildModuleListP())) {
    auto* module = static_cast<const module_tt*>(element);
    for (const void* handle : handles)
      if (module->moduleHandle == handle) out.push_back(module);
  }
  return out;
}

// Test modules register as dynamic and leave the list at the end.
class ModuleFacts : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const void* handle : registered) unloadModuleRecord(handle);
  }
  moduleRecord* registerModule(const void* handle, std::vector<dicofdic> pairs) {
    pairs.push_back({-2, nullptr});
    auto* dictionary = static_cast<dicofdic*>(ZRK::Kernel::AllocUncollectableHeap(pairs.size() * sizeof(dicofdic)));
    std::copy(pairs.begin(), pairs.end(), dictionary);
    registered.push_back(handle);
    return recordModuleDictionary(handle, true, dictionary);
  }
  DescriptorBuilder image;
  std::vector<const void*> registered;
  int handles[4] = {};
};

TEST_F(ModuleFacts, RegistrationRecordsTheTypeDescriptorPair) {
  const uintptr_t* empty = image.table({});
  const uintptr_t* types = image.table({image.stringLibrary()->descriptor()});
  moduleRecord* a = registerModule(&handles[0], {{1, empty}, {2, empty}, {3, types}, {4, empty}});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->moduleHandle, &handles[0]);
  EXPECT_EQ(a->classListHead, reinterpret_cast<const void*>(static_cast<uintptr_t>(-1)));
  EXPECT_EQ(a->dynamic, 1);
  ASSERT_NE(a->typeDescriptors, nullptr);
  EXPECT_EQ(a->typeDescriptors->kind, 3);
  EXPECT_EQ(a->typeDescriptors->address, types);

  // No pair of kind 1: no record. A kind outside 1 to 4 ends the walk.
  EXPECT_EQ(registerModule(&handles[1], {{3, types}}), nullptr);
  EXPECT_EQ(registerModule(&handles[2], {{7, empty}, {1, empty}}), nullptr);
  moduleRecord* d = registerModule(&handles[3], {{1, empty}, {5, types}, {3, types}});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->typeDescriptors, nullptr);

  auto handlesNow = recordedHandles();
  auto at = std::find(handlesNow.begin(), handlesNow.end(), &handles[0]);
  ASSERT_NE(at, handlesNow.end());
  ASSERT_NE(at + 1, handlesNow.end());
  EXPECT_EQ(*(at + 1), &handles[3]) << "appended in registration order";
}

TEST_F(ModuleFacts, OnlyDynamicRecordsLeaveTheList) {
  static int resident;
  const uintptr_t* empty = image.table({});
  const dicofdic pairs[] = {{1, empty}, {-2, nullptr}};
  recordModuleDictionary(&resident, false, pairs);
  registerModule(&handles[0], {{1, empty}});
  unloadModuleRecord(&resident);
  unloadModuleRecord(&handles[0]);
  auto now = recordedHandles();
  EXPECT_NE(std::find(now.begin(), now.end(), &resident), now.end());
  EXPECT_EQ(std::find(now.begin(), now.end(), &handles[0]), now.end());
  registered.clear();
}

const fact_tt& factAt(const database_tt& database, size_t i) {
  return *static_cast<const fact_tt*>(elements(database.facts).at(i));
}

TEST_F(ModuleFacts, CountsOfEveryClassFactDatabase) {
  using descriptors::erroneousFactValue;
  const scopeDescriptor* scope = image.scope(u"registry");
  auto classFacts = image.factDatabase(classFactsDatabaseType, u"registry_facts", scope,
                                       {{u"name", 1, 1},
                                        {u"unsetError", 1, 2, erroneousFactValue},
                                        {u"setError", 1, 2, 0},
                                        {u"noCurrent", 1, 3, 0},
                                        {u"current", 1, 3, 0x1234},
                                        {u"entries", 2, 4},
                                        {u"none", 0, 4},
                                        {u"strange", 1, 9}});
  auto objectFacts = image.factDatabase(objectFactsDatabaseType, u"object_facts", scope, {{u"o", 1, 1}});
  auto second = image.factDatabase(classFactsDatabaseType, u"more", image.scope(u"other"), {});
  // Three items in the chain of "entries".
  void** chain = classFacts.storage[5];
  void* items[3];
  for (int i = 2; i >= 0; --i) {
    auto** item = static_cast<void**>(ZRK::Kernel::AllocHeap(2 * sizeof(void*)));
    item[1] = i == 2 ? nullptr : items[i + 1];
    items[i] = item;
  }
  chain[0] = items[0];
  chain[1] = items[2];

  const typeDescriptor* compound = image.compoundType(u"c", scope, {});
  const uintptr_t* types = image.table({compound, nullptr, classFacts.descriptor, objectFacts.descriptor, nullptr,
                                        second.descriptor});
  const uintptr_t* empty = image.table({});
  registerModule(&handles[0], {{1, empty}, {3, types}});
  registerModule(&handles[1], {{1, empty}});
  registerModule(&handles[2], {{1, empty}, {3, image.table({compound})}});

  auto modules = statisticsOf({&handles[0], &handles[1], &handles[2]});
  ASSERT_EQ(modules.size(), 3u);
  EXPECT_EQ(modules[0]->moduleHandle, &handles[0]);
  EXPECT_EQ(modules[1]->databases, ZRK::Kernel::emptyList) << "no type-descriptor table";
  EXPECT_EQ(modules[2]->databases, ZRK::Kernel::emptyList) << "no class facts";

  auto databases = elements(modules[0]->databases);
  ASSERT_EQ(databases.size(), 2u) << "class fact databases only";
  const auto& registry = *static_cast<const database_tt*>(databases[0]);
  EXPECT_EQ(std::u16string_view(registry.scopeName), u"registry");
  EXPECT_EQ(std::u16string_view(registry.domainName), u"registry_facts");
  const struct {
    std::u16string_view name;
    uintptr_t representation;
    uintptr_t count;
  } expected[] = {
      {u"name", 1, 1},    {u"unsetError", 2, 0}, {u"setError", 2, 1}, {u"noCurrent", 3, 0},
      {u"current", 3, 1}, {u"entries", 4, 3},    {u"none", 4, 0},     {u"strange", 9, 0},
  };
  ASSERT_EQ(elements(registry.facts).size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const fact_tt& fact = factAt(registry, i);
    EXPECT_EQ(std::u16string_view(fact.name), expected[i].name) << i;
    EXPECT_EQ(fact.representation, expected[i].representation) << i;
    EXPECT_EQ(fact.count, expected[i].count) << i;
  }
  const auto& more = *static_cast<const database_tt*>(databases[1]);
  EXPECT_EQ(std::u16string_view(more.scopeName), u"other");
  EXPECT_EQ(more.facts, ZRK::Kernel::emptyList);
}

TEST_F(ModuleFacts, CyclicFactChainIsAnInternalError) {
  auto facts = image.factDatabase(classFactsDatabaseType, u"loop", image.scope(u"s"), {{u"items", 1, 4}});
  for (int length : {1, 2, 5}) {
    std::vector<void**> items;
    for (int i = 0; i < length; ++i) items.push_back(static_cast<void**>(ZRK::Kernel::AllocHeap(2 * sizeof(void*))));
    for (int i = 0; i < length; ++i) items[i][1] = items[(i + 1) % length];
    facts.storage[0][0] = items[0];
    registerModule(&handles[0], {{1, image.table({})}, {3, image.table({facts.descriptor})}});
    auto e = raisedBy([] { buildModuleListP(); });
    ASSERT_TRUE(e) << length;
    EXPECT_EQ(e->code(), 321u);
    EXPECT_EQ(e->description(), u"buildModuleListP: cyclic fact chain");
    unloadModuleRecord(&handles[0]);
    registered.clear();
    facts.storage[0][0] = nullptr;
  }
}

}  // namespace
}  // namespace ZRK::RunTime
