// Generated browse records for round-trip tests and benchmarks: every
// alternative but unknownKind, with strings drawn from a small pool (so a
// string table repeats them), nested type expressions and attributes, and
// every literal and access-way alternative that reads back as written.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "symbolAtlas/browseRecords.h"

namespace zrk::testing {

class recordGenerator {
 public:
  explicit recordGenerator(uint32_t seed) : random_(seed) {}

  // A record of the alternative with that index (not unknownKind's).
  browseRecord::record make(size_t alternative);
  // A record of any writable alternative.
  browseRecord::record any() {
    size_t alternative;
    do alternative = below(std::variant_size_v<browseRecord::record>);
    while (alternative == unknownIndex);
    return make(alternative);
  }

  static constexpr size_t unknownIndex = 17;

  uint32_t below(uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(random_); }
  int32_t integer() { return static_cast<int32_t>(random_()); }
  uint32_t word32() { return random_(); }
  uint64_t word64() { return static_cast<uint64_t>(random_()) << 32 | random_(); }

  std::u16string text() {
    static const char16_t* const pool[] = {u"",
                                           u"main",
                                           u"list",
                                           u"core",
                                           u"integer",
                                           u"string",
                                           u"run",
                                           u"ns\\pack",
                                           u"map{K,V}",
                                           u"\u00e9t\u00e9",
                                           u"anonymous$1",
                                           u"x",
                                           u"longer name with spaces",
                                           u"_internal",
                                           u"@v"};
    if (below(8) == 0) {
      std::u16string fresh;
      for (uint32_t i = 0, n = 1 + below(12); i < n; ++i) fresh.push_back(static_cast<char16_t>(u'a' + below(26)));
      return fresh;
    }
    return pool[below(std::size(pool))];
  }

  browseCommonTypes::binary bytes() {
    browseCommonTypes::binary b(below(6));
    for (auto& x : b) x = static_cast<uint8_t>(random_());
    return b;
  }

  browseCommonTypes::cursorRange cursor() { return {word32(), word32()}; }

  browseCommonTypes::varAccessWay accessWay() {
    using namespace browseCommonTypes;
    switch (below(8)) {
      case 0:
        return varRegisterBase{integer(), bytes()};
      case 1:
        return varValueInRegister{integer()};
      case 2:
        return varValueByImage{text()};
      case 3:
        return varEBPRegisterBase{integer()};
      case 4:
        return varInaccessible{};
      case 5:
        return varValueInMemory{text()};
      case 6:
        return varValueInXMMRegister{integer()};
      default:
        return varFunctorComponentWithCheck{integer(), bytes()};
    }
  }

  browseCommonTypes::typeExpression type(unsigned depth = 0) {
    using namespace browseCommonTypes;
    switch (depth < 3 ? below(4) : below(2)) {
      case 0:
        return typeName{text(), optional(), text(), optional()};
      case 1:
        return typeVariable{text()};
      case 2: {
        typeApplication t{type(depth + 1), {}};
        for (uint32_t i = 0, n = below(4); i < n; ++i) t.arguments.push_back(type(depth + 1));
        return t;
      }
      default:
        return typeLibrary{accessWay()};
    }
  }

  browseCommonTypes::attribute attribute(unsigned depth = 0) {
    using namespace browseCommonTypes;
    browseCommonTypes::attribute a{text(), {}};
    for (uint32_t i = 0, n = below(4); i < n; ++i) {
      switch (depth < 2 ? below(3) : below(2)) {
        case 0:
          a.arguments.push_back(aa_value{literal()});
          break;
        case 1:
          a.arguments.push_back(aa_name{nameReference{text(), text(), static_cast<nameKind>(below(256)),
                                                      static_cast<int32_t>(below(128)), below(2) == 1}});
          break;
        default:
          a.arguments.push_back(aa_attribute{attribute(depth + 1)});
      }
    }
    return a;
  }

