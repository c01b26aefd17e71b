// Objects: thunks rewritten from the compiler's placeholders, layouts of
// classes, allocation, interface conversion and the retired-method error.
#include <gc/gc.h>
#include <gc/gc_inline.h>
#include <gc/gc_mark.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/kernel/systemHelpers.h"
#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/objects/objectAllocation.h"
#include "runtime/support/objects/objectConversion.h"
#include "runtime/support/objects/objectLayout.h"
#include "runtime/support/objects/thunkCode.h"
#include "runtime/support/tests/descriptorTestSupport.h"
#include "runtime/support/tests/ownConventionFixtures.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using ZRK::Kernel::testing::raisedBy;

constexpr int32_t W = static_cast<int32_t>(wordSize);

// E9 and the 32-bit distance from the jump's end (byte end of the thunk)
// to target.
std::vector<uint8_t> jumpBytes(const uint8_t* thunk, size_t end, uintptr_t target) {
  auto distance = static_cast<uint32_t>(target - reinterpret_cast<uintptr_t>(thunk + end));
  return {0xE9, static_cast<uint8_t>(distance), static_cast<uint8_t>(distance >> 8), static_cast<uint8_t>(distance >> 16),
          static_cast<uint8_t>(distance >> 24)};
}

std::vector<uint8_t> concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Thunks, RewrittenFromTheCompilersPlaceholders) {
  DescriptorBuilder b;
  const uint8_t* method = b.thunkPlaceholder({0x90});
  auto target = reinterpret_cast<uintptr_t>(method);
  const uint8_t* constructor = b.thunkPlaceholder({0xC3});
  uint8_t address[sizeof(uintptr_t)];
  std::memcpy(address, &constructor, sizeof address);
  const struct {
    std::vector<uint8_t> placeholder;
    int32_t constant;
    uintptr_t target;
    std::vector<uint8_t> instruction;  // before the jump
    uintptr_t jumpsTo;
  } cases[] = {
      // Stack offset 0, one offset byte: add [esp], 4.
      {{0xF4, 0x00}, 4, target, {0x83, 0x04, 0x24, 0x04}, target},
      // Offset 8: add [esp+8], 200 (a constant of 128 or more takes 4 bytes).
      {{0xF4, 0x08}, 200, target, {0x81, 0x44, 0x24, 0x08, 0xC8, 0, 0, 0}, target},
      // Offset 200 takes two bytes in the placeholder and four here; -4
      // is no byte constant below 128.
      {{0xF4, 0xC8, 0x00}, -4, target, {0x81, 0x84, 0x24, 0xC8, 0, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF}, target},
      {{0xF4, 0x7F}, 127, target, {0x83, 0x44, 0x24, 0x7F, 0x7F}, target},
      {{0xF4, 0x80, 0x00}, 0, target, {0x83, 0x84, 0x24, 0x80, 0, 0, 0, 0x00}, target},
      // The register form of the x86 compiler, and of the x64 one.
      {{0x81, 0xC1, 0xFF, 0xFF, 0x00, 0x00}, 4, target, {0x81, 0xC1, 4, 0, 0, 0}, target},
      {{0x48, 0x81, 0xC1, 0xFF, 0xFF, 0x00, 0x00}, -4, target, {0x48, 0x81, 0xC1, 0xFC, 0xFF, 0xFF, 0xFF}, target},
      // A constructor placeholder: the target comes from byte 4.
      {concat({0xF4, 0x04, 0xF4, 0xF4}, std::vector<uint8_t>(address, address + sizeof address)), 8, 0,
       {0x83, 0x44, 0x24, 0x04, 0x08}, reinterpret_cast<uintptr_t>(constructor)},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(i);
    uint8_t* thunk = b.thunkPlaceholder({});
    std::copy(c.placeholder.begin(), c.placeholder.end(), thunk);
    rewriteThunk(thunk, c.constant, c.target);
    std::vector<uint8_t> expected = concat(c.instruction, jumpBytes(thunk, c.instruction.size() + 5, c.jumpsTo));
    EXPECT_EQ(std::vector<uint8_t>(thunk, thunk + expected.size()), expected);
    if (c.placeholder[0] != 0x48) {
      ThunkEffect effect = decodeThunk(thunk);
      EXPECT_EQ(effect.added, c.constant);
      EXPECT_EQ(effect.target, c.jumpsTo);
    }
  }
  uint8_t* unknown = b.thunkPlaceholder({0x90, 0x90});
  auto e = raisedBy([&] { rewriteThunk(unknown, 4, target); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"InitializeThunks : unknown thunk placeholder");
}

TEST(Thunks, DecodedFromTheCodeACellHolds) {
  DescriptorBuilder b;
  const struct {
    std::vector<uint8_t> code;
    int32_t added;
    int32_t jumpFromEnd;  // the jump's distance, measured from its end
    size_t end;
  } cases[] = {
      // The compiler's virtual-table thunks: add [esp+0Ch], -4 and add
      // [esp], -4; then in the register form add ecx, 4 (no SIB byte).
      {{0x83, 0x44, 0x24, 0x0C, 0xFC, 0xE9, 0x10, 0, 0, 0}, -4, 0x10, 10},
      {{0x83, 0x04, 0x24, 0xFC, 0xE9, 0xF0, 0xFF, 0xFF, 0xFF}, -4, -16, 9},
      {{0x83, 0xC1, 0x04, 0xE9, 0x20, 0, 0, 0}, 4, 0x20, 8},
      {{0x81, 0xC1, 0x00, 0x01, 0, 0, 0xE9, 0, 0, 0, 0}, 256, 0, 11},
      {{0x81, 0x84, 0x24, 0x00, 0x01, 0, 0, 0x08, 0, 0, 0, 0xEB, 0x05}, 8, 5, 13},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    uint8_t* code = b.thunkPlaceholder({});
    std::copy(c.code.begin(), c.code.end(), code);
    ThunkEffect effect = decodeThunk(code);
    EXPECT_EQ(effect.added, c.added) << i;
    EXPECT_EQ(effect.target, reinterpret_cast<uintptr_t>(code + c.end) + c.jumpFromEnd) << i;
  }
  const uint8_t* method = b.thunkPlaceholder({0x55, 0x89, 0xE5});
  EXPECT_EQ(decodeThunk(method).added, 0);
  EXPECT_EQ(decodeThunk(method).target, reinterpret_cast<uintptr_t>(method)) << "the method itself";
  const uint8_t* badJump = b.thunkPlaceholder({0x83, 0xC1, 0x04, 0xC3});
  auto e = raisedBy([&] { decodeThunk(badJump); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"getNestedOffsetAndAddress : unknown thunk code");
}

// Class C (one word, word 0 a pointer) inherits B (two words, word 0 a
// pointer) at offset 1 word, with finalisation from B.
class Layouts : public ::testing::Test {
 protected:
  DescriptorBuilder b;
  ObjectClass base = b.objectClass(u"B", 2 * W, 0b01, true);
  ObjectClass derived = b.objectClass(u"C", W, 0b1);
};

TEST_F(Layouts, PartsAddUpAndTheirThunksAreRewritten) {
  const uint8_t* method = b.thunkPlaceholder({0x90});
  // A cell holding the method, one holding a thunk that adds 8, and none.
  void** plainCell = b.storage(reinterpret_cast<Word>(method));
  uint8_t* nested = b.thunkPlaceholder({0xF4, 0x04});
  rewriteThunk(nested, 8, reinterpret_cast<uintptr_t>(method));
  void** thunkCell = b.storage(reinterpret_cast<Word>(nested));
  uint8_t* first = b.thunkPlaceholder({0xF4, 0x04});
  uint8_t* second = b.thunkPlaceholder({0xF4, 0x08});
  uint8_t* third = b.thunkPlaceholder({0x81, 0xC1, 0xFF, 0xFF, 0x00, 0x00});
  uint8_t address[sizeof(uintptr_t)];
  std::memcpy(address, &method, sizeof address);
  uint8_t* constructor = b.thunkPlaceholder({0xF4, 0x00, 0xF4, 0xF4});
  std::copy(address, address + sizeof address, constructor + 4);
  b.setLayout(derived.scope, {{base.scope,
                               {{plainCell, {{first, 0}}},
                                {thunkCell, {{second, 4}, {third, 3 * W}}},
                                {nullptr, {{constructor, 0}}}}}});
  ObjectLayout layout = computeObjectLayout(derived.scope);
  EXPECT_EQ(layout.size, static_cast<uint32_t>(3 * W));
  EXPECT_EQ(layout.pointerMap, 0b011);
  EXPECT_TRUE(layout.finaliser);
  EXPECT_EQ(computeObjectLayout(base.scope).size, static_cast<uint32_t>(2 * W));
  // The constant is the part's start + what the cell adds - the view offset.
  const struct {
    const uint8_t* thunk;
    int32_t constant;
  } cases[] = {{first, W}, {second, W + 8 - 4}, {third, W + 8 - 3 * W}, {constructor, W}};
  for (const auto& c : cases) {
    ThunkEffect effect = decodeThunk(c.thunk);
    EXPECT_EQ(effect.added, c.constant);
    EXPECT_EQ(effect.target, reinterpret_cast<uintptr_t>(method));
  }
  // Stored in the class object information; a second request changes
  // nothing.
  EXPECT_EQ(descriptors::read32(derived.information, 0), static_cast<uint32_t>(3 * W));
  uint8_t before[16];
  std::memcpy(before, first, 16);
  EXPECT_EQ(computeObjectLayout(derived.scope).pointerMap, 0b011);
  EXPECT_EQ(std::memcmp(before, first, 16), 0);
}

TEST_F(Layouts, MapsOfEveryWord) {
  ObjectClass tenWords = b.objectClass(u"D", 8 * W, 0b1);
  b.setLayout(tenWords.scope, {{base.scope}});
  EXPECT_EQ(computeObjectLayout(tenWords.scope).pointerMap, 0xFFFF) << "10 words (40 bytes on the 32-bit layout)";
  ObjectClass nineWords = b.objectClass(u"E", 7 * W, 0b1);
  b.setLayout(nineWords.scope, {{base.scope}});
  EXPECT_EQ(computeObjectLayout(nineWords.scope).pointerMap, 0b1 | 0b01 << 7);
  ObjectClass scanned = b.objectClass(u"F", W, 0xFFFF);
  ObjectClass overScanned = b.objectClass(u"G", W, 0);
  b.setLayout(overScanned.scope, {{scanned.scope}});
  EXPECT_EQ(computeObjectLayout(overScanned.scope).pointerMap, 0xFFFF);
  ObjectClass highBit = b.objectClass(u"H", 2 * W, 0x200);
  ObjectClass reaching = b.objectClass(u"K", W, 0);
  b.setLayout(reaching.scope, {{highBit.scope}});
  EXPECT_EQ(computeObjectLayout(reaching.scope).pointerMap, 0xFFFF) << "a map reaching 1024";
}

TEST_F(Layouts, CyclesAndMissingRecords) {
  ObjectClass a = b.objectClass(u"A{T}", W, 0, false, nullptr, {.line = 7, .column = 2, .fileName = u"a.zrk"});
  ObjectClass c = b.objectClass(u"Cycle{T}", W);
  b.setLayout(a.scope, {{c.scope}});
  b.setLayout(c.scope, {{a.scope}});
  auto e = raisedBy([&] { computeObjectLayout(a.scope); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 308u);
  EXPECT_EQ(e->description(), u"Cyclic inheritance: the class 'A' inherits itself from the class 'Cycle'");
  ASSERT_TRUE(e->cursor());
  EXPECT_EQ(e->cursor()->packedCursor, uintptr_t{7 << 12 | 2});
  EXPECT_EQ(e->cursor()->fileName, u"a.zrk");

  ObjectClass bare = b.objectClass(u"Bare", W);
  descriptors::writeField<Word>(const_cast<scopeDescriptor*>(bare.scope), descriptors::scopeFields::layoutRecord, 0);
  e = raisedBy([&] { computeObjectLayout(bare.scope); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"InitializeThunks : absent thunk initialization structure");
}

#if defined(ZRK_X86)
// The rewritten thunks run: the method receives the adjusted reference.
void* received;
extern "C" void receiveOnStack(void* reference) { received = reference; }
extern "C" void __attribute__((thiscall)) receiveInEcx(void* reference) { received = reference; }

// The placeholders lie in the test's code section, as a module's do.
TEST_F(Layouts, RewrittenThunksRun) {
  uint8_t* onStack = stackThunkPlaceholder;
  uint8_t* inEcx = ecxThunkPlaceholder;
  void** stackCell = b.storage(reinterpret_cast<Word>(&receiveOnStack));
  void** ecxCell = b.storage(reinterpret_cast<Word>(&receiveInEcx));
  b.setLayout(derived.scope, {{base.scope, {{stackCell, {{onStack, 0}}}, {ecxCell, {{inEcx, 12}}}}}});
  computeObjectLayout(derived.scope);
  // qemu-i386 reports a page's protection as that of the first page of
  // the host mapping holding it (the read-only start of this program), so
  // the restore after the rewrite took the execute permission away.
  for (uint8_t* thunk : {onStack, inEcx}) ZRK::Kernel::OSProtectWrite(thunk, thunkPlaceholderBytes);
  char object[64];
  reinterpret_cast<void (*)(void*)>(onStack)(object);
  EXPECT_EQ(received, object + 4);
  reinterpret_cast<void(__attribute__((thiscall)) *)(void*)>(inEcx)(object + 16);
  EXPECT_EQ(received, object + 16 + 4 - 12);
}
#endif

void ZRK_STDCALL finalise(void*) {}

TEST(ObjectAllocation, BlocksByTheClassMap) {
  DescriptorBuilder b;
  const struct {
    uint16_t map;
    int kind;
  } cases[] = {{0, GC_I_PTRFREE}, {0xFFFF, GC_I_NORMAL}};
  for (const auto& c : cases) {
    ObjectClass cls = b.objectClass(u"O", 3 * W, c.map);
    computeObjectLayout(cls.scope);
    unsigned char* object = AllocateObjectEx(cls.information, nullptr);
    EXPECT_EQ(GC_get_kind_and_size(object, nullptr), c.kind);
    EXPECT_GE(GC_size(object), static_cast<size_t>(3 * W));
    for (int i = 0; i < 3 * W; ++i) EXPECT_EQ(object[i], 0);
  }
  ObjectClass typed = b.objectClass(u"T", 4 * W, 0b0101, true);
  computeObjectLayout(typed.scope);
  ZRK::Kernel::Finaliser finaliser = finalise;
  unsigned char* object = AllocateObjectEx(typed.information, &finaliser);
  int kind = GC_get_kind_and_size(object, nullptr);
  EXPECT_NE(kind, GC_I_PTRFREE);
  EXPECT_NE(kind, GC_I_NORMAL);
  EXPECT_EQ(object[0], 0);
}

// An object of class C{T} with the view of interface I at offset 0 and of
// J at offset 2 words.
class Conversions : public ::testing::Test {
 protected:
  DescriptorBuilder b;
  const scopeDescriptor* i = b.scope(u"I", {.isInterface = true});
  const scopeDescriptor* j = b.scope(u"J{X}", {.isInterface = true});
  const scopeDescriptor* k = b.scope(u"K", {.isInterface = true});
  ObjectClass cls = b.objectClass(u"C{T}", 3 * W);
  const void* views = b.viewTable({{i, 0}, {j, 2 * W}});
  const void* iTable = b.viewMethodTable(cls.scope, 0, views);
  const void* jTable = b.viewMethodTable(cls.scope, 2 * W, views);
  Word object[3] = {reinterpret_cast<Word>(iTable), 0, reinterpret_cast<Word>(jTable)};
  const RObject* asI = reinterpret_cast<const RObject*>(&object[0]);
  const RObject* asJ = reinterpret_cast<const RObject*>(&object[2]);
};

TEST_F(Conversions, ToTheViewsOfTheObject) {
  EXPECT_EQ(objectConversion(nullptr, nullptr, true), std::optional<const RObject*>(nullptr)) << "target not read";
  EXPECT_EQ(objectConversion(i, asI, true), asI);
  EXPECT_EQ(objectConversion(j, asI, true), asJ);
  EXPECT_EQ(objectConversion(i, asJ, true), asI);
  EXPECT_EQ(convertOrRaise(j, asJ), asJ);
  // Another module's descriptor of I shares I's canonical descriptor.
  EXPECT_EQ(objectConversion(b.interfaceCopy(j), asI, true), asJ);
  EXPECT_EQ(findViewEntry(asI, k), nullptr);
  EXPECT_FALSE(objectConversion(k, asI, false));
  auto e = raisedBy([&] { objectConversion(k, asJ, true); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 306u);
  EXPECT_EQ(e->description(), u"Invalid object conversion from 'C': unsupported interface 'K'");
}

TEST_F(Conversions, ForeignReferences) {
  // A block whose method table is preceded by something that is no view
  // descriptor of a class.
  Word junk[4] = {0x1234, 0, 0, 0};
  Word fakeTable[2] = {reinterpret_cast<Word>(&junk), 0};
  Word foreignObject[1] = {reinterpret_cast<Word>(&fakeTable[1])};
  const auto* foreign = reinterpret_cast<const RObject*>(foreignObject);
  for (const RObject* r : {foreign, reinterpret_cast<const RObject*>(0x100)}) EXPECT_TRUE(isForeignObject(r));
  EXPECT_FALSE(isForeignObject(asJ));
  EXPECT_FALSE(objectConversion(j, foreign, false));
  auto e = raisedBy([&] { objectConversion(j, foreign, true); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"Invalid object conversion from '<unknown>': unsupported interface 'J'");
  EXPECT_EQ(firstBranchObjectConversion(j, foreign, true), foreign);
  EXPECT_EQ(firstBranchObjectConversion(j, nullptr, true), std::optional<const RObject*>(nullptr));
  EXPECT_EQ(firstBranchObjectConversion(j, asI, true), asJ);
  EXPECT_FALSE(firstBranchObjectConversion(k, asI, false));
}

TEST(RetiredMethods, RaiseWithTheClassDeclaration) {
  DescriptorBuilder b;
  ObjectClass cls = b.objectClass(u"shapes{T}", W, 0, false, nullptr, {.line = 30, .column = 5, .fileName = u"s.zrk"});
  auto e = raisedBy([&] { Error_RetiredVirtualFunction(u"draw", cls.scope); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 307u);
  EXPECT_EQ(e->description(), u"Illegal call to the retired virtual function 'draw' from class 'shapes'");
  ASSERT_TRUE(e->cursor());
  EXPECT_EQ(e->cursor()->packedCursor, uintptr_t{30 << 12 | 5});
}

TEST(ObjectProfileContexts, ClassesThatConstructObjects) {
  DescriptorBuilder b;
  const typeDescriptor* shape = b.interfaceType(u"shape", b.scope(u"shape", {.isInterface = true}));
  ObjectClass circle = b.objectClass(u"circle{T}", W, 0, false, shape, {.line = 3, .column = 1});
  ObjectClass hidden = b.objectClass(u"_hidden", W, 0, false, shape, {.line = 4, .column = 1});
  ObjectClass plain = b.objectClass(u"plain", W);
  testing::ContextsBuilderFake fake;
  for (const ObjectClass& c : {circle, hidden, plain}) registerObjectClass(c.scope, u"m.dll", &fake.builder);
  ASSERT_EQ(fake.calls.size(), 2u);
  EXPECT_EQ(fake.calls[0], u"object|circle|3:1|shape|m.dll");
  EXPECT_EQ(fake.calls[1], u"object|::|4:1|shape|m.dll");
  EXPECT_EQ(fake.keys[0], reinterpret_cast<uintptr_t>(circle.information));
}

}  // namespace
}  // namespace ZRK::RunTime
