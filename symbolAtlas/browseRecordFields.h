// How the fields of browse records are encoded, in both directions.
//
// field(s, v) reads v from, or writes v to, the streamer s
// (recordStreamer.h): a plain value goes to the streamer's own operation, a
// compound value to its encoding below. Each compound encoding is one
// function for both directions; `S::reading` selects the branch.
//
//   byte codes (scopeKind, predBits, ...)  1 byte, unchanged
//   booleanInt                             1 byte; writing checks 0..255 (302)
//   flag byte                              1 byte: true is 1; reads true only for 1
//   arity and flag of a name reference     1 byte: arity (limited to 127,
//                                          302 when negative) | 0x80 for true
//   codeRange, cursorRange                 start, end: 4 bytes each
//   list of lineNumber                     2-byte count, 4 bytes each
//   other lists                            1-byte count, then the elements;
//                                          a longer list raises 302
//   typeExpression                         code byte: 1 typeName (scope name,
//                                          scope arity, name, arity), 2
//                                          typeVariable (name), 3
//                                          typeApplication (type, list of
//                                          types), 4 typeLibrary (access way)
//   varAccessWay                           4-byte code: 1 EBP base (offset), 2
//                                          register base (register, path), 3
//                                          by image (symbol), 4 in register
//                                          (register), 5 inaccessible, 6 in
//                                          memory (symbol), 7 XMM register
//                                          (register), 8 functor component
//                                          (register, path); any other code
//                                          reads as inaccessible
//   attribute                              name, list of arguments
//   attributeArgument                      code byte: 1 value, 2 attribute, 3
//                                          name reference (qualifier, name,
//                                          kind byte, arity and flag)
//   value                                  code byte: 1 none, 4 64-bit integer
//                                          (low 4 bytes, high 4 bytes), 5
//                                          unsigned, 6 integer, 8 character
//                                          (2 bytes), 9 string, 11 binary;
//                                          other values write code 1 alone
//
// Reading refuses a typeName arity below -1 (302) and unknown type,
// argument and literal codes. Type applications and nested attributes are
// limited to maximumValueDepth levels on writing and on reading alike.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

#include "foundation/format.h"
#include "symbolAtlas/atlasErrors.h"
#include "symbolAtlas/browseCommonTypes.h"
#include "symbolAtlas/runTimeErrors.h"

