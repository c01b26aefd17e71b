// The semantic tree's domains, expanded from eTreeTables.h: node types,
// enumerations, makers, dispatch and alternative names.
//
// A domain with alternatives is a base struct holding the alternative's
// kind; each alternative is a struct nested in its domain and derived from
// it, with the kind as its tag. A record is a plain struct. Values of a
// domain are pointers to const nodes: nodes are immutable, trivially
// destructible, shared freely and live in the arena of the tree's context
// (one per compiler run). The mutable part of the tree is the information
// objects the nodes point to (ClauseInfo/, TypeInfo/, DeclInfo/).
//
// Alternatives without fields (noTerm, noTypeExpression, freeBS, noScope
// ...) are shared constants: their maker returns the one constant, never a
// null pointer. A present optional node is never null either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "compiler/api/basicTypes.h"
#include "compiler/api/symbol.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/eTreeTables.h"
#include "foundation/list.h"
#include "foundation/syntaxCursor.h"
#include "runtime/support/descriptors/typeKinds.h"

namespace zrk::compiler {

// The information objects and other objects the nodes point to.
class eBaseInfo;
class eBaseTermInfo;
class eFormulaInfo;
class eTermInfo;
class eUnifyTermInfo;
class eApplicationInfo;
class eBoundnessInfo;
class eConversionInfo;
class eTermReferenceInfo;
class eNamedTermInfo;
class eAnonymousPredicateTermInfo;
class eVariableInfo;
class eClauseInfo;
class eTypeNameInfo;
class eTypeVariableInfo;
class eAnonymousTypeVariableInfo;
class eTypeMetaVariableInfo;
class eArrowTypeInfo;
class eIntegralTypeInfo;
class eFloatTypeInfo;
class eFlowInfo;
class eAnyflowInfo;
class eTypeExpressionList;
class eScopeInfo;
class eMemberInfo;
class eConstantInfo;
class ePredicateInfo;
class eFactInfo;
class eFunctorInfo;
class eDomainInfo;
class eReservedTermInfo;
class ePropertyInfo;
class typeSubstitution;
struct eScope;

namespace eTree {

// The reflection kind of a built-in type's run-time descriptor.
using typeKind = ZRK::RunTime::descriptors::TypeKind;
// The bytes of a binary whose contents are known.
using binaryValue = std::span<const uint8_t>;

#define ZRK_ETREE_NO_FIELD(name, type)

#define ZRK_ETREE_DECLARE(domain, table) struct domain;
ZRK_ETREE_UNIONS(ZRK_ETREE_DECLARE)
ZRK_ETREE_RECORDS(ZRK_ETREE_DECLARE)
#undef ZRK_ETREE_DECLARE

// Enumerations are stored as their position plus one.
#define ZRK_ETREE_ENUM_VALUE(value) value,
#define ZRK_ETREE_ENUM(domain, table) enum class domain : uint8_t { zrk_before, table(ZRK_ETREE_ENUM_VALUE) };
ZRK_ETREE_ENUMS(ZRK_ETREE_ENUM)
#undef ZRK_ETREE_ENUM
#undef ZRK_ETREE_ENUM_VALUE

// --- Domains with alternatives ---------------------------------------------

#define ZRK_ETREE_KIND(D, alt, fields) alt,
#define ZRK_ETREE_NESTED(D, alt, fields) struct alt;
#define ZRK_ETREE_UNION(domain, table)                                                                \
  struct domain {                                                                                     \
    enum class Kind : uint8_t { table(ZRK_ETREE_KIND, ZRK_ETREE_NO_FIELD, domain) };                  \
    Kind kind;                                                                                        \
    /* The node as alternative A, or null when it is another one. */                                 \
    template <class A>                                                                                \
    const A* as() const {                                                                             \
      return kind == A::tag ? static_cast<const A*>(this) : nullptr;                                  \
    }                                                                                                 \
    table(ZRK_ETREE_NESTED, ZRK_ETREE_NO_FIELD, domain)                                               \
  };
ZRK_ETREE_UNIONS(ZRK_ETREE_UNION)
#undef ZRK_ETREE_UNION
#undef ZRK_ETREE_NESTED
#undef ZRK_ETREE_KIND

#define ZRK_ETREE_FIELD(name, type) type name;
#define ZRK_ETREE_ALTERNATIVE(D, alt, fields) \
  struct D::alt : D {                         \
    using domain_type = D;                    \
    static constexpr Kind tag = Kind::alt;    \
    fields                                    \
  };
#define ZRK_ETREE_ALTERNATIVES(domain, table) table(ZRK_ETREE_ALTERNATIVE, ZRK_ETREE_FIELD, domain)
ZRK_ETREE_UNIONS(ZRK_ETREE_ALTERNATIVES)
#undef ZRK_ETREE_ALTERNATIVES
#undef ZRK_ETREE_ALTERNATIVE

// --- Records -----------------------------------------------------------------

#define ZRK_ETREE_RECORD_BODY(D, alt, fields) \
  struct D {                                  \
    fields                                    \
  };
#define ZRK_ETREE_RECORD(domain, table) table(ZRK_ETREE_RECORD_BODY, ZRK_ETREE_FIELD, domain)
ZRK_ETREE_RECORDS(ZRK_ETREE_RECORD)
#undef ZRK_ETREE_RECORD
#undef ZRK_ETREE_RECORD_BODY
#undef ZRK_ETREE_FIELD

// --- Names and field counts ------------------------------------------------

// What the tables say of each domain: the names of its alternatives (its
// functor for a record) in declaration order.
template <class D>
struct domainTraits;

// The functor name of an alternative: its C++ name without the underscore
// that keeps it apart from a keyword (float_ is "float").
constexpr std::u16string_view functorName(std::u16string_view name) {
  return name.ends_with(u'_') ? name.substr(0, name.size() - 1) : name;
}

#define ZRK_ETREE_NAME(D, alt, fields) functorName(u"" #alt),
#define ZRK_ETREE_TRAITS(domain, table)                                                    \
  template <>                                                                              \
  struct domainTraits<domain> {                                                            \
    static constexpr std::u16string_view name = u"" #domain;                               \
    static constexpr std::u16string_view names[] = {table(ZRK_ETREE_NAME, ZRK_ETREE_NO_FIELD, domain)}; \
  };
ZRK_ETREE_UNIONS(ZRK_ETREE_TRAITS)
ZRK_ETREE_RECORDS(ZRK_ETREE_TRAITS)
#define ZRK_ETREE_ENUM_NAME(value) u"" #value,
#define ZRK_ETREE_ENUM_TRAITS(domain, table)                                   \
  template <>                                                                  \
  struct domainTraits<domain> {                                                \
    static constexpr std::u16string_view name = u"" #domain;                   \
    static constexpr std::u16string_view names[] = {table(ZRK_ETREE_ENUM_NAME)}; \
  };
ZRK_ETREE_ENUMS(ZRK_ETREE_ENUM_TRAITS)
#undef ZRK_ETREE_ENUM_TRAITS
#undef ZRK_ETREE_ENUM_NAME
#undef ZRK_ETREE_TRAITS
#undef ZRK_ETREE_NAME

template <class D>
std::span<const std::u16string_view> alternativeNames() {
  return domainTraits<D>::names;
}

// The name of a node's alternative.
template <class D>
  requires requires { typename D::Kind; }
std::u16string_view alternativeName(const D* node) {
  return domainTraits<D>::names[static_cast<std::size_t>(node->kind)];
}

// The name of an enumeration value.
template <class E>
  requires std::is_enum_v<E>
std::u16string_view enumName(E value) {
  return domainTraits<E>::names[static_cast<std::size_t>(value) - 1];
}

// How many fields an alternative or record has.
template <class A>
inline constexpr std::size_t fieldCount = 0;
#define ZRK_ETREE_COUNT_FIELD(name, type) +1
#define ZRK_ETREE_COUNT_ALT(D, alt, fields) \
  template <>                               \
  inline constexpr std::size_t fieldCount<D::alt> = 0 fields;
#define ZRK_ETREE_COUNT_REC(D, alt, fields) \
  template <>                               \
  inline constexpr std::size_t fieldCount<D> = 0 fields;
#define ZRK_ETREE_COUNT_UNION(domain, table) table(ZRK_ETREE_COUNT_ALT, ZRK_ETREE_COUNT_FIELD, domain)
#define ZRK_ETREE_COUNT_RECORD(domain, table) table(ZRK_ETREE_COUNT_REC, ZRK_ETREE_COUNT_FIELD, domain)
ZRK_ETREE_UNIONS(ZRK_ETREE_COUNT_UNION)
ZRK_ETREE_RECORDS(ZRK_ETREE_COUNT_RECORD)
#undef ZRK_ETREE_COUNT_RECORD
#undef ZRK_ETREE_COUNT_UNION
#undef ZRK_ETREE_COUNT_REC
#undef ZRK_ETREE_COUNT_ALT
#undef ZRK_ETREE_COUNT_FIELD

// --- Dispatch ----------------------------------------------------------------

// Calls f with the node as its alternative (a pointer to the alternative's
// struct) and returns what f returns; f must accept every alternative.
#define ZRK_ETREE_VISIT_CASE(D, alt, fields) \
  case D::Kind::alt:                         \
    return std::forward<F>(f)(static_cast<const D::alt*>(node));
#define ZRK_ETREE_VISIT(domain, table)                                   \
  template <class F>                                                     \
  decltype(auto) visit(const domain* node, F&& f) {                      \
    switch (node->kind) { table(ZRK_ETREE_VISIT_CASE, ZRK_ETREE_NO_FIELD, domain) } \
    __builtin_unreachable();                                             \
  }
ZRK_ETREE_UNIONS(ZRK_ETREE_VISIT)
#undef ZRK_ETREE_VISIT
#undef ZRK_ETREE_VISIT_CASE

// --- Makers --------------------------------------------------------------------

template <class A>
concept alternative = requires { typename A::domain_type; };

// The one constant of an alternative without fields.
template <class A>
  requires alternative<A>
inline constexpr A constantOf{{A::tag}};

// What a node keeps of a field value: texts, cursors and bytes are copied
// into the tree's arena (the trees they come from are freed earlier);
// everything else is kept as it is.
inline std::u16string_view keep(eTreeContext& ctx, std::u16string_view text) { return ctx.keepText(text); }
inline syntax::cursor keep(eTreeContext& ctx, const syntax::cursor& c) { return ctx.keepCursor(c); }
inline binaryValue keep(eTreeContext& ctx, binaryValue bytes) { return ctx.keepBytes(bytes); }
template <class T>
  requires(!std::is_convertible_v<T, std::u16string_view> && !std::is_convertible_v<T, binaryValue> &&
           !std::is_same_v<std::remove_cvref_t<T>, syntax::cursor>)
T&& keep(eTreeContext&, T&& value) {
  return std::forward<T>(value);
}

// A node of alternative or record A with all its fields in order, in the
// tree's arena; an alternative without fields gives its shared constant.
template <class A, class... Fields>
const A* make(eTreeContext& ctx, Fields&&... fields) {
  static_assert(sizeof...(Fields) == fieldCount<A>, "a node is made with all its fields");
  if constexpr (alternative<A>) {
    if constexpr (fieldCount<A> == 0)
      return &constantOf<A>;
    else
      return ctx.arena().make<A>(typename A::domain_type{A::tag}, keep(ctx, std::forward<Fields>(fields))...);
  } else {
    return ctx.arena().make<A>(keep(ctx, std::forward<Fields>(fields))...);
  }
}

// The shared constants that stand for "no term" and "no type".
inline const eTerm* noTerm() { return &constantOf<eTerm::noTerm>; }
inline const eTypeExpression* noTypeExpression() { return &constantOf<eTypeExpression::noTypeExpression>; }

// A list of nodes in the tree's arena, in the given order.
template <class T>
List<T> makeList(eTreeContext& ctx, std::initializer_list<T> elements) {
  return zrk::makeList(ctx.arena(), elements);
}

#undef ZRK_ETREE_NO_FIELD

}  // namespace eTree

// The domain names are used throughout the compiler without the eTree
// qualification; their alternatives stay nested in them.
#define ZRK_ETREE_USING(domain, table) using eTree::domain;
ZRK_ETREE_UNIONS(ZRK_ETREE_USING)
ZRK_ETREE_RECORDS(ZRK_ETREE_USING)
ZRK_ETREE_ENUMS(ZRK_ETREE_USING)
#undef ZRK_ETREE_USING

}  // namespace zrk::compiler
