#include "runtime/support/descriptors/typeLibrary.h"

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/streams/stringTarget.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::RunTime::descriptors {
namespace {

const char16_t* ZRK_STDCALL typeName(const typeLibrary* self) { return self->descriptor()->typeName(); }
const char16_t* ZRK_STDCALL qualifiedName(const typeLibrary* self) { return qualifiedTypeName(self->descriptor()); }
uint32_t ZRK_STDCALL typeKind(const typeLibrary* self) { return self->descriptor()->typeKind(); }
uint32_t ZRK_STDCALL typeParameterCount(const typeLibrary* self) { return self->descriptor()->typeParameterCount(); }
const typeLibrary* ZRK_STDCALL typeArgument(const typeLibrary* self, uint32_t n) { return self->argument(n); }

void ZRK_STDCALL writeTermToStream(const typeLibrary* self, const void* outputObject, Term term) {
  self->descriptor()->methods()->writeTermToStream(self->descriptor(), outputObject, self, term);
}
Word ZRK_STDCALL callObjectWithType(const typeLibrary* self, const void* object) {
  return self->descriptor()->methods()->callObjectWithType(self->descriptor(), object, self);
}
compareResult ZRK_STDCALL compare(const typeLibrary* self, Term a, Term b) { return self->descriptor()->compare(self, a, b); }
Presenter ZRK_STDCALL getPresenter(const typeLibrary* self) { return self->descriptor()->getPresenter(); }

// The two routines that fail: compiled code of the x86 build meets their
// failure at its newest backtrack point, with no C++ object alive here.
const typeLibrary* failed(const typeLibrary*) {
#if defined(ZRK_X86)
  ZRK::Kernel::Run_Fail();
  __builtin_unreachable();
#else
  return nullptr;
#endif
}
const typeLibrary* ZRK_STDCALL notAFunctorTypeLibrary(const typeLibrary* self) { return failed(self); }
const typeLibrary* ZRK_STDCALL itself(const typeLibrary* self) { return self; }
bool ZRK_STDCALL checkPointerValue(const typeLibrary* self, Term value) {
  if (self->descriptor()->isPointerValueArg(value)) return true;
  failed(self);
  return false;
}

uint32_t ZRK_STDCALL functorCount(const typeLibrary* self) { return self->descriptor()->functorCount(); }
const functorDescriptor* ZRK_STDCALL functorOfTerm(const typeLibrary* self, Term term) {
  return self->descriptor()->functorOfTerm(term);
}
const functorDescriptor* ZRK_STDCALL functorAt(const typeLibrary* self, uint32_t index) {
  return self->descriptor()->functorAt(index);
}

const typeLibrary* instanceFor(const typeLibrary* domain, const void* record, uint32_t count) {
  const auto* descriptor = readPointer<typeDescriptor>(record, 0);
  typeLibrary* library = newTypeLibrary(descriptor, count);
  for (uint32_t i = 0; i < count; ++i)
    setTypeLibraryArgument(library, i, resolveArgumentLibrary(domain, readWord(record, (i + 1) * wordSize)));
  return library;
}

constexpr TypeLibraryMethods plainClass{
    typeName,           qualifiedName, typeKind,     typeParameterCount, typeArgument,      writeTermToStream,
    callObjectWithType, compare,       notAFunctorTypeLibrary, getPresenter, checkPointerValue,
};

constexpr FunctorTypeLibraryMethods functorClass = [] {
  FunctorTypeLibraryMethods m{};
  static_cast<TypeLibraryMethods&>(m) = plainClass;
  m.tryFunctorTypeLibrary = itself;
  m.functorCount = functorCount;
  m.functorOfTerm = functorOfTerm;
  m.functorAt = functorAt;
  return m;
}();

}  // namespace

constinit const TypeLibraryMethods typeLibraryMethods = plainClass;
constinit const FunctorTypeLibraryMethods functor_typeLibraryMethods = functorClass;

StackTypeLibrary::StackTypeLibrary(const typeDescriptor* descriptor)
    : methods(&typeLibraryMethods), descriptor(descriptor) {}

const TypeLibraryMethods* typeLibraryMethodsFor(const typeDescriptor* descriptor) {
  if (descriptor->hasFunctors()) return &functor_typeLibraryMethods;
  return &typeLibraryMethods;
}

typeLibrary* newTypeLibrary(const typeDescriptor* descriptor, uint32_t count) {
  auto* block = static_cast<Word*>(
      ZRK::Kernel::AllocHeapWithContext(typeLibraryBytes(count), ZRK::Kernel::context::kernelModule, 0));
  block[0] = reinterpret_cast<Word>(typeLibraryMethodsFor(descriptor));
  block[1] = reinterpret_cast<Word>(descriptor);
  return reinterpret_cast<typeLibrary*>(block);
}

void setTypeLibraryArgument(typeLibrary* library, uint32_t n, const typeLibrary* argument) {
  writeField(library, typeLibraryFields::arguments + n * wordSize, reinterpret_cast<Word>(argument));
}

const typeLibrary* resolveGenericArgumentLibrary(const typeLibrary* domain, Word word) {
  switch (word & 3) {
    case 0: return reinterpret_cast<const typeLibrary*>(word);
    case 1: return instanceFor(domain, reinterpret_cast<const void*>(word - 1), 1);
    case 2: {
      const auto* record = reinterpret_cast<const void*>(word - 2);
      return instanceFor(domain, record, readPointer<typeDescriptor>(record, 0)->typeParameterCount());
    }
    default: break;
  }
  if (word == 3) return domain;
  return domain->typeArgument(static_cast<uint32_t>((word >> 2) - 1));
}

bool typeLibraryEquals(const typeLibrary* a, const typeLibrary* b) {
  if (a == b) return true;
  const typeDescriptor* descriptor = a->descriptor();
  if (descriptor != b->descriptor()) return false;
  for (uint32_t i = 0, n = descriptor->typeLibraryArgumentCount(); i < n; ++i)
    if (!typeLibraryEquals(a->typeArgument(i), b->typeArgument(i))) return false;
  return true;
}

const char16_t* typeLibraryText(const typeLibrary* type) {
  RFastStringTarget target;
  type->descriptor()->typeNameToTextStream(target.stream(), type);
  return target.text();
}

}  // namespace ZRK::RunTime::descriptors