namespace zrk::browseRecord {

using namespace browseCommonTypes;

inline constexpr unsigned maximumValueDepth = 100;

// Fields whose encoding is not that of their type; T is the field's type,
// const when writing.
template <class T>
struct booleanIntField {
  T& value;
};
template <class T>
booleanIntField<T> asBooleanInt(T& value) {
  return {value};
}

template <class T>
struct flagByteField {
  T& value;
};
template <class T>
flagByteField<T> asFlagByte(T& value) {
  return {value};
}

template <class A, class F>
struct arityAndFlagField {
  A& arity;
  F& flag;
};
template <class A, class F>
arityAndFlagField<A, F> asArityAndFlag(A& arity, F& flag) {
  return {arity, flag};
}

template <class T, class X>
concept either = std::same_as<std::remove_const_t<T>, X>;

template <class S, class T>
void field(S& s, T&& v, unsigned depth = 0);

namespace detail {

inline void checkDepth(unsigned depth, bool reading, std::u16string_view what) {
  if (depth <= maximumValueDepth) return;
  atlasError::raise(
      std::u16string(reading ? u"browseRecord::readValue" : u"browseRecord::writeValue") + std::u16string(what),
      format(std::u16string_view(u"Values nested deeper than %u levels cannot be %s"), maximumValueDepth,
             reading ? u"read" : u"written"));
}

template <class S, class B>
void encode(S& s, booleanIntField<B> f, unsigned) {
  if constexpr (S::reading) {
    uint8_t b;
    s.value(b);
    f.value = b;
  } else {
    s.value(runTimeErrors::toUnsigned8(f.value));
  }
}

template <class S, class B>
void encode(S& s, flagByteField<B> f, unsigned) {
  if constexpr (S::reading) {
    uint8_t b;
    s.value(b);
    f.value = b == 1;
  } else {
    s.value(static_cast<uint8_t>(f.value ? 1 : 0));
  }
}

template <class S, class A, class F>
void encode(S& s, arityAndFlagField<A, F> f, unsigned) {
  constexpr uint8_t flagBit = 0x80;
  if constexpr (S::reading) {
    uint8_t b;
    s.value(b);
    f.flag = b >= flagBit;
    f.arity = f.flag ? b - flagBit : b;
  } else {
    uint8_t b = runTimeErrors::toUnsigned8(std::min<int32_t>(f.arity, flagBit - 1));
    s.value(static_cast<uint8_t>(f.flag ? b + flagBit : b));
  }
}

template <class S, either<codeRange> T>
void encode(S& s, T& range, unsigned) {
  s.value(range.start);
  s.value(range.end);
}

template <class S, class T>
void encode(S& s, std::vector<T>& list, unsigned depth) {
  // Line numbers are counted in a word, other lists in a byte.
  using count = std::conditional_t<std::is_same_v<T, lineNumber>, uint16_t, uint8_t>;
  count n;
  s.value(n);
  list.resize(n);
  for (T& element : list) field(s, element, depth);
}

template <class S, class T>
void encode(S& s, const std::vector<T>& list, unsigned depth) {
  if constexpr (std::is_same_v<T, lineNumber>)
    s.value(runTimeErrors::toUnsigned16(static_cast<int64_t>(list.size())));
  else
    s.value(runTimeErrors::toUnsigned8(static_cast<int64_t>(list.size())));
  for (const T& element : list) field(s, element, depth);
}

template <class S, either<varAccessWay> T>
void encode(S& s, T& way, unsigned) {
  if constexpr (S::reading) {
    int32_t code;
    s.value(code);
    switch (code) {
      case 1: {
        varEBPRegisterBase w;
        s.value(w.offset);
        way = w;
        break;
      }
      case 2: {
        varRegisterBase w;
        s.value(w.reg);
        s.value(w.accessPath);
        way = std::move(w);
        break;
      }
      case 3: {
        varValueByImage w;
        s.value(w.symbolName);
        way = std::move(w);
        break;
      }
      case 4: {
        varValueInRegister w;
        s.value(w.reg);
        way = w;
        break;
      }
      case 6: {
        varValueInMemory w;
        s.value(w.symbolName);
        way = std::move(w);
        break;
      }
      case 7: {
        varValueInXMMRegister w;
        s.value(w.reg);
        way = w;
        break;
      }
      case 8: {
        varFunctorComponentWithCheck w;
        s.value(w.reg);
        s.value(w.accessPath);
        way = std::move(w);
        break;
      }
      default:
        way = varInaccessible{};
    }
  } else {
    std::visit(
        [&](const auto& w) {
          using W = std::decay_t<decltype(w)>;
          if constexpr (std::is_same_v<W, varEBPRegisterBase>) {
            s.value(int32_t{1});
            s.value(w.offset);
          } else if constexpr (std::is_same_v<W, varRegisterBase>) {
            s.value(int32_t{2});
            s.value(w.reg);
            s.value(w.accessPath);
          } else if constexpr (std::is_same_v<W, varValueByImage>) {
            s.value(int32_t{3});
            s.value(w.symbolName);
          } else if constexpr (std::is_same_v<W, varValueInRegister>) {
            s.value(int32_t{4});
            s.value(w.reg);
          } else if constexpr (std::is_same_v<W, varInaccessible>) {
            s.value(int32_t{5});
          } else if constexpr (std::is_same_v<W, varValueInMemory>) {
            s.value(int32_t{6});
            s.value(w.symbolName);
          } else if constexpr (std::is_same_v<W, varValueInXMMRegister>) {
            s.value(int32_t{7});
            s.value(w.reg);
          } else {
            static_assert(std::is_same_v<W, varFunctorComponentWithCheck>);
            s.value(int32_t{8});
            s.value(w.reg);
            s.value(w.accessPath);
          }
        },
        way);
  }
}

template <class S, either<typeExpression> T>
void encode(S& s, T& type, unsigned depth) {
  checkDepth(depth, S::reading, u"TypeExpression");
  if constexpr (S::reading) {
    uint8_t code;
    s.value(code);
    switch (code) {
      case 1: {
        typeName t;
        s.value(t.scopeName);
        s.value(t.scopeArity);
        runTimeErrors::checkPositiveOptional(t.scopeArity);
        s.value(t.name);
        s.value(t.arity);
        runTimeErrors::checkPositiveOptional(t.arity);
        type = std::move(t);
        break;
      }
      case 2: {
        typeVariable t;
        s.value(t.name);
        type = std::move(t);
        break;
      }
      case 3: {
        typeApplication t;
        encode(s, *t.type, depth + 1);
        encode(s, t.arguments, depth + 1);
        type = std::move(t);
        break;
      }
      case 4: {
        typeLibrary t;
        encode(s, t.accessWay, depth);
        type = std::move(t);
        break;
      }
      default:
        atlasError::raise(u"browseRecord::readValueTypeExpression", u"unknown functor cannot be read");
    }
  } else {
    std::visit(
        [&](const auto& t) {
          using E = std::decay_t<decltype(t)>;
          if constexpr (std::is_same_v<E, typeName>) {
            s.value(uint8_t{1});
            s.value(t.scopeName);
            s.value(t.scopeArity);
            s.value(t.name);
            s.value(t.arity);
          } else if constexpr (std::is_same_v<E, typeVariable>) {
            s.value(uint8_t{2});
            s.value(t.name);
          } else if constexpr (std::is_same_v<E, typeApplication>) {
            s.value(uint8_t{3});
            encode(s, *t.type, depth + 1);
            encode(s, t.arguments, depth + 1);
          } else {
            static_assert(std::is_same_v<E, typeLibrary>);
            s.value(uint8_t{4});
            encode(s, t.accessWay, depth);
          }
        },
        static_cast<const typeExpression::variant&>(type));
  }
}

template <class S, either<value> T>
void encode(S& s, T& literal, unsigned) {
  if constexpr (S::reading) {
    uint8_t code;
    s.value(code);
    switch (code) {
      case 1:
        literal = none{};
        break;
      case 4: {
        uint32_t low;
        int32_t high;
        s.value(low);
        s.value(high);
        literal = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | low);
        break;
      }
      case 5: {
        uint32_t v;
        s.value(v);
        literal = v;
        break;
      }
      case 6: {
        int32_t v;
        s.value(v);
        literal = v;
        break;
      }
      case 8: {
        uint16_t v;
        s.value(v);
        literal = static_cast<char16_t>(v);
        break;
      }
      case 9: {
        string v;
        s.value(v);
        literal = std::move(v);
        break;
      }
      case 11: {
        binary v;
        s.value(v);
        literal = std::move(v);
        break;
      }
      default:
        atlasError::raise(
            u"browseRecord::readValueAttributeArgument_constant",
            format(std::u16string_view(u"Unknown attribute constant argument kind cannot be read: %u"), code));
    }
  } else {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, int64_t>) {
            s.value(uint8_t{4});
            s.value(static_cast<uint32_t>(v));
            s.value(static_cast<int32_t>(v >> 32));
          } else if constexpr (std::is_same_v<V, uint32_t>) {
            s.value(uint8_t{5});
            s.value(v);
          } else if constexpr (std::is_same_v<V, int32_t>) {
            s.value(uint8_t{6});
            s.value(v);
          } else if constexpr (std::is_same_v<V, char16_t>) {
            s.value(uint8_t{8});
            s.value(static_cast<uint16_t>(v));
          } else if constexpr (std::is_same_v<V, string>) {
            s.value(uint8_t{9});
            s.value(v);
          } else if constexpr (std::is_same_v<V, binary>) {
            s.value(uint8_t{11});
            s.value(v);
          } else {
            // none, and the values the encoding has no code for.
            s.value(uint8_t{1});
          }
        },
        literal);
  }
}

