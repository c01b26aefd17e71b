// The value types that browse information is made of, shared by the library,
// the compiler (which produces them) and the development environment (which
// consumes them), so that the three agree on every type and code.
//
// This header stands alone: it needs only the C++ standard library, so the
// compiler and the development environment can include it without the rest
// of the library. How the values are laid out in a browse file is the record
// layer's business (recordStreams, browseRecordFields).
//
// The order of the alternatives of every variant is part of its type: record
// encodings and comparisons depend on it.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zrk::browseCommonTypes {

using string = std::u16string;
using string8 = std::string;
using binary = std::vector<uint8_t>;

// A 32-bit signed count that is at least -1; -1 means "no value".
using positiveOptional = int32_t;
using arity = positiveOptional;

// The number of a processor register as the code generator numbers it; the
// debugger takes 5 as the frame base register.
using registerNumber = positiveOptional;

// Byte codes.
using scopeKind = uint8_t;  // 0 interface, 1 class declaration, 2 class implementation
using scopeExtraKind = uint8_t;
using predMode = uint8_t;
using flowKind = uint8_t;
using predBits = uint8_t;
using factMode = uint8_t;
using factBits = uint8_t;
using kind_dom = uint8_t;
using callingConvention = uint8_t;
using nameKind = uint8_t;

namespace scopeKinds {
inline constexpr scopeKind interface = 0;
inline constexpr scopeKind classDeclaration = 1;
inline constexpr scopeKind classImplementation = 2;
}  // namespace scopeKinds

using typeParameter = string;
using fingerprint = uint64_t;
using lineNumber = uint32_t;
using targetAddress = uint64_t;

// A value held through a pointer with value semantics, so that a variant
// can hold its own type (a type application holds type expressions).
template <class T>
class boxed {
 public:
  boxed() : value_(std::make_unique<T>()) {}
  boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}
  boxed(const boxed& other) : value_(std::make_unique<T>(*other.value_)) {}
  boxed(boxed&&) noexcept = default;
  boxed& operator=(const boxed& other) {
    value_ = std::make_unique<T>(*other.value_);
    return *this;
  }
  boxed& operator=(boxed&&) noexcept = default;

  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return value_.get(); }
  const T* operator->() const { return value_.get(); }
  bool operator==(const boxed& other) const { return *value_ == *other.value_; }

 private:
  std::unique_ptr<T> value_;
};

// Where the debugger finds a variable's value at run time. Access paths hold
// 32-bit signed offsets, the first from the register's value.
struct varRegisterBase {
  registerNumber reg = 0;
  binary accessPath;
  bool operator==(const varRegisterBase&) const = default;
};
struct varValueInRegister {
  registerNumber reg = 0;
  bool operator==(const varValueInRegister&) const = default;
};
struct varValueByImage {
  string symbolName;
  bool operator==(const varValueByImage&) const = default;
};
struct varEBPRegisterBase {
  int32_t offset = 0;
  bool operator==(const varEBPRegisterBase&) const = default;
};
struct varInaccessible {
  bool operator==(const varInaccessible&) const = default;
};
struct varValueInMemory {
  string symbolName;
  bool operator==(const varValueInMemory&) const = default;
};
struct varValueInXMMRegister {
  registerNumber reg = 0;
  bool operator==(const varValueInXMMRegister&) const = default;
};
// As varRegisterBase, for a component whose alternative is tested first.
struct varFunctorComponentWithCheck {
  registerNumber reg = 0;
  binary accessPath;
  bool operator==(const varFunctorComponentWithCheck&) const = default;
};
using varAccessWay =
    std::variant<varRegisterBase, varValueInRegister, varValueByImage, varEBPRegisterBase, varInaccessible,
                 varValueInMemory, varValueInXMMRegister, varFunctorComponentWithCheck>;

