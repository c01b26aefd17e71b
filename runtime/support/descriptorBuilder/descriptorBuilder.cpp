#include "runtime/support/descriptorBuilder/descriptorBuilder.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "foundation/exception.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/systemHelpers.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/moduleRecords.h"

namespace ZRK::RunTime::builder {

using namespace descriptors;

namespace {

constexpr size_t chunkBytes = 1 << 16;
constexpr size_t pageBytes = 4096;
constexpr size_t codePages = 4;
constexpr uint8_t hlt = 0xF4;
constexpr Word pseudoScopePosition = static_cast<Word>(-1);

[[noreturn]] void misuse(std::u16string_view what) { throw zrk::Exception(u"descriptorBuilder::misuse", what); }

uint16_t arityOf(size_t count) {
  if (count > 0xFFFF) misuse(u"more than 65535 arguments");
  return static_cast<uint16_t>(count);
}

template <typename T>
void put(void* record, size_t offset, T value) {
  writeField(record, offset, value);
}
void putWord(void* record, size_t offset, Word value) { put(record, offset, value); }
void putPointer(void* record, size_t offset, const void* value) { putWord(record, offset, reinterpret_cast<Word>(value)); }

}  // namespace

namespace {

// Executable pages inside a block of uncollectable collected memory,
// handed out 16 bytes aligned.
class CodeArea {
 public:
  ~CodeArea() {
    if (block_) ZRK::Kernel::ReleaseHeap(block_);
  }
  uint8_t* allocate(size_t size) {
    if (block_ == nullptr) {
      block_ = static_cast<uint8_t*>(ZRK::Kernel::AllocUncollectableHeap((codePages + 1) * pageBytes));
      auto start = (reinterpret_cast<uintptr_t>(block_) + pageBytes - 1) / pageBytes * pageBytes;
      code_ = reinterpret_cast<uint8_t*>(start);
      ZRK::Kernel::OSProtectWrite(code_, codePages * pageBytes);
    }
    used_ = (used_ + 15) / 16 * 16;
    if (used_ + size > codePages * pageBytes) misuse(u"the executable area is full");
    uint8_t* start = code_ + used_;
    used_ += size;
    return start;
  }

 private:
  uint8_t* block_ = nullptr;
  uint8_t* code_ = nullptr;
  size_t used_ = 0;
};

}  // namespace

// Memory of the records: chunks of uncollectable collected memory; and
// executable pages, those of routines apart from those of thunk
// placeholders, whose protection a rewrite sets and restores.
class DescriptorBuilder::Image {
 public:
  ~Image() {
    for (uint8_t* chunk : chunks_) ZRK::Kernel::ReleaseHeap(chunk);
  }

  uint8_t* allocate(size_t size, size_t alignment) {
    used_ = (used_ + alignment - 1) / alignment * alignment;
    if (chunks_.empty() || used_ + size > capacity_) {
      capacity_ = std::max(chunkBytes, size);
      chunks_.push_back(static_cast<uint8_t*>(ZRK::Kernel::AllocUncollectableHeap(capacity_)));
      std::memset(chunks_.back(), 0, capacity_);
      used_ = 0;
    }
    uint8_t* start = chunks_.back() + used_;
    used_ += size;
    return start;
  }

  CodeArea routines;
  CodeArea placeholders;

