// Test fixture: writes descriptor records into one block, byte for byte as
// the compiler lays them out (descriptorLayout.h): packed at even addresses,
// words of the build's width, 16-bit halves, names as zero-terminated
// UTF-16 texts beside the records. The block is uncollectable collected
// memory, so that fact storage written into it keeps heap copies alive.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "runtime/support/descriptors/descriptorLayout.h"
#include "runtime/support/descriptors/typeDescriptorView.h"
#include "runtime/support/descriptors/typeKinds.h"
#include "runtime/support/moduleRecords.h"

namespace ZRK::RunTime::testing {

using descriptors::TypeKind;
using descriptors::Word;
using descriptors::wordSize;

struct Field {
  size_t bytes;  // wordSize or 2
  uint64_t value;
};
inline Field w(Word value) { return {wordSize, value}; }
inline Field h(uint16_t value) { return {2, value}; }
inline Field p(const void* address) { return w(reinterpret_cast<Word>(address)); }

// A fact of a fact database: name, arity, representation kind; its storage
// is a word of the image (two for a chain) unless given.
struct FactSpec {
  std::u16string_view name;
  uint16_t arity;
  uint16_t representation;
  Word initial = 0;
};

class DescriptorImage {
 public:
  DescriptorImage();
  ~DescriptorImage();
  DescriptorImage(const DescriptorImage&) = delete;
  DescriptorImage& operator=(const DescriptorImage&) = delete;

  // A record at the next even address; the next record follows directly.
  const void* record(std::initializer_list<Field> fields);
  // The same at the next word-aligned address.
  const void* alignedRecord(std::initializer_list<Field> fields);
  const char16_t* text(std::u16string_view text);
  // A word-aligned word of fact storage.
  void** storage(Word initial = 0);

  const void* scope(std::u16string_view name);
  // A type descriptor: the common header, then the kind's fields.
  const void* type(TypeKind kind, std::u16string_view name, const void* scope, std::initializer_list<Field> fields = {});
  // A static type library: descriptor and type arguments, at least 16 bytes
  // on the 32-bit layout (four words), word-aligned.
  const typeLibrary* library(const void* descriptor, std::initializer_list<const typeLibrary*> arguments = {});
  // A type library of a type without fields in the builtin pseudo scope.
  const typeLibrary* simple(TypeKind kind);
  const typeLibrary* numeric(TypeKind kind, Word size);
  const typeLibrary* enumeration(std::u16string_view name, std::initializer_list<std::u16string_view> names);

  // A fact database domain (kind 17 or 18) and the storage of each fact
  // (an absolute address: a word, or the two words of a chain).
  struct Database {
    const typeLibrary* library;
    const void* descriptor;
    std::vector<const void*> functors;
    std::vector<void**> storage;
  };
  Database factDatabase(TypeKind kind, std::u16string_view name, const void* scope, std::initializer_list<FactSpec> facts);

  // A dictionary table: a start mark, the entries (zero words kept), -2.
  const uintptr_t* table(std::initializer_list<const void*> entries);

  const void* builtIn() const { return builtIn_; }

 private:
  uint8_t* base_;
  size_t used_ = 0;
  const void* builtIn_;
};

}  // namespace ZRK::RunTime::testing
