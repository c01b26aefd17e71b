// The descriptor builder: writes run-time descriptors into memory byte for
// byte as the compiler lays them out in a module (descriptorLayout.h), so
// that C++ tools and tests can hand the run time's term services terms of
// types that no compiled module describes.
//
// A builder owns an image: chunks of uncollectable collected memory that
// live as long as the builder (the run time's type libraries and terms may
// point into them, and fact storage in them keeps heap values alive) and a
// small area of executable memory for the code the records point to
// (object-information routines, thunk placeholders). Records are packed at
// even addresses as the compiler packs them; scope descriptors, type
// libraries and storage words are word-aligned.
//
// Word 0 of every record is bound to the run time's method table of its
// class, as module start-up leaves it; with MethodTableForm::importSlot it
// holds instead the address of an import slot that holds the address of
// the class's exported variable, as the compiler writes it into a module
// file (for tests of module start-up).
//
// Misuse (an unknown kind, a numeric size the compiler never writes, more
// than 65535 arguments) throws zrk::Exception; an image never overflows.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/support/descriptors/descriptorLayout.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/scopeDescriptor.h"
#include "runtime/support/descriptors/typeDescriptor.h"
#include "runtime/support/descriptors/typeKinds.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/objects/objectViews.h"

namespace ZRK::RunTime::builder {

using descriptors::TypeKind;
using descriptors::Word;
using descriptors::wordSize;

enum class MethodTableForm { bound, importSlot };

// An argument-library word: how a functor argument's type library follows
// from the domain's (see resolveArgumentLibrary). Generic instances are
// made by DescriptorBuilder::instance.
struct ArgumentType {
  Word word;
};
inline ArgumentType staticType(const typeLibrary* library) { return {reinterpret_cast<Word>(library)}; }
// Type argument n (from 0) of the domain.
inline ArgumentType typeParameter(uint32_t n) { return {(Word{n} + 1) * 4 + 3}; }
// The domain itself.
inline ArgumentType domainItself() { return {3}; }

// A functor as declared: name and argument types. The pointer map of its
// descriptor is 0xFFFF (every word may hold a pointer) unless given.
struct Functor {
  std::u16string_view name;
  std::vector<ArgumentType> arguments = {};
  uint16_t pointerMap = 0xFFFF;
};

// A fact of a fact database: name, arity, representation kind (1 data, 2
// erroneous, 3 determ, 4 nondeterm) and the argument types (none given:
// argument words 0); its storage is a word of the image holding initial
// (two words, a chain's first and last item, for nondeterm facts; one word
// per argument, the first initial, for data facts of several arguments),
// or the offset in the object for object facts.
struct Fact {
  std::u16string_view name;
  uint16_t arity;
  uint16_t representation;
  Word initial = 0;
  std::vector<ArgumentType> arguments = {};
};

struct FactDatabase {
  const typeDescriptor* descriptor;
  const typeLibrary* library;
  std::vector<const factFunctorDescriptor*> facts;
  std::vector<void**> storage;  // class databases: each fact's storage words
};

// A scope descriptor's fields beyond its name.
struct ScopeOptions {
  bool isInterface = false;
  uint16_t typeParameters = 0;
  uint32_t line = 1, column = 1;
  std::u16string_view fileName = u"builder.zrk";
};

// The view of an interface: the interface's scope descriptor and the byte
// offset of its view in the object.
struct ViewEntry {
  const scopeDescriptor* interface;
  int32_t offset;
};

// A group of thunks that reach the code in one method-table cell of an
// inherited class: the cell's address (null: no cell) and each thunk's
// code (a placeholder written by thunkPlaceholder) with its view offset.
struct ThunkGroup {
  const void* cell;
  std::vector<std::pair<const uint8_t*, int32_t>> thunks;
};
struct InheritedPart {
  const scopeDescriptor* inheritedClass;
  std::vector<ThunkGroup> groups = {};
};

// A class with objects as the compiler lays it out: its scope descriptor
// and its class object information (size 0 until the layout is computed).
struct ObjectClass {
  const scopeDescriptor* scope;
  RObjectClassDescriptorInfo* information;
};

class DescriptorBuilder {
 public:
  explicit DescriptorBuilder(MethodTableForm form = MethodTableForm::bound);
  ~DescriptorBuilder();
  DescriptorBuilder(const DescriptorBuilder&) = delete;
  DescriptorBuilder& operator=(const DescriptorBuilder&) = delete;