 private:
  std::vector<uint8_t*> chunks_;
  size_t used_ = 0;
  size_t capacity_ = 0;
};

DescriptorBuilder::DescriptorBuilder(MethodTableForm form) : image_(std::make_unique<Image>()), form_(form) {
  ScopeOptions pseudo;
  builtIn_ = scope(u"_builtIn", pseudo);
  global_ = scope(u"_global", pseudo);
  for (const scopeDescriptor* s : {builtIn_, global_}) {
    auto* record = const_cast<scopeDescriptor*>(s);
    putWord(record, scopeFields::cursor, pseudoScopePosition);
    putPointer(record, scopeFields::fileName, nullptr);
  }
}

DescriptorBuilder::~DescriptorBuilder() = default;

uint8_t* DescriptorBuilder::allocate(size_t size, size_t alignment) { return image_->allocate(size, alignment); }

Word DescriptorBuilder::methodTableWord(const void* methods) {
  if (form_ == MethodTableForm::bound) return reinterpret_cast<Word>(methods);
  for (const auto& [table, slot] : importSlots_)
    if (table == methods) return reinterpret_cast<Word>(slot);
  void* const* variable = nullptr;
  for (const DescriptorClass& c : descriptorClasses())
    if (c.methods == methods) variable = c.variable;
  if (variable == nullptr) misuse(u"no descriptor class has this method table");
  void** slot = storage(reinterpret_cast<Word>(variable));
  importSlots_.emplace_back(methods, slot);
  return reinterpret_cast<Word>(slot);
}

const char16_t* DescriptorBuilder::text(std::u16string_view text) {
  auto* start = reinterpret_cast<char16_t*>(allocate((text.size() + 1) * 2, 2));
  std::memcpy(start, text.data(), text.size() * 2);
  return start;
}

const scopeDescriptor* DescriptorBuilder::scope(std::u16string_view name, const ScopeOptions& options) {
  const char16_t* n = text(name);
  const char16_t* file = text(options.fileName);
  uint8_t* record = allocate(scopeFields::classEnd, wordSize);
  putWord(record, 0, methodTableWord(&scopeDescriptorMethods));
  putPointer(record, scopeFields::canonical, options.isInterface ? record : nullptr);
  putPointer(record, scopeFields::name, n);
  putWord(record, scopeFields::cursor, Word{options.line} << 12 | (options.column & 0xFFF));
  putPointer(record, scopeFields::fileName, file);
  put<uint16_t>(record, scopeFields::interfaceFlag, options.isInterface ? 1 : 0);
  put<uint16_t>(record, scopeFields::parameterCount, options.typeParameters);
  return reinterpret_cast<const scopeDescriptor*>(record);
}

const scopeDescriptor* DescriptorBuilder::interfaceCopy(const scopeDescriptor* canonical) {
  uint8_t* record = allocate(scopeFields::classEnd, wordSize);
  std::memcpy(record, canonical, scopeFields::classEnd);
  putPointer(record, scopeFields::canonical, canonical);
  return reinterpret_cast<const scopeDescriptor*>(record);
}

const typeDescriptor* DescriptorBuilder::typeRecord(TypeKind kind, std::u16string_view name,
                                                    const scopeDescriptor* owner, size_t tailBytes, Word presenter,
                                                    const void* methods) {
  if (methods == nullptr) methods = typeDescriptorClassOf(kind);
  if (methods == nullptr) misuse(u"no descriptor class for this kind");
  const char16_t* n = text(name);
  uint8_t* record = allocate(typeHeader::end + tailBytes, 2);
  putWord(record, typeHeader::methodTable, methodTableWord(methods));
  putWord(record, typeHeader::kind, static_cast<Word>(kind));
  putPointer(record, typeHeader::name, n);
  putPointer(record, typeHeader::ownerScope, owner ? owner : builtIn_);
  putWord(record, typeHeader::presenter, presenter);
  return reinterpret_cast<const typeDescriptor*>(record);
}

const typeDescriptor* DescriptorBuilder::simpleType(TypeKind kind, std::u16string_view name,
                                                    const scopeDescriptor* owner, Word presenter) {
  using enum TypeKind;
  for (TypeKind k : {stringType, symbolType, string8Type, characterType, pointerType, handleType, anyType, factDbType})
    if (k == kind) return typeRecord(kind, name, owner, 0, presenter);
  misuse(u"not a kind without fields");
}

const typeDescriptor* DescriptorBuilder::binaryType(std::u16string_view name, bool atomic,
                                                    const scopeDescriptor* owner) {
  const typeDescriptor* d = typeRecord(TypeKind::binaryType, name, owner, wordSize, 0);
  putWord(const_cast<typeDescriptor*>(d), typeFields::binaryAtomic, atomic ? 2 : 1);
  return d;
}

namespace {
void checkSize(uint32_t size, bool real) {
  bool known = real ? size == 4 || size == 8 : size == 1 || size == 2 || size == 4 || size == 8;
  if (!known) misuse(u"a numeric size the compiler does not write");
}
size_t integerTail(uint32_t size) {
  return (size <= 4 ? typeFields::numericMaximum32 + 4 : typeFields::numericMaximum64 + 8) - typeHeader::end;
}
}  // namespace

const typeDescriptor* DescriptorBuilder::signedType(std::u16string_view name, uint32_t size, int64_t minimum,
                                                    int64_t maximum, const scopeDescriptor* owner) {
  checkSize(size, false);
  auto* d = const_cast<typeDescriptor*>(typeRecord(TypeKind::signedIntegralType, name, owner, integerTail(size), 0,
                                                   typeDescriptorClassOf(TypeKind::signedIntegralType, size)));
  putWord(d, typeFields::numericSize, size);
  if (size <= 4) {
    put<int32_t>(d, typeFields::numericMinimum, static_cast<int32_t>(minimum));
    put<int32_t>(d, typeFields::numericMaximum32, static_cast<int32_t>(maximum));
  } else {
    put<int64_t>(d, typeFields::numericMinimum, minimum);
    put<int64_t>(d, typeFields::numericMaximum64, maximum);
  }
  return d;
}

const typeDescriptor* DescriptorBuilder::unsignedType(std::u16string_view name, uint32_t size, uint64_t minimum,
                                                      uint64_t maximum, const scopeDescriptor* owner) {
  checkSize(size, false);
  auto* d = const_cast<typeDescriptor*>(typeRecord(TypeKind::unsignedIntegralType, name, owner, integerTail(size), 0,
                                                   typeDescriptorClassOf(TypeKind::unsignedIntegralType, size)));
  putWord(d, typeFields::numericSize, size);
  if (size <= 4) {
    put<uint32_t>(d, typeFields::numericMinimum, static_cast<uint32_t>(minimum));
    put<uint32_t>(d, typeFields::numericMaximum32, static_cast<uint32_t>(maximum));
  } else {
    put<uint64_t>(d, typeFields::numericMinimum, minimum);
    put<uint64_t>(d, typeFields::numericMaximum64, maximum);
  }
  return d;
}

const typeDescriptor* DescriptorBuilder::realType(std::u16string_view name, uint32_t size, double minimum,
                                                  double maximum, uint32_t digits, const scopeDescriptor* owner) {
  checkSize(size, true);
  auto* d = const_cast<typeDescriptor*>(typeRecord(TypeKind::floatType, name, owner,
                                                   typeFields::floatDigits + 4 - typeHeader::end, 0,
                                                   typeDescriptorClassOf(TypeKind::floatType, size)));
  putWord(d, typeFields::numericSize, size);
  put<double>(d, typeFields::numericMinimum, minimum);
  put<double>(d, typeFields::numericMaximum64, maximum);
  put<uint32_t>(d, typeFields::floatDigits, digits);
  return d;
}

const functorDescriptor* DescriptorBuilder::functorRecord(TypeKind kind, const Functor& functor, uint16_t index,
                                                          uint16_t number, uint16_t tagWord,
                                                          const uint16_t* offsets) {
  using enum TypeKind;
  const FunctorDescriptorMethods* methods = functorDescriptorClassOf(kind);
  const char16_t* n = text(functor.name);
  uint16_t arity = arityOf(functor.arguments.size());
  size_t first = kind == compoundType            ? functorFields::compoundArguments
                 : kind == packedCompoundType     ? functorFields::packedArguments
                 : kind == alignedFunctorlessType ? functorFields::alignedArguments
                                                  : functorFields::structureArguments;
  const void* offsetTable = nullptr;
  if (kind == alignedFunctorlessType) {
    auto* table = allocate((arity + 1) * 2, 2);
    std::memcpy(table, offsets, (arity + 1) * 2);
    offsetTable = table;
  }
  uint8_t* record = allocate(first + arity * wordSize, 2);
  putWord(record, 0, methodTableWord(methods));
  putPointer(record, functorFields::name, n);
  put<uint16_t>(record, functorFields::arity, arity);
  put<uint16_t>(record, functorFields::pointerMap, functor.pointerMap);
  if (kind == compoundType) put<uint16_t>(record, functorFields::compoundIndex, index);
  if (kind == packedCompoundType) {
    put<uint16_t>(record, functorFields::packedIndex, index);
    put<uint16_t>(record, functorFields::packedNumber, number);
    put<uint16_t>(record, functorFields::packedTagWord, tagWord);
  }
  if (offsetTable) putPointer(record, functorFields::alignedOffsetTable, offsetTable);
  for (uint16_t i = 0; i < arity; ++i) putWord(record, first + i * wordSize, functor.arguments[i].word);
  return reinterpret_cast<const functorDescriptor*>(record);
}

const typeDescriptor* DescriptorBuilder::compoundType(std::u16string_view name, const scopeDescriptor* owner,
                                                      std::initializer_list<Functor> functors, uint32_t typeParameters,
                                                      Word presenter) {
  std::vector<const functorDescriptor*> records;
  uint16_t index = 0;
  for (const Functor& f : functors) records.push_back(functorRecord(TypeKind::compoundType, f, index++, 0, 0, nullptr));
  auto* d = const_cast<typeDescriptor*>(typeRecord(TypeKind::compoundType, name, owner,
                                                   typeFields::compoundTable + records.size() * wordSize - typeHeader::end,
                                                   presenter));
  put<uint32_t>(d, typeFields::parameterCount, typeParameters);
  put<uint32_t>(d, typeFields::compoundCount, static_cast<uint32_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) putPointer(d, typeFields::compoundTable + i * wordSize, records[i]);
  return d;
}

const typeDescriptor* DescriptorBuilder::packedType(std::u16string_view name, const scopeDescriptor* owner,
                                                    std::initializer_list<Functor> functors, uint32_t typeParameters) {
  size_t nonConstants = std::count_if(functors.begin(), functors.end(), [](const Functor& f) { return !f.arguments.empty(); });
  size_t constants = functors.size() - nonConstants;
  if (nonConstants > 0xFFFF || constants > 0xFFFF) misuse(u"too many functors");
  std::vector<const functorDescriptor*> table(functors.size());
  uint16_t nextNonConstant = 0, nextConstant = static_cast<uint16_t>(nonConstants), number = 0;
  for (const Functor& f : functors) {
    ++number;
    if (f.arguments.empty()) {
      uint16_t index = nextConstant++;
      table[index] = functorRecord(TypeKind::packedCompoundType, f, index, number, 0, nullptr);
      continue;
    }
    uint16_t index = nextNonConstant++;
    uint16_t tagWord = nonConstants == 4 || index < 3 ? index : uint16_t{3} | indexKeptInBlock;
    table[index] = functorRecord(TypeKind::packedCompoundType, f, index, number, tagWord, nullptr);
  }
  auto* d = const_cast<typeDescriptor*>(typeRecord(TypeKind::packedCompoundType, name, owner,
                                                   typeFields::packedTable + table.size() * wordSize - typeHeader::end, 0));
  put<uint32_t>(d, typeFields::parameterCount, typeParameters);
  put<uint16_t>(d, typeFields::packedConstantCount, static_cast<uint16_t>(constants));
  put<uint16_t>(d, typeFields::packedFunctorCount, static_cast<uint16_t>(nonConstants));
  for (size_t i = 0; i < table.size(); ++i) putPointer(d, typeFields::packedTable + i * wordSize, table[i]);
  return d;
}

const typeDescriptor* DescriptorBuilder::listType() {
  if (list_ == nullptr)
    list_ = packedType(u"*", builtIn_, {{u"|", {typeParameter(0), domainItself()}}, {u"[]"}}, 1);
  return list_;
}

const typeDescriptor* DescriptorBuilder::singleFunctorType(TypeKind kind, std::u16string_view name,
                                                           const scopeDescriptor* owner,
                                                           const functorDescriptor* functor, uint32_t typeParameters,
                                                           uint32_t second, Word presenter) {
  auto* d = const_cast<typeDescriptor*>(
      typeRecord(kind, name, owner, typeFields::singleFunctor + wordSize - typeHeader::end, presenter));
  put<uint32_t>(d, typeFields::parameterCount, typeParameters);
  put<uint32_t>(d, typeFields::structureAlignment, second);
  putPointer(d, typeFields::singleFunctor, functor);
  return d;
}

const typeDescriptor* DescriptorBuilder::structureType(std::u16string_view name, const scopeDescriptor* owner,
                                                       const Functor& functor, uint32_t typeParameters,
                                                       Word presenter) {
  const functorDescriptor* f = functorRecord(TypeKind::functorlessType, functor, 0, 0, 0, nullptr);
  return singleFunctorType(TypeKind::functorlessType, name, owner, f, typeParameters, 4, presenter);
}

const typeDescriptor* DescriptorBuilder::alignedStructureType(std::u16string_view name, const scopeDescriptor* owner,
                                                              const Functor& functor,
                                                              std::initializer_list<uint16_t> offsetsAndSize,
                                                              uint32_t typeParameters) {
  if (offsetsAndSize.size() != functor.arguments.size() + 1) misuse(u"an offset per argument and the size");
  std::vector<uint16_t> offsets(offsetsAndSize);
  const functorDescriptor* f = functorRecord(TypeKind::alignedFunctorlessType, functor, 0, 0, 0, offsets.data());
  return singleFunctorType(TypeKind::alignedFunctorlessType, name, owner, f, typeParameters, 8, 0);
}

const typeDescriptor* DescriptorBuilder::unionType(std::u16string_view name, const scopeDescriptor* owner,
                                                   std::initializer_list<const typeDescriptor*> alternatives,
                                                   uint16_t pointerMap) {
  auto* d = const_cast<typeDescriptor*>(typeRecord(TypeKind::functorlessUnionType, name, owner,
                                                   typeFields::unionTable + alternatives.size() * wordSize - typeHeader::end,
                                                   0));
  put<uint16_t>(d, typeFields::unionCount, arityOf(alternatives.size()));
  put<uint16_t>(d, typeFields::unionMap, pointerMap);
  size_t i = 0;
  for (const typeDescriptor* alternative : alternatives) putPointer(d, typeFields::unionTable + i++ * wordSize, alternative);
  return d;
}

const typeDescriptor* DescriptorBuilder::enumerationType(std::u16string_view name, const scopeDescriptor* owner,
                                                         std::initializer_list<std::u16string_view> names) {
  std::vector<const char16_t*> texts;
  for (auto n : names) texts.push_back(text(n));
  // The functors follow each other directly, as the compiler packs them.
  std::vector<const uint8_t*> functors;
  uint16_t value = 0;
  for (const char16_t* n : texts) {
    uint8_t* record = allocate(functorFields::enumerationEnd, 2);
    putWord(record, 0, methodTableWord(&enumericFunctorDescriptorMethods));
    putPointer(record, functorFields::name, n);
    put<uint16_t>(record, functorFields::enumerationValue, value++);
    functors.push_back(record);
  }
  auto* d = const_cast<typeDescriptor*>(typeRecord(TypeKind::enumericType, name, owner,
                                                   typeFields::listedTable + functors.size() * wordSize - typeHeader::end,
                                                   0));
  put<uint32_t>(d, typeFields::listedCount, static_cast<uint32_t>(functors.size()));
  for (size_t i = 0; i < functors.size(); ++i) putPointer(d, typeFields::listedTable + i * wordSize, functors[i]);
  return d;
}

const typeDescriptor* DescriptorBuilder::inlineType(uint32_t count) {
  std::u16string name = u"$inline_";
  for (char c : std::to_string(count)) name += static_cast<char16_t>(c);
  const functorDescriptor* f = functorRecord(TypeKind::inlineType, {name, {typeParameter(0)}}, 0, 0, 0, nullptr);
  auto* d = const_cast<typeDescriptor*>(singleFunctorType(TypeKind::inlineType, name, builtIn_, f, 1, 0, 0));
  put<uint32_t>(d, typeFields::inlineElementCount, count);
  return d;
}

const typeDescriptor* DescriptorBuilder::predicateType(TypeKind kind, std::u16string_view name,
                                                       const scopeDescriptor* owner, uint32_t details) {
  if (kind != TypeKind::zarnikArrowType && kind != TypeKind::othersArrowType) misuse(u"not a predicate kind");
  auto* d = const_cast<typeDescriptor*>(typeRecord(kind, name, owner, 4, 0));
  put<uint32_t>(d, typeFields::predicateDetails, details);
  return d;
}

const typeDescriptor* DescriptorBuilder::interfaceType(std::u16string_view name, const scopeDescriptor* interface) {
  auto* d = const_cast<typeDescriptor*>(typeRecord(TypeKind::interfaceType, name, interface, wordSize, 0));
  putPointer(d, typeFields::interfaceScope, interface);
  return d;
}

FactDatabase DescriptorBuilder::factDatabase(TypeKind kind, std::u16string_view name, const scopeDescriptor* owner,
                                             std::initializer_list<Fact> facts) {
  if (kind != TypeKind::classFactsDatabaseType && kind != TypeKind::objectFactsDatabaseType)
    misuse(u"not a fact database kind");
  FactDatabase database;
  uint16_t index = 0;
  for (const Fact& fact : facts) {
    Word place = fact.initial;
    if (!fact.arguments.empty() && fact.arguments.size() != fact.arity) misuse(u"a type per argument of a fact");
    if (kind == TypeKind::classFactsDatabaseType) {
      size_t count = 1;
      if (fact.representation == static_cast<uint16_t>(FactRepresentation::representFactAs_nondeterm))
        count = 2;  // the chain's first and last item
      else if (fact.representation == static_cast<uint16_t>(FactRepresentation::representFactAs_data))
        count = std::max<size_t>(1, fact.arity);
      auto** words = reinterpret_cast<void**>(allocate(count * wordSize, wordSize));
      putWord(words, 0, fact.initial);
      database.storage.push_back(words);
      place = reinterpret_cast<Word>(words);
    }
    const char16_t* n = text(fact.name);
    uint8_t* record = allocate(functorFields::factArguments + fact.arity * wordSize, 2);
    putWord(record, 0, methodTableWord(&factFunctorDescriptorMethods));
    putPointer(record, functorFields::name, n);
    put<uint16_t>(record, functorFields::arity, fact.arity);
    put<uint16_t>(record, functorFields::pointerMap, 0xFFFF);
    put<uint16_t>(record, functorFields::factIndex, index++);
    put<uint16_t>(record, functorFields::factRepresentation, fact.representation);
    putWord(record, functorFields::factStorage, place);
    for (size_t i = 0; i < fact.arguments.size(); ++i)
      putWord(record, functorFields::factArguments + i * wordSize, fact.arguments[i].word);
    database.facts.push_back(reinterpret_cast<const factFunctorDescriptor*>(record));
  }
  auto* d = const_cast<typeDescriptor*>(typeRecord(kind, name, owner,
                                                   typeFields::listedTable + database.facts.size() * wordSize - typeHeader::end,
                                                   0));
  put<uint32_t>(d, typeFields::listedCount, static_cast<uint32_t>(database.facts.size()));
  for (size_t i = 0; i < database.facts.size(); ++i) putPointer(d, typeFields::listedTable + i * wordSize, database.facts[i]);
  database.descriptor = d;
  database.library = library(d);
  return database;
}

const typeLibrary* DescriptorBuilder::library(const typeDescriptor* descriptor,
                                             std::initializer_list<const typeLibrary*> arguments) {
  size_t words = std::max<size_t>(4, 2 + arguments.size());
  uint8_t* record = allocate(words * wordSize, wordSize);
  // In the import-slot form word 0 of the descriptor is no method table
  // yet: its class is found through the slot.
  Word word = readWord(descriptor, 0);
  const auto* classMethods = isDescriptorMethodTable(reinterpret_cast<const void*>(word))
                                 ? reinterpret_cast<const TypeDescriptorMethods*>(word)
                                 : static_cast<const TypeDescriptorMethods*>(**reinterpret_cast<void* const* const*>(word));
  const auto* methods = classMethods->hasFunctors(descriptor) ? static_cast<const void*>(&functor_typeLibraryMethods)
                                                              : static_cast<const void*>(&typeLibraryMethods);
  putWord(record, 0, methodTableWord(methods));
  putPointer(record, typeLibraryFields::descriptor, descriptor);
  size_t i = 0;
  for (const typeLibrary* argument : arguments) putPointer(record, typeLibraryFields::arguments + i++ * wordSize, argument);
  return reinterpret_cast<const typeLibrary*>(record);
}

ArgumentType DescriptorBuilder::instance(const typeDescriptor* descriptor, std::initializer_list<ArgumentType> arguments,
                                         bool singleArgumentForm) {
  if (singleArgumentForm && arguments.size() != 1) misuse(u"the single-argument form takes one argument");
  uint8_t* record = allocate((1 + arguments.size()) * wordSize, wordSize);
  putPointer(record, 0, descriptor);
  size_t i = 1;
  for (ArgumentType a : arguments) putWord(record, i++ * wordSize, a.word);
  return {reinterpret_cast<Word>(record) + (singleArgumentForm ? 1 : 2)};
}

const typeLibrary* DescriptorBuilder::builtInLibrary(uint32_t key, const std::function<const typeDescriptor*()>& make) {
  for (const auto& [k, library] : builtInLibraries_)
    if (k == key) return library;
  const typeLibrary* made = library(make());
  builtInLibraries_.emplace_back(key, made);
  return made;
}

namespace {
// Keys of the built-in type libraries: a kind, and the size for numbers.
constexpr uint32_t keyOf(TypeKind kind, uint32_t size = 0) { return static_cast<uint32_t>(kind) << 8 | size; }
std::u16string_view sizedName(std::u16string_view stem, uint32_t size, std::u16string_view fourBytes) {
  switch (size) {
    case 1: return stem == u"integer" ? u"integer8" : u"unsigned8";
    case 2: return stem == u"integer" ? u"integer16" : u"unsigned16";
    case 8: return stem == u"integer" ? u"integer64" : u"unsigned64";
    default: return fourBytes;
  }
}
}  // namespace

const typeLibrary* DescriptorBuilder::stringLibrary() {
  return builtInLibrary(keyOf(TypeKind::stringType), [&] { return simpleType(TypeKind::stringType, u"string"); });
}
const typeLibrary* DescriptorBuilder::string8Library() {
  return builtInLibrary(keyOf(TypeKind::string8Type), [&] { return simpleType(TypeKind::string8Type, u"string8"); });
}
const typeLibrary* DescriptorBuilder::characterLibrary() {
  return builtInLibrary(keyOf(TypeKind::characterType), [&] { return simpleType(TypeKind::characterType, u"char"); });
}
const typeLibrary* DescriptorBuilder::binaryLibrary() {
  return builtInLibrary(keyOf(TypeKind::binaryType), [&] { return binaryType(u"binary", true); });
}
const typeLibrary* DescriptorBuilder::pointerLibrary() {
  return builtInLibrary(keyOf(TypeKind::pointerType), [&] { return simpleType(TypeKind::pointerType, u"pointer"); });
}
const typeLibrary* DescriptorBuilder::anyLibrary() {
  return builtInLibrary(keyOf(TypeKind::anyType), [&] { return simpleType(TypeKind::anyType, u"any"); });
}

const typeLibrary* DescriptorBuilder::integerLibrary(uint32_t size) {
  checkSize(size, false);
  return builtInLibrary(keyOf(TypeKind::signedIntegralType, size), [&] {
    int64_t max = size == 8 ? INT64_MAX : (int64_t{1} << (size * 8 - 1)) - 1;
    return signedType(sizedName(u"integer", size, u"integer"), size, -max - 1, max);
  });
}

const typeLibrary* DescriptorBuilder::unsignedLibrary(uint32_t size) {
  checkSize(size, false);
  return builtInLibrary(keyOf(TypeKind::unsignedIntegralType, size), [&] {
    uint64_t max = size == 8 ? UINT64_MAX : (uint64_t{1} << (size * 8)) - 1;
    return unsignedType(sizedName(u"unsigned", size, u"unsigned"), size, 0, max);
  });
}

const typeLibrary* DescriptorBuilder::realLibrary(uint32_t size) {
  checkSize(size, true);
  return builtInLibrary(keyOf(TypeKind::floatType, size), [&] {
    return size == 4 ? realType(u"real32", 4, -3.4e38, 3.4e38, 7)
                     : realType(u"real", 8, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), 16);
  });
}

