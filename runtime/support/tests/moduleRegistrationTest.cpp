// Registration of module dictionaries: method tables through import slots,
// canonical interfaces, symbols, class layouts and routines, unloading.
#include "runtime/support/moduleRegistration.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/rootRanges.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/symbolTable.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/objects/objectLayout.h"
#include "runtime/support/tests/descriptorTestSupport.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using namespace descriptors;
using enum TypeKind;

const ScopeOptions interface{.isInterface = true};

Word word(const void* record, size_t offset) { return readWord(record, offset); }
const void* canonicalOf(const scopeDescriptor* s) { return s->canonical(); }

// Handles of test modules: addresses in this program's image, as module
// handles lie in their module's.
int moduleHandles[8];

// Modules registered as dynamic, unloaded at the end in reverse order.
class ModuleRegistration : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto h = handles.rbegin(); h != handles.rend(); ++h) RunUnitTermination(*h);
  }
  // Registers the pairs (an end mark added) under a new handle.
  moduleRecord* registerModule(std::vector<dicofdic> pairs) {
    pairs.push_back({-2, nullptr});
    auto* dictionary = static_cast<dicofdic*>(ZRK::Kernel::AllocUncollectableHeap(pairs.size() * sizeof(dicofdic)));
    std::copy(pairs.begin(), pairs.end(), dictionary);
    handles.push_back(&moduleHandles[handles.size()]);
    return recordModuleDictionary(handles.back(), true, dictionary);
  }
  std::vector<const void*> handles;
};

TEST_F(ModuleRegistration, InterfacesOfOneNameShareTheFirstRegistered) {
  DescriptorBuilder a(MethodTableForm::importSlot), b(MethodTableForm::importSlot), c(MethodTableForm::importSlot);
  const scopeDescriptor* first = a.scope(u"shape", interface);
  const scopeDescriptor* aClass = a.scope(u"shapes");
  const scopeDescriptor* second = b.scope(u"shape", interface);
  const scopeDescriptor* third = c.scope(u"shape", interface);
  const scopeDescriptor* other = c.scope(u"other", interface);
  registerModule({{1, a.table({first, aClass})}});
  registerModule({{1, b.table({second})}});
  registerModule({{1, c.table({third, other})}});
  EXPECT_EQ(canonicalOf(first), first);
  EXPECT_EQ(canonicalOf(aClass), aClass);
  EXPECT_EQ(canonicalOf(second), first);
  EXPECT_EQ(canonicalOf(third), first);
  EXPECT_EQ(canonicalOf(other), other);

  // The module that holds the canonical one goes: the first other one found
  // becomes canonical for all.
  RunUnitTermination(handles[0]);
  EXPECT_EQ(canonicalOf(second), second);
  EXPECT_EQ(canonicalOf(third), second);
  EXPECT_EQ(canonicalOf(other), other);
}

TEST_F(ModuleRegistration, AnEmptyClassTableStillCreatesTheRecord) {
  DescriptorBuilder image(MethodTableForm::importSlot);
  const typeDescriptor* colour = image.enumerationType(u"colour", nullptr, {u"red", u"green"});
  const typeLibrary* library = image.library(colour);
  moduleRecord* record = registerModule({{1, image.table({})}, {3, image.table({colour})}, {4, image.table({library})}});
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->classListHead, noClass);
  ASSERT_NE(record->typeDescriptors, nullptr);
  EXPECT_EQ(record->typeDescriptors->kind, 3);
  EXPECT_EQ(word(colour, 0), reinterpret_cast<Word>(&enumericTypeDescriptorMethods));
  EXPECT_EQ(word(colour->functorAt(1), 0), reinterpret_cast<Word>(&enumericFunctorDescriptorMethods));
  EXPECT_TRUE(isTypeLibraryMethodTable(reinterpret_cast<const void*>(word(library, 0))));
  EXPECT_EQ(registerModule({{3, image.table({colour})}}), nullptr) << "no pair of kind 1: no record";
}

