#include "runtime/support/tests/descriptorImage.h"

#include <cstring>
#include <stdexcept>

#include "runtime/kernel/collectedHeap.h"

namespace ZRK::RunTime::testing {
namespace {
constexpr size_t capacity = 1 << 16;
}

DescriptorImage::DescriptorImage()
    : base_(static_cast<uint8_t*>(ZRK::Kernel::AllocUncollectableHeap(capacity))), builtIn_(nullptr) {
  builtIn_ = scope(u"_builtIn");
}

DescriptorImage::~DescriptorImage() { ZRK::Kernel::ReleaseHeap(base_); }

const void* DescriptorImage::record(std::initializer_list<Field> fields) {
  used_ += used_ & 1;
  uint8_t* start = base_ + used_;
  for (const Field& field : fields) {
    if (used_ + field.bytes > capacity) throw std::length_error("descriptor image full");
    std::memcpy(base_ + used_, &field.value, field.bytes);  // little-endian: the low bytes
    used_ += field.bytes;
  }
  return start;
}

const void* DescriptorImage::alignedRecord(std::initializer_list<Field> fields) {
  used_ = (used_ + wordSize - 1) / wordSize * wordSize;
  return record(fields);
}

const char16_t* DescriptorImage::text(std::u16string_view text) {
  used_ += used_ & 1;
  auto* start = reinterpret_cast<char16_t*>(base_ + used_);
  for (char16_t c : text) record({h(c)});
  record({h(0)});
  return start;
}

void** DescriptorImage::storage(Word initial) {
  return static_cast<void**>(const_cast<void*>(alignedRecord({w(initial)})));
}

const void* DescriptorImage::scope(std::u16string_view name) {
  const char16_t* n = text(name);
  return record({w(0), w(0), w(0), p(n), w(static_cast<Word>(-1)), w(0), w(0), h(0), h(0), w(0), w(0), w(0)});
}

const void* DescriptorImage::type(TypeKind kind, std::u16string_view name, const void* owner,
                                  std::initializer_list<Field> fields) {
  const char16_t* n = text(name);
  const void* start = record({w(0), w(static_cast<Word>(kind)), p(n), p(owner), w(0)});
  for (const Field& field : fields) record({field});
  return start;
}

const typeLibrary* DescriptorImage::library(const void* descriptor, std::initializer_list<const typeLibrary*> arguments) {
  const void* start = alignedRecord({w(0), p(descriptor)});
  for (const typeLibrary* argument : arguments) record({p(argument)});
  for (size_t n = 2 + arguments.size(); n < 4; ++n) record({w(0)});
  return static_cast<const typeLibrary*>(start);
}

const typeLibrary* DescriptorImage::simple(TypeKind kind) { return library(type(kind, u"simple", builtIn_)); }

const typeLibrary* DescriptorImage::numeric(TypeKind kind, Word size) {
  return library(type(kind, u"number", builtIn_, {w(size), w(0), w(0), w(0)}));
}

const typeLibrary* DescriptorImage::enumeration(std::u16string_view name,
                                                std::initializer_list<std::u16string_view> names) {
  std::vector<const char16_t*> texts;
  for (auto functorName : names) texts.push_back(text(functorName));
  // The functors follow each other directly, as the compiler packs them.
  std::vector<const void*> functors;
  uint16_t value = 0;
  for (const char16_t* n : texts) functors.push_back(record({w(0), p(n), h(value++)}));
  const void* descriptor = type(TypeKind::enumericType, name, builtIn_, {w(functors.size())});
  for (const void* functor : functors) record({p(functor)});
  return library(descriptor);
}

DescriptorImage::Database DescriptorImage::factDatabase(TypeKind kind, std::u16string_view name, const void* owner,
                                                        std::initializer_list<FactSpec> facts) {
  Database database;
  uint16_t index = 0;
  for (const FactSpec& fact : facts) {
    void** place = storage(fact.initial);
    if (fact.representation == 4) storage(0);  // the chain's last-item word
    const char16_t* n = text(fact.name);
    const void* functor =
        record({w(0), p(n), h(fact.arity), h(0), h(index++), h(fact.representation), p(place)});
    for (uint16_t i = 0; i < fact.arity; ++i) record({w(0)});
    database.functors.push_back(functor);
    database.storage.push_back(place);
  }
  database.descriptor = type(kind, name, owner, {w(database.functors.size())});
  for (const void* functor : database.functors) record({p(functor)});
  database.library = library(database.descriptor);
  return database;
}

const uintptr_t* DescriptorImage::table(std::initializer_list<const void*> entries) {
  const void* start = alignedRecord({w(0x5A5A)});
  for (const void* entry : entries) record({p(entry)});
  record({w(ZRK::RunTime::tableEnd)});
  return static_cast<const uintptr_t*>(start);
}

}  // namespace ZRK::RunTime::testing
