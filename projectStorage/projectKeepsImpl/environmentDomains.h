// The values the environment documents keep, as C++ types: source
// positions, program points and window rectangles, and the domains of
// exception rules and bookmarks. Alternatives of a domain are the
// alternatives of a std::variant in declaration order; a name that is a C++
// keyword ("continue", "break", "asm") carries a trailing underscore.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zrk {

// A position in a source file (the foundation's source cursor).
struct sourceCursor {
  std::u16string fileName;
  uint32_t line = 0;
  uint32_t position = 0;
  bool operator==(const sourceCursor&) const = default;
};

// Who reports: the reporting class, the operation and a position in it.
struct programPoint {
  std::u16string className;
  std::u16string operationName;
  sourceCursor cursor;
};

// A window rectangle: left, top, right, bottom.
struct rct {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const rct&) const = default;
};

namespace exceptionDomains {

enum class generalExceptionKind { unspecified_exception, zarnik_exception };

struct etCode {
  uint32_t code = 0;
  bool operator==(const etCode&) const = default;
};
struct etGeneral {
  generalExceptionKind kind = generalExceptionKind::unspecified_exception;
  bool operator==(const etGeneral&) const = default;
};
struct etUnknown {
  bool operator==(const etUnknown&) const = default;
};
using exceptionType = std::variant<etCode, etGeneral, etUnknown>;

struct action {
  std::u16string text;
  bool operator==(const action&) const = default;
};
struct continue_ {
  bool operator==(const continue_&) const = default;
};
struct break_ {
  bool operator==(const break_&) const = default;
};
using exceptionResponse = std::variant<action, continue_, break_>;

}  // namespace exceptionDomains

namespace bookmarkDomains {

struct cursNormal {
  sourceCursor cursor;
  bool operator==(const cursNormal&) const = default;
};
struct cursSymbol {
  std::vector<std::u16string> symbol;
  int32_t offset = 0;
  bool operator==(const cursSymbol&) const = default;
};
using bookmarkCursor = std::variant<cursNormal, cursSymbol>;

struct pure {
  uint32_t size = 0;
  bool operator==(const pure&) const = default;
};
struct fact {
  std::u16string factName;
  bool operator==(const fact&) const = default;
};
using memoryClass = std::variant<pure, fact>;

struct src {
  std::u16string module;
  bookmarkCursor cursor;
  bool operator==(const src&) const = default;
};
struct asm_ {
  uint64_t codeAddress = 0;
  std::u16string context;
  bool operator==(const asm_&) const = default;
};
struct mem {
  uint64_t dataAddress = 0;
  uint32_t type = 0;
  memoryClass memClass;
  bool operator==(const mem&) const = default;
};
using bookmarkAddress = std::variant<src, asm_, mem>;

// A breakpoint (hard or soft) or a plain bookmark.
struct bp {
  bool hard = true;
  bool operator==(const bp&) const = default;
};
struct bm {
  bool operator==(const bm&) const = default;
};
using bookmarkKind = std::variant<bp, bm>;

}  // namespace bookmarkDomains
}  // namespace zrk