TEST_F(ModuleRegistration, WordZeroIsBoundThroughTheImportSlotOnce) {
  DescriptorBuilder image(MethodTableForm::importSlot);
  const typeDescriptor* text = image.simpleType(stringType, u"text");
  const scopeDescriptor* scope = image.scope(u"module");
  const Word slot = word(text, 0);
  ASSERT_EQ(**reinterpret_cast<void* const* const*>(slot), &stringTypeDescriptorMethods) << "slot -> variable -> table";
  const uintptr_t* types = image.table({text});
  const uintptr_t* classes = image.table({scope});
  registerModule({{1, classes}, {3, types}});
  EXPECT_EQ(word(text, 0), reinterpret_cast<Word>(&stringTypeDescriptorMethods));
  EXPECT_EQ(word(scope, 0), reinterpret_cast<Word>(&scopeDescriptorMethods));
  const Word link = word(scope, scopeFields::next);
  EXPECT_EQ(link, static_cast<Word>(-1)) << "the last of its list";

  // A second registration of the same tables changes nothing.
  moduleRecord* again = registerModule({{1, classes}, {3, types}});
  EXPECT_EQ(word(text, 0), reinterpret_cast<Word>(&stringTypeDescriptorMethods));
  EXPECT_EQ(word(scope, scopeFields::next), link);
  EXPECT_EQ(again->classListHead, noClass) << "a registered descriptor is left alone";
}

TEST_F(ModuleRegistration, EqualSymbolTextsBecomeOnePointer) {
  DescriptorBuilder image(MethodTableForm::importSlot);
  const char16_t* one = image.text(u"moduleRegistrationSymbol");
  const char16_t* two = image.text(u"moduleRegistrationSymbol");
  const char16_t* fresh = image.text(u"moduleRegistrationFresh");
  const uintptr_t* symbols = image.table({one, nullptr, two, fresh});
  registerModule({{1, image.table({})}, {2, symbols}});
  EXPECT_EQ(symbols[1], symbols[3]);
  EXPECT_EQ(symbols[2], 0u) << "padding stays";
  EXPECT_EQ(reinterpret_cast<const char16_t*>(symbols[1]), InsertSymbol(u"moduleRegistrationSymbol"));
  EXPECT_NE(reinterpret_cast<const char16_t*>(symbols[4]), fresh) << "a dynamic module's text is copied";
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(symbols[4])), u"moduleRegistrationFresh");
}

TEST(ModuleRegistrationOfResidentModules, KeepTheirOwnSymbolTexts) {
  DescriptorBuilder image(MethodTableForm::importSlot);
  const char16_t* text = image.text(u"moduleRegistrationResident");
  const uintptr_t* symbols = image.table({text});
  static int handle;
  const dicofdic pairs[] = {{1, image.table({})}, {2, symbols}, {-2, nullptr}};
  recordModuleDictionary(&handle, false, pairs);
  EXPECT_EQ(reinterpret_cast<const char16_t*>(symbols[1]), text);
  RunUnitTermination(&handle);
  bool stays = false;
  for (const moduleRecord* r = firstModuleRecord(); r; r = r->next) stays = stays || r->moduleHandle == &handle;
  EXPECT_TRUE(stays) << "a resident module's record stays for the life of the process";
}

// What the class routines saw.
std::vector<std::u16string> events;
std::vector<ObjectClass> classesToCheck;

void noteLayouts(const char16_t* name) {
  bool allComputed = true;
  for (const ObjectClass& c : classesToCheck) allComputed = allComputed && read32(c.information, 0) != 0;
  events.push_back(std::u16string(name) + (allComputed ? u":laid out" : u":not laid out"));
}
void circleRoutine() { noteLayouts(u"circle"); }
void squareRoutine() { noteLayouts(u"square"); }
void raisingRoutine() { ZRK::Kernel::RunTimeError(206); }

void setClassRoutine(const scopeDescriptor* scope, void (*routine)()) {
  writeField(const_cast<scopeDescriptor*>(scope), scopeFields::classRoutine, reinterpret_cast<Word>(routine));
}