 private:
  browseCommonTypes::positiveOptional optional() { return static_cast<int32_t>(below(5)) - 1; }
  uint8_t byte() { return static_cast<uint8_t>(random_()); }

  browseCommonTypes::value literal() {
    using namespace browseCommonTypes;
    switch (below(7)) {
      case 0:
        return none{};
      case 1:
        return integer();
      case 2:
        return word32();
      case 3:
        return static_cast<int64_t>(word64());
      case 4:
        return static_cast<char16_t>(u'A' + below(26));
      case 5:
        return text();
      default:
        return bytes();
    }
  }

  template <class T, class F>
  std::vector<T> list(uint32_t most, F element) {
    std::vector<T> items(below(most + 1));
    for (auto& item : items) item = element();
    return items;
  }

  std::mt19937 random_;
};

inline browseRecord::record recordGenerator::make(size_t alternative) {
  using namespace browseRecord;
  auto texts = [&] { return list<std::u16string>(3, [&] { return text(); }); };
  switch (alternative) {
    case 0:
      return scopeFileInfo{.fingerprint = word64(), .compilerFingerprint = word32()};
    case 1:
      return fileInfoStart{.fileName = text(), .fingerprint = word64(), .compilerFingerprint = word32()};
    case 2:
      return scopeStart{.name = text(), .typeParameters = texts(), .kind = byte(), .cursor = cursor()};
    case 3:
      return scopeExtraInfo{.kind = byte(), .text = text()};
    case 4:
      return scopeFromInfo{.text = text()};
    case 5:
      return scopeInterfaceResolve{.interfaceName = text(), .source = text()};
    case 6:
      return scopePredicateResolve{.predicate = text(),
                                   .arity = word32(),
                                   .ellipsis = static_cast<int32_t>(below(256)),
                                   .function = static_cast<int32_t>(below(2)),
                                   .external = static_cast<int32_t>(below(2)),
                                   .source = text()};
    case 7:
      return predicateInfoStart{.name = text(), .bits = byte(), .arity = below(10), .cursor = cursor()};
    case 8:
      return propertyInfo{.name = text(), .type = type(), .flow = byte(), .bits = byte(), .cursor = cursor()};
    case 9:
      return factInfoStart{.name = text(), .mode = byte(), .bits = byte(), .cursor = cursor(), .number = word32()};
    case 10:
      return clauseInfoStart{.name = text(),
                             .mode = byte(),
                             .convention = byte(),
                             .bits = byte(),
                             .arity = below(10),
                             .code = {word32(), word32()},
                             .cursor = cursor(),
                             .lineNumbers = list<uint32_t>(8, [&] { return word32(); })};
    case 11:
      return variableInfo{
          .name = text(),
          .type = type(),
          .cursor = cursor(),
          .codeRanges = list<browseCommonTypes::codeRange>(4,
                                                           [&] {
                                                             return browseCommonTypes::codeRange{word32(), word32()};
                                                           }),
          .accessWay = accessWay()};
    case 12:
      return argumentInfo{.name = text(), .type = type(), .flow = byte()};
    case 13:
      return domainInfoStart{.name = text(), .typeParameters = texts(), .kind = byte(), .cursor = cursor()};
    case 14:
      return synonymDomain{.type = type()};
    case 15:
      return constantInfo{.name = text(), .type = type(), .cursor = cursor()};
    case 16:
      return attributeInfo{.attribute = attribute()};
    case 18:
      return domainFunctorAlternativeStart2{.name = text(), .cursor = cursor()};
    case 19:
      return scopeDependency{.name = text(), .kind = byte()};
    case 20:
      return nameReferenceInfo{.qualifier = text(),
                               .name = text(),
                               .kind = byte(),
                               .arity = static_cast<int32_t>(below(128)),
                               .flag = below(2) == 1,
                               .cursor = cursor()};
    default:
      return commentInfo{.text = text(), .flag = below(2) == 1, .cursor = cursor()};
  }
}

}  // namespace zrk::testing