const typeLibrary* DescriptorBuilder::listOf(const typeLibrary* element) { return library(listType(), {element}); }

void** DescriptorBuilder::storage(Word initial) {
  auto* word = reinterpret_cast<void**>(allocate(wordSize, wordSize));
  putWord(word, 0, initial);
  return word;
}

const uintptr_t* DescriptorBuilder::table(std::initializer_list<const void*> entries) {
  auto* words = reinterpret_cast<uintptr_t*>(allocate((entries.size() + 2) * wordSize, wordSize));
  words[0] = 0x5A5A;
  size_t i = 1;
  for (const void* entry : entries) words[i++] = reinterpret_cast<uintptr_t>(entry);
  words[i] = ZRK::RunTime::tableEnd;
  return words;
}

const void* DescriptorBuilder::record(std::initializer_list<Field> fields, size_t alignment) {
  size_t size = 0;
  for (const Field& f : fields) size += f.bytes;
  uint8_t* start = allocate(size, alignment);
  uint8_t* at = start;
  for (const Field& f : fields) {
    std::memcpy(at, &f.value, f.bytes);  // little-endian: the low bytes
    at += f.bytes;
  }
  return start;
}

ObjectClass DescriptorBuilder::objectClass(std::u16string_view name, uint32_t ownSize, uint16_t pointerMap,
                                          bool finaliser, const typeDescriptor* constructionType,
                                          const ScopeOptions& options) {
  auto* information = allocate(8, wordSize);
  put<uint8_t>(information, objectInformationFields::finaliser, finaliser ? 1 : 0);
  put<uint16_t>(information, objectInformationFields::pointerMap, pointerMap);
  // The routine that answers the information: mov eax, imm32 / mov rax,
  // imm64, then ret.
  uint8_t* routine = image_->routines.allocate(16);
  uint8_t* at = routine;
  if (wordSize == 8) *at++ = 0x48;
  *at++ = 0xB8;
  std::memcpy(at, &information, wordSize);
  at[wordSize] = 0xC3;
  auto* layout = allocate(countedRecord::table, wordSize);
  put<uint32_t>(layout, countedRecord::value, ownSize);
  auto* scopeRecord = const_cast<scopeDescriptor*>(scope(name, options));
  putPointer(scopeRecord, scopeFields::constructionType, constructionType);
  putPointer(scopeRecord, scopeFields::layoutRecord, layout);
  putPointer(scopeRecord, scopeFields::objectInformation, routine);
  return {scopeRecord, reinterpret_cast<RObjectClassDescriptorInfo*>(information)};
}

