// The browse records: browseRecord::record, one alternative per record kind,
// in declaration order, each with its kind number, its form (plain, or
// opening a nesting) and its fields in stream order.
//
// `fields` is the one sequence of field operations of a record: it reads the
// fields from a reading streamer and writes them to a writing one
// (recordStreamer.h, browseRecordFields.h), so reader and writer cannot
// disagree on a record's layout. Every field is mandatory on reading.
//
//   kind  record                          form
//    16   scopeInterfaceResolve           plain
//    17   scopePredicateResolve           plain
//    18   scopeFileInfo                   plain
//    19   scopeExtraInfo                  plain
//    20   scopeFromInfo                   plain
//    22   predicateInfoStart              opening
//    23   propertyInfo                    opening
//    24   factInfoStart                   opening
//    25   clauseInfoStart                 opening
//    26   fileInfoStart                   opening
//    27   scopeStart                      opening
//    29   argumentInfo                    plain
//    30   domainInfoStart                 opening
//    31   synonymDomain                   plain
//    32   constantInfo                    opening
//    33   attributeInfo                   plain
//    34   domainFunctorAlternativeStart2  opening
//    35   scopeDependency                 plain
//    40   variableInfo                    plain
//    41   nameReferenceInfo               plain
//    42   commentInfo                     plain
// Every other kind (21, 28, 36 to 39, the string-table kind 65535, ...)
// reads as unknownKind, which is never written.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "symbolAtlas/browseRecordFields.h"

namespace zrk::browseRecord {

// A flag of a record: a 32-bit integer held in one byte.
using booleanInt = int32_t;
using byteCount = int32_t;

#define ZRK_BROWSE_RECORD(recordName, kindNumber, isOpening)              \
  static constexpr std::u16string_view alternativeName = u"" #recordName; \
  static constexpr uint16_t recordKind = kindNumber;                      \
  static constexpr bool opening = isOpening;                              \
  bool operator==(const recordName&) const = default;

struct scopeFileInfo {
  ZRK_BROWSE_RECORD(scopeFileInfo, 18, false)
  browseCommonTypes::fingerprint fingerprint = 0;
  uint32_t compilerFingerprint = 0;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.fingerprint);
    field(s, r.compilerFingerprint);
  }
};

struct fileInfoStart {
  ZRK_BROWSE_RECORD(fileInfoStart, 26, true)
  string fileName;
  browseCommonTypes::fingerprint fingerprint = 0;
  uint32_t compilerFingerprint = 0;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.fileName);
    field(s, r.fingerprint);
    field(s, r.compilerFingerprint);
  }
};

struct scopeStart {
  ZRK_BROWSE_RECORD(scopeStart, 27, true)
  string name;
  std::vector<typeParameter> typeParameters;
  scopeKind kind = 0;
  cursorRange cursor;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.name);
    field(s, r.typeParameters);
    field(s, r.kind);
    field(s, r.cursor);
  }
};

struct scopeExtraInfo {
  ZRK_BROWSE_RECORD(scopeExtraInfo, 19, false)
  scopeExtraKind kind = 0;
  string text;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.kind);
    field(s, r.text);
  }
};

struct scopeFromInfo {
  ZRK_BROWSE_RECORD(scopeFromInfo, 20, false)
  string text;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.text);
  }
};

// The interface and the scope it is resolved from.
struct scopeInterfaceResolve {
  ZRK_BROWSE_RECORD(scopeInterfaceResolve, 16, false)
  string interfaceName;
  string source;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.interfaceName);
    field(s, r.source);
  }
};

// A resolved predicate: external code without a source has the external
// flag 1 and an empty source; a library or a scope is named as the source.
struct scopePredicateResolve {
  ZRK_BROWSE_RECORD(scopePredicateResolve, 17, false)
  string predicate;
  uint32_t arity = 0;
  booleanInt ellipsis = 0;
  booleanInt function = 0;
  booleanInt external = 0;
  string source;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.predicate);
    field(s, r.arity);
    field(s, asBooleanInt(r.ellipsis));
    field(s, asBooleanInt(r.function));
    field(s, asBooleanInt(r.external));
    field(s, r.source);
  }
};

struct predicateInfoStart {
  ZRK_BROWSE_RECORD(predicateInfoStart, 22, true)
  string name;
  predBits bits = 0;
  uint32_t arity = 0;
  cursorRange cursor;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.name);
    field(s, r.bits);
    field(s, r.arity);
    field(s, r.cursor);
  }
};

struct propertyInfo {
  ZRK_BROWSE_RECORD(propertyInfo, 23, true)
  string name;
  typeExpression type;
  flowKind flow = 0;
  predBits bits = 0;
  cursorRange cursor;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.name);
    field(s, r.type);
    field(s, r.flow);
    field(s, r.bits);
    field(s, r.cursor);
  }
};