TEST_F(ModuleRegistration, LayoutsOfAllClassesComeBeforeAnyClassRoutine) {
  DescriptorBuilder image(MethodTableForm::importSlot);
  const scopeDescriptor* shape = image.scope(u"shape", interface);
  const typeDescriptor* shapeType = image.interfaceType(u"shape", shape);
  ObjectClass circle = image.objectClass(u"circle", 2 * wordSize, 1, false, shapeType);
  ObjectClass square = image.objectClass(u"square", 3 * wordSize, 0, false, shapeType);
  setClassRoutine(circle.scope, circleRoutine);
  setClassRoutine(square.scope, squareRoutine);
  classesToCheck = {circle, square};
  events.clear();
  registerModule({{1, image.table({shape, circle.scope, square.scope})}});
  EXPECT_EQ(events, (std::vector<std::u16string>{u"square:laid out", u"circle:laid out"}))
      << "from the head of the class list: the last registered first";
  EXPECT_EQ(computeObjectLayout(square.scope).size, 3 * wordSize);
}

TEST_F(ModuleRegistration, AnErrorBecomesTheResultAfterItsReport) {
  DescriptorBuilder image(MethodTableForm::importSlot);
  const scopeDescriptor* failing = image.scope(u"failing");
  setClassRoutine(failing, raisingRoutine);
  // A static module's record outlives its test: each run takes a handle of
  // its own, so that a repeated run finds its own record.
  static std::list<int> runHandles;
  const int* handle = &runHandles.emplace_back();
  EXPECT_EQ(RunUnitInitialization(handle), 0);
  const dicofdic pairs[] = {{1, image.table({failing})}, {-2, nullptr}};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(InitializationDictionaries(pairs), 206);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("error r206"), std::string::npos);
  // No kernel unit made it dynamic: the record stays, and the image that
  // its list points into goes with the test.
  moduleRecord* record = findModuleRecord(handle);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->classListHead, failing);
  record->classListHead = noClass;
}

// The calls of the fake that name the text.
std::vector<std::u16string> callsNaming(const testing::ContextsBuilderFake& fake, std::u16string_view text) {
  std::vector<std::u16string> out;
  for (const std::u16string& call : fake.calls)
    if (call.find(text) != std::u16string::npos) out.push_back(call);
  return out;
}

TEST_F(ModuleRegistration, ContextsOfRegisteredModulesCarryTheModulesFileName) {
  DescriptorBuilder image(MethodTableForm::importSlot);
  const scopeDescriptor* shape = image.scope(u"shapeOfContexts", interface);
  ObjectClass circle = image.objectClass(u"circleOfContexts", wordSize, 0, false,
                                         image.interfaceType(u"shapeOfContexts", shape), {.line = 3, .column = 1});
  const typeDescriptor* colour = image.compoundType(u"colourOfContexts", circle.scope, {{u"rgb"}});
  registerModule({{1, image.table({shape, circle.scope})}, {3, image.table({colour})}});
  testing::ContextsBuilderFake fake;
  defineModuleContexts(&fake.builder);
  EXPECT_EQ(callsNaming(fake, u"object|circleOfContexts"),
            (std::vector<std::u16string>{u"object|circleOfContexts|3:1|shapeOfContexts|runFactsTests"}));
  std::vector<std::u16string> domains = callsNaming(fake, u"colourOfContexts");
  ASSERT_FALSE(domains.empty());
  for (const std::u16string& call : domains) EXPECT_TRUE(call.ends_with(u"|runFactsTests")) << std::string(call.begin(), call.end());
}

// Records reachable only from zrkRun's root section outlive collections
// while the collector's roots are the recorded ranges alone.
TEST_F(ModuleRegistration, RecordsSurviveMinimizedRoots) {
  DescriptorBuilder image(MethodTableForm::importSlot);
  moduleRecord* record = registerModule({{1, image.table({})}});
  void* watched = record;
  ZRK::Kernel::RegisterWeakPointer(&watched, record);
  record = nullptr;
  ZRK::Kernel::SetMinimizedRootsEnable();
  for (int i = 0; i < 3; ++i) ZRK::Kernel::GarbageCollector();
  ZRK::Kernel::SetMinimizedRootsDisable();
  EXPECT_NE(watched, nullptr);
  ZRK::Kernel::UnRegisterWeakPointer(&watched);
}

}  // namespace
}  // namespace ZRK::RunTime