namespace {
size_t countedSize(size_t count) { return countedRecord::table + count * wordSize; }
}  // namespace

void DescriptorBuilder::setLayout(const scopeDescriptor* objectClass, std::initializer_list<InheritedPart> parts) {
  auto* record = allocate(countedSize(parts.size()), wordSize);
  put<uint32_t>(record, countedRecord::value, read32(objectClass->layoutRecord(), countedRecord::value));
  put<uint32_t>(record, countedRecord::count, static_cast<uint32_t>(parts.size()));
  size_t p = 0;
  for (const InheritedPart& part : parts) {
    auto* partRecord = allocate(countedSize(part.groups.size()), wordSize);
    putPointer(partRecord, countedRecord::value, part.inheritedClass);
    put<uint32_t>(partRecord, countedRecord::count, static_cast<uint32_t>(part.groups.size()));
    size_t g = 0;
    for (const ThunkGroup& group : part.groups) {
      auto* groupRecord = allocate(countedSize(group.thunks.size()), wordSize);
      putPointer(groupRecord, countedRecord::value, group.cell);
      put<uint32_t>(groupRecord, countedRecord::count, static_cast<uint32_t>(group.thunks.size()));
      size_t t = 0;
      for (const auto& [code, viewOffset] : group.thunks) {
        auto* thunk = allocate(pairRecord::offset + 4, wordSize);
        putPointer(thunk, pairRecord::address, code);
        put<int32_t>(thunk, pairRecord::offset, viewOffset);
        putPointer(groupRecord, countedRecord::table + t++ * wordSize, thunk);
      }
      putPointer(partRecord, countedRecord::table + g++ * wordSize, groupRecord);
    }
    putPointer(record, countedRecord::table + p++ * wordSize, partRecord);
  }
  putPointer(const_cast<scopeDescriptor*>(objectClass), scopeFields::layoutRecord, record);
}

