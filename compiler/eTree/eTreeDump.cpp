#include "compiler/eTree/eTreeDump.h"

#include <charconv>
#include <concepts>
#include <string>

#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eObject.h"
#include "compiler/eTree/eTreeInfo.h"
#include "foundation/format.h"

namespace zrk::compiler::eTree {

std::u16string_view unifyName(basicTypes::unifyOperationKind k) {
  static constexpr std::u16string_view names[] = {u"unifyAs_String",   u"unifyAs_String8", u"unifyAs_Binary",
                                                  u"unifyAs_Unsigned", u"unifyAs_Signed",  u"unifyAs_Real"};
  return names[static_cast<size_t>(k) - 1];
}

std::u16string_view typeKindName(typeKind k) {
  static constexpr std::u16string_view names[] = {
      u"stringType",         u"symbolType",           u"string8Type",
      u"characterType",      u"binaryType",           u"pointerType",
      u"signedIntegralType", u"unsignedIntegralType", u"floatType",
      u"handleType",         u"anyType",              u"packedCompoundType",
      u"compoundType",       u"functorlessType",      u"alignedFunctorlessType",
      u"enumericType",       u"classFactsDatabaseType", u"objectFactsDatabaseType",
      u"zarnikArrowType",    u"othersArrowType",      u"interfaceType",
      u"factDbType",         u"inlineType",           u"functorlessUnionType"};
  return names[static_cast<size_t>(k) - 1];
}

namespace {

class Dump {
 public:
  std::u16string text() { return std::move(out_); }

#define ZRK_DUMP_DECLARE(domain, table) void put(const domain* n);
  ZRK_ETREE_UNIONS(ZRK_DUMP_DECLARE)
  ZRK_ETREE_RECORDS(ZRK_DUMP_DECLARE)
#undef ZRK_DUMP_DECLARE

 private:
  void put(bool b) { out_ += b ? u"true" : u"false"; }
  void put(uint32_t n) { out_ += format(u"%u", n); }
  void put(int32_t n) { out_ += format(u"%d", n); }
  void put(double d) {
    char digits[64];
    auto end = std::to_chars(digits, digits + sizeof digits, d).ptr;
    for (const char* c = digits; c != end; ++c) out_ += static_cast<char16_t>(*c);
  }
  void put(char16_t c) {
    out_ += u'\'';
    out_ += c;
    out_ += u'\'';
  }
  void put(std::u16string_view text) {
    out_ += u'"';
    out_ += text;
    out_ += u'"';
  }
  void put(Symbol s) {
    out_ += u'#';
    out_ += s.text();
  }
  void put(const syntax::cursor& c) {
    if (basicTypes::isPredefinedCursor(c.where)) {
      out_ += u"@predefined";
    } else {
      out_ += format(u"@%u:%u-%u:%u", syntax::lineOf(c.start()), syntax::columnOf(c.start()), syntax::lineOf(c.end()),
                     syntax::columnOf(c.end()));
    }
    for (const syntax::comment* k : c.preComments) {
      out_ += u" pre";
      put(k->text);
    }
    for (const syntax::comment* k : c.postComments) {
      out_ += u" post";
      put(k->text);
    }
  }
  void put(binaryValue bytes) {
    out_ += u"$[";
    for (size_t i = 0; i < bytes.size(); ++i) out_ += format(i ? u",%02X" : u"%02X", unsigned(bytes[i]));
    out_ += u']';
  }
  void put(basicTypes::compileTimeInt_ex v) {
    out_ += v.isSigned ? format(u"compileTimeInt_ex(%I64d, true)", int64_t(v.value))
                       : format(u"compileTimeInt_ex(%I64u, false)", v.value);
  }
  template <class E>
    requires requires { domainTraits<E>::names; } && std::is_enum_v<E>
  void put(E value) {
    out_ += enumName(value);
  }
  void put(basicTypes::unifyOperationKind k) { out_ += unifyName(k); }
  void put(basicTypes::predicateOrFunction k) {
    out_ += k == basicTypes::predicateOrFunction::predicateKind ? u"predicateKind" : u"functionKind";
  }
  void put(typeKind k) { out_ += typeKindName(k); }
  template <class T>
    requires std::derived_from<T, eObject>
  void put(T* object) {
    out_ += format(u"<%I64u>", object->serial());
  }
  void put(const eScope* scope) {
    out_ += u"eScope(";
    put(std::u16string_view(scope->name));
    out_ += u')';
  }
  template <class T>
  void put(List<T> list) {
    out_ += u'[';
    bool first = true;
    for (T x : list) field(first, x);
    out_ += u']';
  }
  template <class T>
  void put(const std::optional<T>& value) {
    if (!value) {
      out_ += u"none";
      return;
    }
    out_ += u"some(";
    put(*value);
    out_ += u')';
  }

  template <class T>
  void field(bool& first, const T& value) {
    if (!first) out_ += u", ";
    first = false;
    put(value);
  }
  void open(std::u16string_view name) {
    out_ += name;
    out_ += u'(';
  }
  // An alternative without fields shows as its bare name.
  void close() {
    if (out_.back() == u'(')
      out_.pop_back();
    else
      out_ += u')';
  }

  std::u16string out_;
};

#define ZRK_DUMP_FIELD(name, type) field(first, a->name);
#define ZRK_DUMP_CASE(D, alt, fields)                           \
  case D::Kind::alt: {                                          \
    [[maybe_unused]] auto* a = static_cast<const D::alt*>(n);   \
    [[maybe_unused]] bool first = true;                         \
    open(functorName(u"" #alt));                                             \
    fields close();                                             \
    return;                                                     \
  }
#define ZRK_DUMP_UNION(domain, table) \
  void Dump::put(const domain* n) { switch (n->kind) { table(ZRK_DUMP_CASE, ZRK_DUMP_FIELD, domain) } }
#define ZRK_DUMP_RECORD_BODY(D, alt, fields) \
  bool first = true;                         \
  open(functorName(u"" #alt));                            \
  fields close();
#define ZRK_DUMP_RECORD(domain, table) \
  void Dump::put(const domain* a) { table(ZRK_DUMP_RECORD_BODY, ZRK_DUMP_FIELD, domain) }
ZRK_ETREE_UNIONS(ZRK_DUMP_UNION)
ZRK_ETREE_RECORDS(ZRK_DUMP_RECORD)

}  // namespace

#define ZRK_DUMP_TEXT(domain, table)       \
  std::u16string text(const domain* value) { \
    Dump d;                                \
    d.put(value);                          \
    return d.text();                       \
  }
ZRK_ETREE_UNIONS(ZRK_DUMP_TEXT)
ZRK_ETREE_RECORDS(ZRK_DUMP_TEXT)

}  // namespace zrk::compiler::eTree
