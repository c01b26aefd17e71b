#include "runtime/support/descriptors/builtInTypes.h"

#include <cstddef>

#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/descriptors/descriptorLayout.h"

namespace ZRK::RunTime::descriptors {
namespace {

// Records with the layout of descriptorLayout.h: every field here is a word.
struct ScopeRecord {
  const void* methods;
  Word next;
  const void* canonical;
  const char16_t* name;
  Word cursor;
  const char16_t* fileName;
  Word classRoutine;
  uint16_t interfaceFlag;
  uint16_t parameterCount;
  Word constructionType;
};
static_assert(offsetof(ScopeRecord, name) == scopeFields::name);
static_assert(offsetof(ScopeRecord, cursor) == scopeFields::cursor);
static_assert(offsetof(ScopeRecord, interfaceFlag) == scopeFields::interfaceFlag);
static_assert(offsetof(ScopeRecord, constructionType) == scopeFields::constructionType);

struct TypeRecord {
  const void* methods;
  Word kind;
  const char16_t* name;
  const ScopeRecord* scope;
  Word presenter;
};
static_assert(sizeof(TypeRecord) == typeHeader::end);

struct LibraryRecord {
  const void* methods;
  const TypeRecord* descriptor;
  Word padding[2];  // static type libraries take at least four words
};

constexpr ScopeRecord scope{&scopeDescriptorMethods, 0, nullptr, u"_builtIn", static_cast<Word>(-1), nullptr, 0, 0, 0, 0};
constexpr TypeRecord string{&stringTypeDescriptorMethods, static_cast<Word>(TypeKind::stringType), u"string", &scope, 0};
constexpr TypeRecord character{&charTypeDescriptorMethods, static_cast<Word>(TypeKind::characterType), u"char", &scope, 0};
constexpr TypeRecord pointer{&pointerTypeDescriptorMethods, static_cast<Word>(TypeKind::pointerType), u"pointer", &scope, 0};
constexpr LibraryRecord stringLibrary{&typeLibraryMethods, &string, {}};
constexpr LibraryRecord characterLibrary{&typeLibraryMethods, &character, {}};
constexpr LibraryRecord pointerLibrary{&typeLibraryMethods, &pointer, {}};

}  // namespace

const typeLibrary* builtInString() { return reinterpret_cast<const typeLibrary*>(&stringLibrary); }
const typeLibrary* builtInCharacter() { return reinterpret_cast<const typeLibrary*>(&characterLibrary); }
const typeLibrary* builtInPointer() { return reinterpret_cast<const typeLibrary*>(&pointerLibrary); }

}  // namespace ZRK::RunTime::descriptors