const void* DescriptorBuilder::viewTable(std::initializer_list<ViewEntry> views) {
  auto* table = allocate(viewFields::viewTableEntries + views.size() * wordSize, wordSize);
  put<uint32_t>(table, viewFields::viewTableCount, static_cast<uint32_t>(views.size()));
  size_t i = 0;
  for (const ViewEntry& view : views) {
    auto* entry = allocate(pairRecord::offset + 4, wordSize);
    putPointer(entry, pairRecord::address, view.interface);
    put<int32_t>(entry, pairRecord::offset, view.offset);
    putPointer(table, viewFields::viewTableEntries + i++ * wordSize, entry);
  }
  return table;
}

const void* DescriptorBuilder::viewMethodTable(const scopeDescriptor* objectClass, int32_t viewOffset,
                                               const void* viewTable, std::initializer_list<const void*> slots) {
  auto* view = allocate(viewFields::viewTable + wordSize, wordSize);
  putPointer(view, viewFields::classScope, objectClass);
  put<int32_t>(view, viewFields::offset, viewOffset);
  putPointer(view, viewFields::viewTable, viewTable);
  auto* words = allocate((1 + slots.size()) * wordSize, wordSize);
  putPointer(words, 0, view);
  size_t i = 1;
  for (const void* slot : slots) putPointer(words, i++ * wordSize, slot);
  return words + wordSize;
}

uint8_t* DescriptorBuilder::thunkPlaceholder(std::initializer_list<uint8_t> bytes) {
  if (bytes.size() > 16) misuse(u"a placeholder has 16 bytes");
  uint8_t* code = image_->placeholders.allocate(16);
  std::memset(code, hlt, 16);
  std::copy(bytes.begin(), bytes.end(), code);
  return code;
}

}  // namespace ZRK::RunTime::builder