template <class S, either<nameReference> T>
void encode(S& s, T& reference, unsigned) {
  s.value(reference.qualifier);
  s.value(reference.name);
  s.value(reference.kind);
  encode(s, asArityAndFlag(reference.arity, reference.flag), 0);
}

template <class S, either<attribute> T>
void encode(S& s, T& a, unsigned depth);

template <class S, either<attributeArgument> T>
void encode(S& s, T& argument, unsigned depth) {
  checkDepth(depth, S::reading, u"AttributeArgument");
  if constexpr (S::reading) {
    uint8_t code;
    s.value(code);
    switch (code) {
      case 1: {
        aa_value a;
        encode(s, a.literal, depth);
        argument = std::move(a);
        break;
      }
      case 2: {
        aa_attribute a;
        encode(s, a.nested, depth + 1);
        argument = std::move(a);
        break;
      }
      case 3: {
        aa_name a;
        encode(s, a.reference, depth);
        argument = std::move(a);
        break;
      }
      default:
        atlasError::raise(u"browseRecord::readValueAttributeArgument",
                          format(std::u16string_view(u"Unknown attribute argument kind cannot be read: %u"), code));
    }
  } else {
    std::visit(
        [&](const auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, aa_value>) {
            s.value(uint8_t{1});
            encode(s, a.literal, depth);
          } else if constexpr (std::is_same_v<A, aa_attribute>) {
            s.value(uint8_t{2});
            encode(s, a.nested, depth + 1);
          } else {
            static_assert(std::is_same_v<A, aa_name>);
            s.value(uint8_t{3});
            encode(s, a.reference, depth);
          }
        },
        static_cast<const attributeArgument::variant&>(argument));
  }
}

template <class S, either<attribute> T>
void encode(S& s, T& a, unsigned depth) {
  checkDepth(depth, S::reading, u"AttributeArgument");
  s.value(a.name);
  encode(s, a.arguments, depth);
}

}  // namespace detail

// A plain value goes to the streamer, any other to its encoding.
template <class S, class T>
void field(S& s, T&& v, unsigned depth) {
  if constexpr (requires { s.value(v); })
    s.value(v);
  else
    detail::encode(s, v, depth);
}

}  // namespace zrk::browseRecord