  // Texts and scopes. The pseudo scopes `_builtIn` and `_global` have the
  // position -1 and no file.
  const char16_t* text(std::u16string_view text);
  const scopeDescriptor* builtIn() const { return builtIn_; }
  const scopeDescriptor* global() const { return global_; }
  const scopeDescriptor* scope(std::u16string_view name, const ScopeOptions& options = {});
  // Another interface descriptor of the same name whose canonical
  // descriptor is the given one (as when two modules declare it).
  const scopeDescriptor* interfaceCopy(const scopeDescriptor* canonical);

  // Type descriptors. A null scope is `_builtIn`; presenter is the header's
  // presenter field.
  // Kinds without fields of their own: string, symbol, string8, char,
  // pointer, handle, any, factDb.
  const typeDescriptor* simpleType(TypeKind kind, std::u16string_view name, const scopeDescriptor* scope = nullptr,
                                   Word presenter = 0);
  const typeDescriptor* binaryType(std::u16string_view name, bool atomic, const scopeDescriptor* scope = nullptr);
  // Integers (kinds 7 and 8) of 1, 2, 4 or 8 bytes with their bounds.
  const typeDescriptor* signedType(std::u16string_view name, uint32_t size, int64_t minimum, int64_t maximum,
                                   const scopeDescriptor* scope = nullptr);
  const typeDescriptor* unsignedType(std::u16string_view name, uint32_t size, uint64_t minimum, uint64_t maximum,
                                     const scopeDescriptor* scope = nullptr);
  // Reals of 4 or 8 bytes.
  const typeDescriptor* realType(std::u16string_view name, uint32_t size, double minimum, double maximum,
                                 uint32_t digits, const scopeDescriptor* scope = nullptr);
  // Compound: the functors in declaration order.
  const typeDescriptor* compoundType(std::u16string_view name, const scopeDescriptor* scope,
                                     std::initializer_list<Functor> functors, uint32_t typeParameters = 0,
                                     Word presenter = 0);
  // Packed compound: the functors in declaration order; those without
  // arguments are the constants. The table lists the others first; tags
  // follow the functor's place among them (0, 1, 2, 3 with exactly four,
  // else tag 3 with the table index kept in the block from the fourth on).
  const typeDescriptor* packedType(std::u16string_view name, const scopeDescriptor* scope,
                                   std::initializer_list<Functor> functors, uint32_t typeParameters = 0);
  // The list domain "*" of `_builtIn` (one type parameter, "|" with the
  // argument words 7 and 3, the constant "[]"), made once per builder.
  const typeDescriptor* listType();
  // Structures: kind 14, or kind 15 with the arguments' byte offsets and
  // the structure's size (arity + 1 numbers).
  const typeDescriptor* structureType(std::u16string_view name, const scopeDescriptor* scope, const Functor& functor,
                                      uint32_t typeParameters = 0, Word presenter = 0);
  const typeDescriptor* alignedStructureType(std::u16string_view name, const scopeDescriptor* scope,
                                             const Functor& functor, std::initializer_list<uint16_t> offsetsAndSize,
                                             uint32_t typeParameters = 0);
  // Union of structure types (kind 14 or 15) with the union's pointer map.
  const typeDescriptor* unionType(std::u16string_view name, const scopeDescriptor* scope,
                                  std::initializer_list<const typeDescriptor*> alternatives, uint16_t pointerMap = 0xFFFF);
  // Enumeration: values are index + 1.
  const typeDescriptor* enumerationType(std::u16string_view name, const scopeDescriptor* scope,
                                        std::initializer_list<std::u16string_view> names);
  // Inline fields of count elements of type argument 0, named
  // "$inline_" and the count.
  const typeDescriptor* inlineType(uint32_t count);
  // Predicate types (kinds 19 and 20): the packed details word.
  const typeDescriptor* predicateType(TypeKind kind, std::u16string_view name, const scopeDescriptor* scope,
                                      uint32_t details);
  // The object type of an interface (kind 21).
  const typeDescriptor* interfaceType(std::u16string_view name, const scopeDescriptor* interface);
  // Fact databases (kinds 17 and 18).
  FactDatabase factDatabase(TypeKind kind, std::u16string_view name, const scopeDescriptor* scope,
                            std::initializer_list<Fact> facts);

