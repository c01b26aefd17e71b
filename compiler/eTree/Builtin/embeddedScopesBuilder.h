// The built-in class's domains as the type toolbox asks for them: the base
// domains of the language (numbers, texts, binaries, pointers, handles, the
// universal type, the fact-database and ellipsis types and the three
// compile-time literal types) declared in table order into the built-in
// class's scope, the declaration of each that other phases need by name,
// and the inline domains by size.
//
// One per run, made in the context's arena and recorded in the context
// (eTreeContext::embeddedScopes) when the built-in class is built. The
// address-sized rows and the native integers follow the target of the
// compiler state at that moment.
//
// The numeric domains carry their numeric properties from the start, taken
// from their rows, and count as semantically done: the built-in class is
// never analysed from source, and every type query reads the properties.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

struct eScope;

class embeddedScopesBuilder {
 public:
  // Declares the base domains into the built-in class and records the
  // builder in the context, replacing one recorded before.
  static embeddedScopesBuilder& addBuiltInTypes(eTreeContext& ctx, eScope& builtInClass);
  // The builder the context recorded; before the built-in class is built
  // the run time's error of a single fact without value (329).
  static embeddedScopesBuilder& of(eTreeContext& ctx);

  explicit embeddedScopesBuilder(eScope& builtInClass) : builtInClass_(builtInClass) {}

  // The declarations other phases ask for by name, one slot each.
  enum class slot : uint8_t {
    integer,
    unsigned32,
    integerNative,
    unsignedNative,
    byte,
    real,
    real32,
    string,
    symbol,
    symbolString,
    string8,
    character,
    binary,
    binaryNonAtomic,
    pointer,
    handle,
    factDb,
    ellipsis,
    integerUnsignedLiteral,
    integerUnsigned64Literal,
    integer64,
    unsigned64,
    any,
    count
  };
  const eMemberDeclaration* declaration(slot which) const { return slots_[static_cast<int>(which)]; }

  const eMemberDeclaration* integerDeclaration() const { return declaration(slot::integer); }
  const eMemberDeclaration* unsignedDeclaration() const { return declaration(slot::unsigned32); }
  const eMemberDeclaration* integerNativeDeclaration() const { return declaration(slot::integerNative); }
  const eMemberDeclaration* unsignedNativeDeclaration() const { return declaration(slot::unsignedNative); }
  const eMemberDeclaration* byteDeclaration() const { return declaration(slot::byte); }
  const eMemberDeclaration* realDeclaration() const { return declaration(slot::real); }
  const eMemberDeclaration* real32Declaration() const { return declaration(slot::real32); }
  const eMemberDeclaration* stringDeclaration() const { return declaration(slot::string); }
  const eMemberDeclaration* symbolDeclaration() const { return declaration(slot::symbol); }
  const eMemberDeclaration* symbolStringDeclaration() const { return declaration(slot::symbolString); }
  const eMemberDeclaration* string8Declaration() const { return declaration(slot::string8); }
  const eMemberDeclaration* characterDeclaration() const { return declaration(slot::character); }
  const eMemberDeclaration* binaryDeclaration() const { return declaration(slot::binary); }
  const eMemberDeclaration* binaryNonAtomicDeclaration() const { return declaration(slot::binaryNonAtomic); }
  const eMemberDeclaration* pointerDeclaration() const { return declaration(slot::pointer); }
  const eMemberDeclaration* handleDeclaration() const { return declaration(slot::handle); }
  const eMemberDeclaration* factDbDeclaration() const { return declaration(slot::factDb); }
  const eMemberDeclaration* ellipsisDeclaration() const { return declaration(slot::ellipsis); }
  const eMemberDeclaration* integerUnsignedLiteralDeclaration() const {
    return declaration(slot::integerUnsignedLiteral);
  }
  const eMemberDeclaration* integerUnsigned64LiteralDeclaration() const {
    return declaration(slot::integerUnsigned64Literal);
  }
  const eMemberDeclaration* integer64Declaration() const { return declaration(slot::integer64); }
  const eMemberDeclaration* unsigned64Declaration() const { return declaration(slot::unsigned64); }
  // The universal type "any": declared, but no phase asks for it by name;
  // the type toolbox's tests reach it here.
  const eMemberDeclaration* anyDeclaration() const { return declaration(slot::any); }

  // The scope is the built-in class.
  bool isBuiltInClassDeclaration(const eScope& scope) const { return &scope == &builtInClass_; }

  // The inline domain of the size in type elements (1 when none is given):
  // "$inline_<n>", generic in one element type "A", made once per size.
  const eMemberDeclaration* _findOrCreate_inlineDomain(eTreeContext& ctx, std::optional<uint32_t> size);

 private:
  eScope& builtInClass_;
  std::array<const eMemberDeclaration*, static_cast<int>(slot::count)> slots_{};
  std::map<uint32_t, const eMemberDeclaration*> inlineDomains_;
};

}  // namespace zrk::compiler
