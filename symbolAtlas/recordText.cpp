// The text form of a record, for log lines and for the record named in a
// failed dispatch: the alternative's name and its fields in field order,
// strings quoted, compound values written as their alternatives.
#include <string>
#include <type_traits>

#include "foundation/format.h"
#include "foundation/ustring.h"
#include "symbolAtlas/browseRecord.h"

namespace zrk::browseRecord {
namespace {

// before + inner + after, built in place.
std::u16string enclosed(std::u16string_view before, std::u16string_view inner, std::u16string_view after) {
  std::u16string text;
  text.reserve(before.size() + inner.size() + after.size());
  text.append(before).append(inner).append(after);
  return text;
}

// Every value has its own text here, so no field goes to an encoding.
class textStreamer {
 public:
  uint32_t kind(int32_t) { return 0; }
  uint32_t kindWithNested(int32_t) { return 0; }
  void endRecord(uint32_t) {}
  void startNested(uint32_t) {}

  void value(int64_t v) { append(format(std::u16string_view(u"%I64d"), v)); }
  void value(uint64_t v) { append(format(std::u16string_view(u"%I64u"), v)); }
  void value(int32_t v) { value(static_cast<int64_t>(v)); }
  void value(uint32_t v) { value(static_cast<uint64_t>(v)); }
  void value(uint16_t v) { value(static_cast<uint64_t>(v)); }
  void value(uint8_t v) { value(static_cast<uint64_t>(v)); }
  void value(const string& v) { append(enclosed(u"\"", v, u"\"")); }
  void value(const binary& v) {
    std::u16string text = u"$[";
    for (size_t i = 0; i < v.size(); ++i) text += format(std::u16string_view(i ? u",%02X" : u"%02X"), v[i]);
    append(enclosed({}, text, u"]"));
  }
  void value(const cursorRange& v) { call(u"cursorRange", v.start, v.end); }
  void value(const codeRange& v) { call(u"codeRange", v.start, v.end); }
  template <class T>
  void value(const std::vector<T>& list) {
    textStreamer elements;
    for (const T& element : list) elements.value(element);
    append(enclosed(u"[", elements.text_, u"]"));
  }
  template <class T>
  void value(booleanIntField<T> f) {
    value(f.value);
  }
  template <class T>
  void value(flagByteField<T> f) {
    append(f.value ? u"true" : u"false");
  }
  template <class A, class F>
  void value(arityAndFlagField<A, F> f) {
    value(f.arity);
    value(flagByteField<F>{f.flag});
  }
  void value(const varAccessWay& way) {
    std::visit(
        [&](const auto& w) {
          using W = std::decay_t<decltype(w)>;
          if constexpr (std::is_same_v<W, varRegisterBase>)
            call(u"varRegisterBase", w.reg, w.accessPath);
          else if constexpr (std::is_same_v<W, varValueInRegister>)
            call(u"varValueInRegister", w.reg);
          else if constexpr (std::is_same_v<W, varValueByImage>)
            call(u"varValueByImage", w.symbolName);
          else if constexpr (std::is_same_v<W, varEBPRegisterBase>)
            call(u"varEBPRegisterBase", w.offset);
          else if constexpr (std::is_same_v<W, varInaccessible>)
            call(u"varInaccessible");
          else if constexpr (std::is_same_v<W, varValueInMemory>)
            call(u"varValueInMemory", w.symbolName);
          else if constexpr (std::is_same_v<W, varValueInXMMRegister>)
            call(u"varValueInXMMRegister", w.reg);
          else
            call(u"varFunctorComponentWithCheck", w.reg, w.accessPath);
        },
        way);
  }
  void value(const typeExpression& type) {
    std::visit(
        [&](const auto& t) {
          using T = std::decay_t<decltype(t)>;
          if constexpr (std::is_same_v<T, typeName>)
            call(u"typeName", t.scopeName, t.scopeArity, t.name, t.arity);
          else if constexpr (std::is_same_v<T, typeVariable>)
            call(u"typeVariable", t.name);
          else if constexpr (std::is_same_v<T, typeLibrary>)
            call(u"typeLibrary", t.accessWay);
          else
            call(u"typeApplication", *t.type, t.arguments);
        },
        static_cast<const typeExpression::variant&>(type));
  }
  void value(const browseCommonTypes::value& literal) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, none>)
            append(u"none");
          else if constexpr (std::is_same_v<V, bool>)
            append(v ? u"true" : u"false");
          else if constexpr (std::is_same_v<V, double>)
            append(format(std::u16string_view(u"%g"), v));
          else if constexpr (std::is_same_v<V, char16_t>)
            append(enclosed(u"'", std::u16string_view(&v, 1), u"'"));
          else if constexpr (std::is_same_v<V, string8>)
            append(enclosed(u"\"", fromUtf8Lossy(v), u"\""));
          else
            value(v);
        },
        literal);
  }
  void value(const nameReference& r) {
    call(u"nameReference", r.qualifier, r.name, r.kind, r.arity, flagByteField<const bool>{r.flag});
  }
  void value(const attribute& a) { call(u"attribute", a.name, a.arguments); }
  void value(const attributeArgument& argument) {
    std::visit(
        [&](const auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, aa_value>)
            call(u"aa_value", a.literal);
          else if constexpr (std::is_same_v<A, aa_attribute>)
            call(u"aa_attribute", a.nested);
          else
            call(u"aa_name", a.reference);
        },
        static_cast<const attributeArgument::variant&>(argument));
  }

  // name(fields...) as one value.
  template <class... T>
  void call(std::u16string_view name, const T&... fields) {
    textStreamer inner;
    (inner.value(fields), ...);
    append(enclosed(name, enclosed(u"(", inner.text_, u")"), {}));
  }

  const std::u16string& text() const { return text_; }

 private:
  void append(const std::u16string& part) {
    if (!text_.empty()) text_ += u", ";
    text_ += part;
  }

  std::u16string text_;
};

}  // namespace

std::u16string recordText(const record& value) {
  return std::visit(
      [](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        textStreamer s;
        if constexpr (std::is_same_v<R, unknownKind>) {
          s.call(R::alternativeName, r.kind, r.bytes);
        } else {
          textStreamer fields;
          R::fields(fields, r);
          return enclosed(R::alternativeName, enclosed(u"(", fields.text(), u")"), {});
        }
        return s.text();
      },
      value);
}

}  // namespace zrk::browseRecord