// number: carried unchanged for the producer.
struct factInfoStart {
  ZRK_BROWSE_RECORD(factInfoStart, 24, true)
  string name;
  factMode mode = 0;
  factBits bits = 0;
  cursorRange cursor;
  uint32_t number = 0;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.name);
    field(s, r.mode);
    field(s, r.bits);
    field(s, r.cursor);
    field(s, r.number);
  }
};

// lineNumbers: the clause's epilogue data, then the lines of its body.
struct clauseInfoStart {
  ZRK_BROWSE_RECORD(clauseInfoStart, 25, true)
  string name;
  predMode mode = 0;
  callingConvention convention = 0;
  predBits bits = 0;
  uint32_t arity = 0;
  codeRange code;
  cursorRange cursor;
  std::vector<lineNumber> lineNumbers;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.name);
    field(s, r.mode);
    field(s, r.convention);
    field(s, r.bits);
    field(s, r.arity);
    field(s, r.code);
    field(s, r.cursor);
    field(s, r.lineNumbers);
  }
};

struct variableInfo {
  ZRK_BROWSE_RECORD(variableInfo, 40, false)
  string name;
  typeExpression type;
  cursorRange cursor;
  std::vector<codeRange> codeRanges;
  varAccessWay accessWay;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.name);
    field(s, r.type);
    field(s, r.cursor);
    field(s, r.codeRanges);
    field(s, r.accessWay);
  }
};

struct argumentInfo {
  ZRK_BROWSE_RECORD(argumentInfo, 29, false)
  string name;
  typeExpression type;
  flowKind flow = 0;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.name);
    field(s, r.type);
    field(s, r.flow);
  }
};

struct domainInfoStart {
  ZRK_BROWSE_RECORD(domainInfoStart, 30, true)
  string name;
  std::vector<typeParameter> typeParameters;
  kind_dom kind = 0;
  cursorRange cursor;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.name);
    field(s, r.typeParameters);
    field(s, r.kind);
    field(s, r.cursor);
  }
};

struct synonymDomain {
  ZRK_BROWSE_RECORD(synonymDomain, 31, false)
  typeExpression type;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.type);
  }
};

struct constantInfo {
  ZRK_BROWSE_RECORD(constantInfo, 32, true)
  string name;
  typeExpression type;
  cursorRange cursor;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.name);
    field(s, r.type);
    field(s, r.cursor);
  }
};

struct attributeInfo {
  ZRK_BROWSE_RECORD(attributeInfo, 33, false)
  browseCommonTypes::attribute attribute;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.attribute);
  }
};

// A record of a kind that has no reader, its bytes skipped; read only.
struct unknownKind {
  static constexpr std::u16string_view alternativeName = u"unknownKind";
  int32_t kind = 0;
  byteCount bytes = 0;
  bool operator==(const unknownKind&) const = default;
};

struct domainFunctorAlternativeStart2 {
  ZRK_BROWSE_RECORD(domainFunctorAlternativeStart2, 34, true)
  string name;
  cursorRange cursor;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.name);
    field(s, r.cursor);
  }
};

struct scopeDependency {
  ZRK_BROWSE_RECORD(scopeDependency, 35, false)
  string name;
  scopeKind kind = 0;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.name);
    field(s, r.kind);
  }
};

// arity and flag share one byte: a larger arity is written as 127.
struct nameReferenceInfo {
  ZRK_BROWSE_RECORD(nameReferenceInfo, 41, false)
  string qualifier;
  string name;
  nameKind kind = 0;
  browseCommonTypes::arity arity = 0;
  bool flag = false;
  cursorRange cursor;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.qualifier);
    field(s, r.name);
    field(s, r.kind);
    field(s, asArityAndFlag(r.arity, r.flag));
    field(s, r.cursor);
  }
};

struct commentInfo {
  ZRK_BROWSE_RECORD(commentInfo, 42, false)
  string text;
  bool flag = false;
  cursorRange cursor;
  template <class S, class R>
  static void fields(S& s, R& r) {
    field(s, r.text);
    field(s, asFlagByte(r.flag));
    field(s, r.cursor);
  }
};

#undef ZRK_BROWSE_RECORD

using record =
    std::variant<scopeFileInfo, fileInfoStart, scopeStart, scopeExtraInfo, scopeFromInfo, scopeInterfaceResolve,
                 scopePredicateResolve, predicateInfoStart, propertyInfo, factInfoStart, clauseInfoStart, variableInfo,
                 argumentInfo, domainInfoStart, synonymDomain, constantInfo, attributeInfo, unknownKind,
                 domainFunctorAlternativeStart2, scopeDependency, nameReferenceInfo, commentInfo>;

}  // namespace zrk::browseRecord