  // Type libraries: the descriptor and its type arguments, at least four
  // words; the method table the functor class's when the descriptor has
  // functors.
  const typeLibrary* library(const typeDescriptor* descriptor, std::initializer_list<const typeLibrary*> arguments = {});
  // The argument word of a generic instance: {descriptor, k argument
  // words} tagged 2, or {descriptor, one word} tagged 1 when asked.
  ArgumentType instance(const typeDescriptor* descriptor, std::initializer_list<ArgumentType> arguments,
                        bool singleArgumentForm = false);

  // The built-in types of `_builtIn` as type libraries, each made once.
  const typeLibrary* stringLibrary();
  const typeLibrary* string8Library();
  const typeLibrary* characterLibrary();
  const typeLibrary* binaryLibrary();
  const typeLibrary* pointerLibrary();
  const typeLibrary* anyLibrary();
  const typeLibrary* integerLibrary(uint32_t size = 4);   // integer8 ... integer64 (integer for 4)
  const typeLibrary* unsignedLibrary(uint32_t size = 4);  // unsigned8 ... unsigned64
  const typeLibrary* realLibrary(uint32_t size = 8);      // real32, real
  const typeLibrary* listOf(const typeLibrary* element);

  // Classes with objects. A class gets its object information and the
  // routine that answers it; setLayout gives it its layout record, which
  // may name classes made later (an inheritance cycle, say).
  ObjectClass objectClass(std::u16string_view name, uint32_t ownSize, uint16_t pointerMap = 0, bool finaliser = false,
                          const typeDescriptor* constructionType = nullptr, const ScopeOptions& options = {});
  void setLayout(const scopeDescriptor* objectClass, std::initializer_list<InheritedPart> parts);
  // A view table, and a view's method table (its slots, after the word
  // that points to a new view descriptor {class, view offset, table}).
  const void* viewTable(std::initializer_list<ViewEntry> views);
  const void* viewMethodTable(const scopeDescriptor* objectClass, int32_t viewOffset, const void* viewTable,
                              std::initializer_list<const void*> slots = {});
  // Sixteen bytes of executable code starting with the given bytes and
  // filled with F4: a thunk placeholder as the compiler writes it.
  uint8_t* thunkPlaceholder(std::initializer_list<uint8_t> bytes);

  // A dictionary table: a start mark, the entries (zero words kept), the
  // end word -2.
  const uintptr_t* table(std::initializer_list<const void*> entries);
  // A word-aligned word of the image.
  void** storage(Word initial = 0);

  // Raw records, for layouts the typed builders do not make (damaged ones,
  // say): each field is a word or a 16-bit half.
  struct Field {
    size_t bytes;
    uint64_t value;
  };
  static Field w(Word value) { return {wordSize, value}; }
  static Field h(uint16_t value) { return {2, value}; }
  static Field p(const void* address) { return w(reinterpret_cast<Word>(address)); }
  const void* record(std::initializer_list<Field> fields, size_t alignment = 2);

  // The method-table word of a class, in the builder's form.
  Word methodTableWord(const void* methods);

 private:
  class Image;
  uint8_t* allocate(size_t size, size_t alignment);
  const typeDescriptor* typeRecord(TypeKind kind, std::u16string_view name, const scopeDescriptor* scope, size_t tailBytes,
                                   Word presenter, const void* methods = nullptr);
  const functorDescriptor* functorRecord(TypeKind kind, const Functor& functor, uint16_t index, uint16_t number,
                                         uint16_t tagWord, const uint16_t* offsets);
  const typeLibrary* builtInLibrary(uint32_t key, const std::function<const typeDescriptor*()>& make);
  const typeDescriptor* singleFunctorType(TypeKind kind, std::u16string_view name, const scopeDescriptor* scope,
                                          const functorDescriptor* functor, uint32_t typeParameters, uint32_t second,
                                          Word presenter);

  std::unique_ptr<Image> image_;
  MethodTableForm form_;
  const scopeDescriptor* builtIn_;
  const scopeDescriptor* global_;
  const typeDescriptor* list_ = nullptr;
  std::vector<std::pair<const void*, void**>> importSlots_;
  std::vector<std::pair<uint32_t, const typeLibrary*>> builtInLibraries_;
};

}  // namespace ZRK::RunTime::builder
