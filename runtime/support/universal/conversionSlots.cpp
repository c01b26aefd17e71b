#include "runtime/support/universal/conversionSlots.h"

#include <cstring>
#include <new>
#include <optional>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/symbolTable.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/objects/objectConversion.h"
#include "runtime/support/universal/universalValues.h"

namespace ZRK::RunTime::universal {
namespace {

using descriptors::TypeKind;

TypeKind kindOf(const typeLibrary* type) { return static_cast<TypeKind>(type->descriptor()->kindField()); }

bool isOneOf(TypeKind kind, std::initializer_list<TypeKind> kinds) {
  for (TypeKind k : kinds)
    if (k == kind) return true;
  return false;
}

// The value unchanged when the target's kind is one of kinds.
bool unchangedFor(std::initializer_list<TypeKind> kinds, const typeLibrary* target, const typeLibrary* source,
                  Term value, bool raise, Word* out) {
  if (!isOneOf(kindOf(target), kinds)) return conversionFails(raise, target, source, value);
  *out = value;
  return true;
}

// The predicate details compared by conversion: all but the type-parameter
// count (bits 10-15) and the unused bits 20-22.
constexpr uint32_t comparedDetails = ~(uint32_t{0x3F} << 10 | uint32_t{7} << 20);

const numericTypeDescriptor_internal* numeric(const typeDescriptor* d) { return d->asNumeric(); }

// Through the source's universal conversion into an 8-byte buffer, then
// stored as the word or, with the newCell flag, in a new cell.
bool numericConversion(const typeDescriptor* self, const numericTypeDescriptor_internal* target,
                       const typeLibrary* source, Term value, bool raise, Word* out, uint32_t flags) {
  const numericTypeDescriptor_internal* from = numeric(self);
  uint8_t result[8] = {};
  bool converted;
  if (self->numericSize() > 4) {
    uint64_t bits = value;
    if (flags & conversionResult::sourceByReference) std::memcpy(&bits, reinterpret_cast<const void*>(value), 8);
    converted = from->numericConvert_from64(target, bits, result, raise);
  } else {
    converted = from->numericConvert_from32(target, static_cast<uint32_t>(value), result, raise);
  }
  if (!converted) return false;
  if (flags & conversionResult::newCell) {
    void* cell = ZRK::Kernel::AllocAtomicHeapWithContext(8, ZRK::Kernel::context::term, 0);
    std::memcpy(cell, result, 8);
    *out = reinterpret_cast<Word>(cell);
  } else {
    Word word = 0;
    std::memcpy(&word, result, sizeof word < 8 ? sizeof word : 8);
    *out = word;
  }
  return true;
}

const anyTermValue* newAny(const typeLibrary* type, Term value) {
  const typeDescriptor* d = type->descriptor();
  auto key = reinterpret_cast<uintptr_t>(d);
  void* record;
  if (d->isPointerValue()) {
    record = ZRK::Kernel::AllocHeapWithContext(sizeof(anyTermValue), ZRK::Kernel::context::term, key);
  } else {
    record = ZRK::Kernel::AllocHeapWCTS(1, sizeof(anyTermValue), ZRK::Kernel::context::term, key);
    if (record == nullptr) ZRK::Kernel::RunTimeError(206, {sizeof(anyTermValue), sizeof(anyTermValue)});
  }
  return new (record) anyTermValue{type, value};
}

}  // namespace

const anyTermValue* boxed(const typeDescriptor*, const typeLibrary* type, Term value) { return newAny(type, value); }

const anyTermValue* unboxed(const typeDescriptor*, const typeLibrary*, Term value) {
  return reinterpret_cast<const anyTermValue*>(value);
}

bool fromAny(const typeDescriptor* self, const typeLibrary* target, const anyTermValue* value, Word* out, bool raise) {
  if (!target->descriptor()->isAny())
    return self->methods()->generalConversion(self, target, value->type, value->value, raise, out, 0);
  *out = self->isAny() ? value->value : reinterpret_cast<Word>(value);
  return true;
}

bool numericFromAny(const typeDescriptor* self, const typeLibrary* target, const anyTermValue* value, Word* out,
                    bool raise) {
  const typeDescriptor* t = target->descriptor();
  if (const numericTypeDescriptor_internal* n = t->asNumeric()) {
    uint32_t flags = (n->numericSize() > 4 ? conversionResult::newCell : 0) |
                     (self->numericSize() > 4 ? conversionResult::sourceByReference : 0);
    return self->methods()->generalConversion(self, target, value->type, value->value, raise, out, flags);
  }
  if (t->isAny()) {
    *out = reinterpret_cast<Word>(value);
    return true;
  }
  return conversionFails(raise, target, value->type, value->value);
}

bool stringConversion(const typeDescriptor*, const typeLibrary* target, const typeLibrary* source, Term value,
                      bool raise, Word* out, uint32_t) {
  if (kindOf(target) == TypeKind::symbolType) {
    *out = reinterpret_cast<Word>(RunTime::InsertSymbol(reinterpret_cast<const char16_t*>(value)));
    return true;
  }
  return unchangedFor({TypeKind::stringType, TypeKind::pointerType}, target, source, value, raise, out);
}

bool symbolConversion(const typeDescriptor*, const typeLibrary* target, const typeLibrary* source, Term value,
                      bool raise, Word* out, uint32_t) {
  return unchangedFor({TypeKind::stringType, TypeKind::symbolType, TypeKind::pointerType}, target, source, value,
                      raise, out);
}

bool string8Conversion(const typeDescriptor*, const typeLibrary* target, const typeLibrary* source, Term value,
                       bool raise, Word* out, uint32_t) {
  return unchangedFor({TypeKind::string8Type, TypeKind::pointerType}, target, source, value, raise, out);
}

bool binaryConversion(const typeDescriptor*, const typeLibrary* target, const typeLibrary* source, Term value,
                      bool raise, Word* out, uint32_t) {
  return unchangedFor({TypeKind::binaryType, TypeKind::pointerType}, target, source, value, raise, out);
}

bool sameKindConversion(const typeDescriptor*, const typeLibrary* target, const typeLibrary* source, Term value,
                        bool raise, Word* out, uint32_t) {
  return unchangedFor({kindOf(source)}, target, source, value, raise, out);
}

bool objectConversion(const typeDescriptor*, const typeLibrary* target, const typeLibrary* source, Term value,
                      bool raise, Word* out, uint32_t) {
  if (kindOf(target) != TypeKind::interfaceType)
    return unchangedFor({TypeKind::pointerType}, target, source, value, raise, out);
  const auto* reference = reinterpret_cast<const RObject*>(value);
  if (reference == nullptr) {
    *out = 0;
    return true;
  }
  const scopeDescriptor* interface = target->descriptor()->interfaceScope();
  // A generic interface is checked for its supporting entry first.
  if (interface->typeParameterCount() > 0 && (isForeignObject(reference) || !findViewEntry(reference, interface)))
    return conversionFails(raise, target, source, value);
  std::optional<const RObject*> converted = RunTime::objectConversion(interface, reference, raise);
  if (!converted) return false;
  *out = reinterpret_cast<Word>(*converted);
  return true;
}

bool sameTypeConversion(const typeDescriptor* self, const typeLibrary* target, const typeLibrary* source, Term value,
                        bool raise, Word* out, uint32_t) {
  if (!descriptors::typeLibraryEquals(source, target) && !target->descriptor()->isAlternative(self))
    return conversionFails(raise, target, source, value);
  *out = value;
  return true;
}

bool unionConversion(const typeDescriptor* self, const typeLibrary* target, const typeLibrary* source, Term value,
                     bool raise, Word* out, uint32_t) {
  if (!descriptors::typeLibraryEquals(source, target) && !self->isAlternative(target->descriptor()))
    return conversionFails(raise, target, source, value);
  *out = value;
  return true;
}

bool predicateConversion(const typeDescriptor* self, const typeLibrary* target, const typeLibrary* source, Term value,
                         bool raise, Word* out, uint32_t) {
  const typeDescriptor* t = target->descriptor();
  if (t->kindField() != self->kindField() ||
      ((t->predicateDetails() ^ self->predicateDetails()) & comparedDetails) != 0)
    return conversionFails(raise, target, source, value);
  *out = value;
  return true;
}

bool integerConversion(const typeDescriptor* self, const typeLibrary* target, const typeLibrary* source, Term value,
                       bool raise, Word* out, uint32_t flags) {
  const numericTypeDescriptor_internal* t = numeric(target->descriptor());
  if (t == nullptr) return conversionFails(raise, target, source, value);
  return numericConversion(self, t, source, value, raise, out, flags);
}

bool realConversion(const typeDescriptor* self, const typeLibrary* target, const typeLibrary* source, Term value,
                    bool raise, Word* out, uint32_t flags) {
  const numericTypeDescriptor_internal* t = numeric(target->descriptor());
  if (t == nullptr || t->isSigned() || t->isUnsigned()) return conversionFails(raise, target, source, value);
  return numericConversion(self, t, source, value, raise, out, flags);
}

}  // namespace ZRK::RunTime::universal
