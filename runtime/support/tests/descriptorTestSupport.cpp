#include "runtime/support/tests/descriptorTestSupport.h"

#include <array>

#include "foundation/format.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/moduleRecords.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/tests/ownConventionFixtures.h"

namespace ZRK::RunTime::testing {
namespace {

using descriptors::TypeKind;

struct OneArgument {
  const uintptr_t* types;  // {header, count, type library}
  uintptr_t value;
};

std::u16string rendered(const typeLibrary* type, uintptr_t value) {
  switch (static_cast<TypeKind>(type->typeKind())) {
    case TypeKind::stringType: return reinterpret_cast<const char16_t*>(value);
    case TypeKind::characterType: return std::u16string(1, static_cast<char16_t>(value));
    case TypeKind::signedIntegralType: return zrk::format(u"%d", static_cast<int32_t>(value));
    case TypeKind::pointerType: return u"ptr";
    default: return u"?";
  }
}

std::u16string cursorText(const ZRK::Kernel::TFullCursor* cursor) {
  return zrk::format(u"%u:%u", ZRK::Kernel::cursorLine(cursor->packedCursor),
                     ZRK::Kernel::cursorColumn(cursor->packedCursor));
}

ContextsBuilderFake* fakeOf(ZRK::Kernel::IPredefinedContextsBuilder* self) {
  return reinterpret_cast<ContextsBuilderFake*>(self);
}

void ZRK_STDCALL addFact(ZRK::Kernel::IPredefinedContextsBuilder* self, uintptr_t kind, uintptr_t key,
                         const char16_t* name, const ZRK::Kernel::TFullCursor* cursor, const char16_t* database,
                         const char16_t* module) {
  fakeOf(self)->calls.push_back(zrk::format(u"fact|%u|%s|", static_cast<unsigned>(kind), name) + cursorText(cursor) +
                                u"|" + database + u"|" + module);
  fakeOf(self)->keys.push_back(key);
}

void ZRK_STDCALL addObjectInstance(ZRK::Kernel::IPredefinedContextsBuilder* self, uintptr_t key,
                                   const char16_t* className, const ZRK::Kernel::TFullCursor* cursor,
                                   const char16_t* interfaceName, const char16_t* module) {
  fakeOf(self)->calls.push_back(std::u16string(u"object|") + className + u"|" + cursorText(cursor) + u"|" +
                                interfaceName + u"|" + module);
  fakeOf(self)->keys.push_back(key);
}

void ZRK_STDCALL addTerm(ZRK::Kernel::IPredefinedContextsBuilder* self, uintptr_t key, const char16_t* scopeName,
                         const ZRK::Kernel::TFullCursor* cursor, const char16_t* typeName, const char16_t* module) {
  fakeOf(self)->calls.push_back(std::u16string(u"term|") + scopeName + u"|" + cursorText(cursor) + u"|" + typeName +
                                u"|" + module);
  fakeOf(self)->keys.push_back(key);
}

constexpr ZRK::Kernel::PredefinedContextsBuilderMethods builderMethods{addFact, addObjectInstance, addTerm};

void ZRK_STDCALL nextBuffer(RBufferProvider* self, uint8_t** buffer, uint32_t* size) {
  auto* c = reinterpret_cast<BufferCollector*>(self);
  if (*buffer) c->returned.insert(c->returned.end(), *buffer, *buffer + *size);
  c->buffers.emplace_back(c->capacity);
  *buffer = c->buffers.back().data();
  *size = c->capacity;
}
void ZRK_STDCALL release(RBufferProvider*) {}
bool ZRK_STDCALL allowsNull(const RBufferProvider*) { return true; }
constexpr RBufferProviderMethods collectorMethods{nextBuffer, release, allowsNull};

}  // namespace

OutputObjectFake::OutputObjectFake() {
  static std::array<const void*, 10> table{};
  table[9] = ownConventionRoutine(3);
  methods_ = table.data();
  setOwnConventionRecorder([this](const uintptr_t* words, size_t) {
    const auto* block = reinterpret_cast<const OneArgument*>(words[1]);
    text += rendered(reinterpret_cast<const typeLibrary*>(block->types[2]), block->value);
  });
}

OutputObjectFake::~OutputObjectFake() { setOwnConventionRecorder(nullptr); }

ContextsBuilderFake::ContextsBuilderFake() : builder{&builderMethods} {}

BufferCollector::BufferCollector(uint32_t c) : provider{&collectorMethods}, capacity(c) {}

std::u16string BufferCollector::text() const {
  std::vector<uint8_t> bytes = returned;
  if (stream.buffer) bytes.insert(bytes.end(), stream.buffer, stream.buffer + stream.position);
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return units;
}

ListedLibraries::ListedLibraries(builder::DescriptorBuilder& image, std::initializer_list<const void*> libraries) {
  auto* pairs = static_cast<dicofdic*>(ZRK::Kernel::AllocUncollectableHeap(3 * sizeof(dicofdic)));
  pairs[0] = {1, image.table({})};
  pairs[1] = {4, image.table(libraries)};
  pairs[2] = {-2, nullptr};
  recordModuleDictionary(&handle_, true, pairs);
}

ListedLibraries::~ListedLibraries() { unloadModuleRecord(&handle_); }

}  // namespace ZRK::RunTime::testing