// The type of a variable, argument, constant, property, fact or synonym.
struct typeExpression;
// scopeName is empty when the producer knows no scope; producers that work
// from the syntax tree alone write arity 0.
struct typeName {
  string scopeName;
  positiveOptional scopeArity = 0;
  string name;
  positiveOptional arity = 0;
  bool operator==(const typeName&) const = default;
};
struct typeVariable {
  string name;
  bool operator==(const typeVariable&) const = default;
};
// A type known only at run time through a type library value.
struct typeLibrary {
  varAccessWay accessWay;
  bool operator==(const typeLibrary&) const = default;
};
// A generic type applied to arguments; a list type applies the type "*".
struct typeApplication {
  boxed<typeExpression> type;
  std::vector<typeExpression> arguments;
  bool operator==(const typeApplication&) const = default;
};
struct typeExpression : std::variant<typeName, typeVariable, typeLibrary, typeApplication> {
  using variant::variant;
};

// A use of a name in the source. qualifier is "_global" for a global name;
// flag is true when the referenced predicate or property has a return value.
struct nameReference {
  string qualifier;
  string name;
  nameKind kind = 0;
  positiveOptional arity = 0;
  bool flag = false;
  bool operator==(const nameReference&) const = default;
};

// The foundation library's general value, as far as attributes carry it:
// none, boolean, integer, unsigned, 64-bit integer and unsigned, real,
// character, string, 8-bit string, binary.
struct none {
  bool operator==(const none&) const = default;
};
using value = std::variant<none, bool, int32_t, uint32_t, int64_t, uint64_t, double, char16_t, string, string8, binary>;

struct attributeArgument;
struct attribute {
  string name;
  std::vector<attributeArgument> arguments;
  bool operator==(const attribute&) const = default;
};
struct aa_value {
  value literal;
  bool operator==(const aa_value&) const = default;
};
struct aa_attribute {
  attribute nested;
  bool operator==(const aa_attribute&) const = default;
};
struct aa_name {
  nameReference reference;
  bool operator==(const aa_name&) const = default;
};
struct attributeArgument : std::variant<aa_value, aa_attribute, aa_name> {
  using variant::variant;
};

// Two 32-bit code positions as the compiler writes them.
struct codeRange {
  uint32_t start = 0;
  uint32_t end = 0;
  bool operator==(const codeRange&) const = default;
};

// Packed source positions: the line shifted left by 12 bits, the column in
// the low 12 bits.
struct cursorRange {
  uint32_t start = 0;
  uint32_t end = 0;
  bool operator==(const cursorRange&) const = default;
};

// Both bounds belong to the range.
struct targetAddressRange {
  targetAddress start = 0;
  targetAddress end = 0;
  bool operator==(const targetAddressRange&) const = default;
};

// A callback's answer to an opening record.
enum class readSkipResponse : uint8_t { read, skip };

// The version record of a record stream; stringTableOffset is 0 when the
// stream keeps its strings in place.
struct version {
  string name;
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t stringTableOffset = 0;
  bool operator==(const version&) const = default;
};

// The outcome of a version check.
enum class status { success, minorVersionDeviation, majorVersionDeviation };

// Called with the identifier of an opening record when its nesting ends.
using endPredicate = std::function<void(uint32_t)>;

// Succeeds for a name that starts with "@", "_" or "$", or holds "$"
// anywhere; fails for the empty name.
inline bool isInternalItemName(std::u16string_view name) {
  if (name.empty()) return false;
  if (name.front() == u'@' || name.front() == u'_') return true;
  return name.find(u'$') != std::u16string_view::npos;
}

// The rest of a name after the anonymous-predicate prefix "anonymous$",
// which may stand after a leading "?" or "?_"; nullopt without the prefix.
// A leading "_" without a "?" before it is not removed.
inline std::optional<std::u16string_view> _hasAnonymousPredicateNamePrefix(std::u16string_view name) {
  constexpr std::u16string_view prefix = u"anonymous$";
  std::u16string_view rest = name;
  if (rest.starts_with(u'?')) {
    rest.remove_prefix(1);
    if (rest.starts_with(u'_')) rest.remove_prefix(1);
  }
  if (!rest.starts_with(prefix)) return std::nullopt;
  return rest.substr(prefix.size());
}

// Succeeds when low <= address <= high, compared as unsigned 64-bit values.
inline bool targetAddressInRange3(targetAddress address, targetAddress low, targetAddress high) {
  return low <= address && address <= high;
}

inline bool targetAddressInRange(targetAddress address, const targetAddressRange& range) {
  return targetAddressInRange3(address, range.start, range.end);
}

}  // namespace zrk::browseCommonTypes
