// The built-in class's domains: the 23 base domains from one table in
// declaration order, then the list domain, the empty type library,
// boolean, compareResult and the inline domain of size 1, each compound
// domain after its functors; and the compile-time fact-database domain the
// fact operations use.
#include <limits>
#include <string>

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/Attribute/nameReferenceAttributes.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeInfo/numericTypeInfo.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/typeConstruction.h"

namespace zrk::compiler {


namespace {

using eTree::make;
using T = eTypeExpression;
using U = basicTypes::unifyOperationKind;
using K = eTree::typeKind;
using ctInt = basicTypes::compileTimeInt_ex;
using slot = embeddedScopesBuilder::slot;

// A bound of a numeric row: absent (open), an integral or a real value.
struct bound {
  enum class is : uint8_t { open, integral, real } kind = is::open;
  ctInt integral{};
  double real = 0;
};
constexpr bound open{};
constexpr bound integralBound(uint64_t value, bool isSigned = false) {
  return {bound::is::integral, {value, isSigned}, 0};
}
constexpr bound realBound(double value) { return {bound::is::real, {}, value}; }

// The properties of a row: a number (bit count, or digits of a real),
// address-sized with a descriptor kind, or the fixed 2-byte character.
struct numeric {
  bound low;
  bound high;
  uint32_t size;
};
constexpr numeric N1{open, open, 32};
constexpr numeric N2{integralBound(0), open, 32};
constexpr numeric N3{realBound(-1.7976931348623157e308), realBound(1.7976931348623157e308), 16};
constexpr numeric N4{realBound(-3.4e38), realBound(3.4e38), 7};
constexpr numeric N5{integralBound(0), integralBound(255), 8};
constexpr numeric N6{integralBound(0), integralBound(2147483647), 32};
constexpr numeric N7{integralBound(uint64_t(1) << 63, true), integralBound(9223372036854775807u), 64};
constexpr numeric N8{integralBound(0), integralBound(std::numeric_limits<uint64_t>::max()), 64};
constexpr numeric N9{integralBound(0), integralBound(9223372036854775807u), 64};

enum class properties : uint8_t { number, addressSized, character, nativeSigned, nativeUnsigned };

struct row {
  std::u16string_view key;
  std::u16string_view text;
  bool compileTimeOnly;
  U unification;
  properties shape;
  numeric number;  // for numbers
  K kind;          // for address-sized rows
  slot which;
};

// The base domains in declaration order; "string" comes before "symbol",
// whose attributes name it.
const row baseDomains[] = {
    {u"integer", u"integer", false, U::unifyAs_Signed, properties::number, N1, {}, slot::integer},
    {u"unsigned", u"unsigned", false, U::unifyAs_Unsigned, properties::number, N2, {}, slot::unsigned32},
    {u"real", u"real", false, U::unifyAs_Real, properties::number, N3, {}, slot::real},
    {u"real32", u"real32", false, U::unifyAs_Real, properties::number, N4, {}, slot::real32},
    {u"$byte", u"$byte", false, U::unifyAs_Unsigned, properties::number, N5, {}, slot::byte},
    {u"string", u"string", false, U::unifyAs_String, properties::addressSized, {}, K::stringType, slot::string},
    {u"symbol", u"symbol", false, U::unifyAs_Unsigned, properties::addressSized, {}, K::symbolType, slot::symbol},
    {u"$symbolStringLiteral", u"string", true, U::unifyAs_String, properties::addressSized, {}, K::stringType,
     slot::symbolString},
    {u"string8", u"string8", false, U::unifyAs_String8, properties::addressSized, {}, K::string8Type,
     slot::string8},
    {u"char", u"char", false, U::unifyAs_Unsigned, properties::character, {}, K::characterType, slot::character},
    {u"binary", u"binary", false, U::unifyAs_Binary, properties::addressSized, {}, K::binaryType, slot::binary},
    {u"binarynonatomic", u"binaryNonAtomic", false, U::unifyAs_Binary, properties::addressSized, {}, K::binaryType,
     slot::binaryNonAtomic},
    {u"pointer", u"pointer", false, U::unifyAs_Unsigned, properties::addressSized, {}, K::pointerType,
     slot::pointer},
    {u"handle", u"handle", false, U::unifyAs_Unsigned, properties::addressSized, {}, K::handleType, slot::handle},
    {u"factdb", u"factdb", false, U::unifyAs_Unsigned, properties::addressSized, {}, K::factDbType, slot::factDb},
    {u"...", u"...", false, U::unifyAs_Unsigned, properties::addressSized, {}, K::pointerType, slot::ellipsis},
    {u"$integerUnsignedLiteral", u"integer", true, U::unifyAs_Unsigned, properties::number, N6, {},
     slot::integerUnsignedLiteral},
    {u"integer64", u"integer64", false, U::unifyAs_Signed, properties::number, N7, {}, slot::integer64},
    {u"unsigned64", u"unsigned64", false, U::unifyAs_Unsigned, properties::number, N8, {}, slot::unsigned64},
    {u"$integerUnsigned64Literal", u"integer64", true, U::unifyAs_Unsigned, properties::number, N9, {},
     slot::integerUnsigned64Literal},
    {u"any", u"any", false, U::unifyAs_Unsigned, properties::addressSized, {}, K::anyType, slot::any},
    {u"integernative", u"integerNative", false, U::unifyAs_Signed, properties::nativeSigned, {}, K::signedIntegralType,
     slot::integerNative},
    {u"unsignednative", u"unsignedNative", false, U::unifyAs_Unsigned, properties::nativeUnsigned, {},
     K::unsignedIntegralType, slot::unsignedNative},
};

const eTerm* boundTerm(eTreeContext& ctx, const syntax::cursor& c, bound value) {
  switch (value.kind) {
    case bound::is::integral:
      return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, c), make<eLiteral::integral>(ctx, value.integral));
    case bound::is::real:
      return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, c), make<eLiteral::float_>(ctx, value.real));
    case bound::is::open:
      break;
  }
  return eTree::noTerm();
}

// The numeric properties a row gives its domain: an open integral bound is
// the limit of the bit size read signed or unsigned.
eDomainInfo::numericProperties numericPropertiesOf(const numeric& n, U unification) {
  if (unification == U::unifyAs_Real)
    return eDomainInfo::floatProperties{n.low.real, n.high.real, n.size, n.size > 7 ? 8u : 4u};
  bool isSigned = unification == U::unifyAs_Signed;
  uint64_t span = n.size == 64 ? 0 : uint64_t(1) << n.size;
  ctInt low = n.low.kind == bound::is::integral ? n.low.integral
              : isSigned                        ? ctInt{uint64_t(0) - span / 2, true}
                                                : ctInt{0, false};
  ctInt high = n.high.kind == bound::is::integral ? n.high.integral
               : isSigned                         ? ctInt{span / 2 - 1, true}
                                                  : ctInt{span - 1, false};
  return eDomainInfo::integralProperties{low, high, n.size};
}


}  // namespace

void embeddedScopesBuilder::addBuiltInTypes(eScope& scope) {
  const Target& target = ctx_.state().target();
  const syntax::cursor& c = theCursor_;
  uint32_t address = target.addressSizeInBytes();
  for (const row& r : baseDomains) {
    numeric number = r.number;
    if (r.shape == properties::nativeSigned) number = target.isNativeIntegerSameAsInteger() ? N1 : N7;
    if (r.shape == properties::nativeUnsigned) number = target.isNativeIntegerSameAsInteger() ? N2 : N8;
    const eTypeExpression* type;
    if (r.shape == properties::addressSized || r.shape == properties::character) {
      bool doubled = r.kind == K::factDbType || r.kind == K::anyType;
      uint32_t memory = r.shape == properties::character ? 2 : doubled ? 2 * address : address;
      uint32_t stack = r.shape == properties::character ? 2 : address;
      const eTypeExpression* related =
          r.key == u"symbol" ? eTools::mk_typeName(ctx_, c, stringDeclaration()) : eTree::noTypeExpression();
      type = make<T::builtInType>(
          ctx_, make<eTypeAttributes>(ctx_, eTree::minOrMax::max, related, r.unification, memory, stack, r.kind));
    } else {
      auto* range = make<eRange>(ctx_, boundTerm(ctx_, c, number.low), boundTerm(ctx_, c, number.high));
      auto* size = boundTerm(ctx_, c, integralBound(number.size));
      if (r.unification == U::unifyAs_Real) {
        auto* info = eFloatTypeInfo::_new(ctx_, c);
        info->sizeInBytes(number.size > 7 ? 8 : 4);
        type = make<T::floatType>(ctx_, info, std::nullopt, range, size);
      } else {
        auto* info = eIntegralTypeInfo::_new(ctx_, c);
        info->isPlatformDependent(r.shape != properties::number);
        type = make<T::integralType>(ctx_, info, std::nullopt, range, size);
      }
    }
    auto* info = eDomainInfo::_new(ctx_, c, 0, intern(r.key), r.text, scope, type);
    info->unifyOperationKind(r.unification);
    info->isCompileTimeType(r.compileTimeOnly);
    if (r.shape != properties::addressSized && r.shape != properties::character) {
      info->setNumericProperties(numericPropertiesOf(number, r.unification));
      info->isSemanticDone(true);
    }
    auto* declaration = make<eMemberDeclaration::domain>(ctx_, info, List<const eTypeVariable*>{});
    file(scope, declaration);
    set(r.which, declaration);
  }
  addListDomain(scope);
  addEmptyTypeLib(scope);
  addEnumeration(scope, u"boolean", u"boolean", {u"false", u"true"}, slot::boolean);
  addEnumeration(scope, u"compareresult", u"compareResult", {u"less", u"equal", u"greater"}, slot::compareResult);
  set(slot::inline1, createInlineDomain(scope, 1));
}

const eMemberDeclaration* embeddedScopesBuilder::addCompoundDomain(
    eScope& scope, int32_t arity, std::u16string_view key, std::u16string_view text,
    std::initializer_list<const eMemberDeclaration*> functors, List<const eTypeVariable*> parameters,
    List<attribute*> attributes) {
  auto* type = make<T::compoundType>(ctx_, eTree::makeList(ctx_, functors), eTree::noTerm());
  auto* info = eDomainInfo::_new_compound(ctx_, theCursor_, arity, intern(key), text, scope, type,
                                          static_cast<uint32_t>(functors.size()), attributes);
  const eMemberDeclaration* declaration = make<eMemberDeclaration::domain>(ctx_, info, parameters);
  file(scope, declaration);
  return declaration;
}

void embeddedScopesBuilder::addEnumeration(eScope& scope, std::u16string_view key, std::u16string_view text,
                                           std::initializer_list<std::u16string_view> functors, slot which) {
  // The functors share one type name value.
  const eTypeExpression* result = mk_BuiltInTypeName(key, text);
  ListBuilder declared(ctx_.arena());
  for (std::u16string_view functor : functors) declared.append(mk_functor(scope, functor, {}, result));
  auto* type = make<T::compoundType>(ctx_, declared.list<const eMemberDeclaration*>(), eTree::noTerm());
  auto* info = eDomainInfo::_new_compound(ctx_, theCursor_, 0, intern(key), text, scope, type,
                                          static_cast<uint32_t>(functors.size()));
  const eMemberDeclaration* declaration = make<eMemberDeclaration::domain>(ctx_, info, List<const eTypeVariable*>{});
  file(scope, declaration);
  set(which, declaration);
}

// The list domain "*" of one element type A, with the functors "[]" and
// "|" and the attributes that name the support predicates of the in
// operator on lists.
void embeddedScopesBuilder::addListDomain(eScope& scope) {
  const eTypeVariable* a = mk_localTypeVariable(u"A");
  const eTypeExpression* element = make<T::typeVariable>(ctx_, a);
  auto* listName = make<eTypeName>(ctx_, eTypeNameInfo::_new(ctx_, theCursor_), make<eScopeExprOpt::noScope>(ctx_),
                                   intern(u"*"), u"*");
  const eTypeExpression* list = make<T::typeApplication>(ctx_, listName, eTree::makeList(ctx_, {element}));
  const eMemberDeclaration* nil = mk_functor(scope, u"[]", {}, list);
  set(slot::nilFunctor, nil);
  const eMemberDeclaration* cons = mk_functor(scope, u"|", eTree::makeList(ctx_, {element, list}), list);
  auto supportName = [&](std::u16string_view key, std::u16string_view text) {
    auto* selector = make<eSelector>(ctx_, eNamedTermInfo::_new(ctx_, theCursor_), intern(key), text);
    return make<eTerm::namedTerm>(ctx_, eTermInfo::_new(ctx_, theCursor_), make<eScopeExprOpt::noScope>(ctx_),
                                  selector);
  };
  auto attributeTerm = [&](std::u16string_view form, std::u16string_view key, std::u16string_view text) {
    return make<eTerm::termApplication>(ctx_, eApplicationInfo::_new(ctx_, theCursor_), supportName(form, form),
                                        eTree::makeList<const eTerm*>(ctx_, {supportName(key, text)}));
  };
  using context = attribute::attributeContext;
  attribute* test = operatorInSupportAttribute::_new_test(ctx_, attributeTerm(u"in_test", u"ismember$", u"isMember$"),
                                                          context::aCtx_memberDeclaration);
  attribute* iterate = operatorInSupportAttribute::_new_iterate(
      ctx_, attributeTerm(u"in_iterate", u"getmember_nd$", u"getMember_nd$"), context::aCtx_memberDeclaration);
  const eMemberDeclaration* domain = addCompoundDomain(scope, 1, u"*", u"*", {cons, nil}, eTree::makeList(ctx_, {a}),
                                                       eTree::makeList(ctx_, {test, iterate}));
  set(slot::list, domain);
  ctx_.setListDeclaration(domain);
}

// The domain "_someType" (key "domEmptyTypeLib") of the one functor
// "functorEmptyTypeLib": its type library stands for no type library.
void embeddedScopesBuilder::addEmptyTypeLib(eScope& scope) {
  auto* nameInfo = eTypeNameInfo::_new(ctx_, theCursor_);
  auto* name = make<eTypeName>(ctx_, nameInfo, make<eScopeExprOpt::noScope>(ctx_), intern(u"domEmptyTypeLib"),
                               u"_someType");
  const eMemberDeclaration* functor = mk_functor(scope, u"functorEmptyTypeLib", {}, make<T::typeName>(ctx_, name));
  const eMemberDeclaration* domain =
      addCompoundDomain(scope, 0, u"domEmptyTypeLib", u"_someType", {functor}, List<const eTypeVariable*>{});
  set(slot::emptyTypeLib, domain);
  nameInfo->setDeclaration(domain);
}

// The compile-time domain "factDB$" of the fact operations: one functor
// "factDB$_functor" from the argument type to the named domain applied to
// it, in the inline convention.
void embeddedScopesBuilder::addInternalFactDBDomain(const eTypeExpression* argument, const eTypeName* name,
                                                    eScope& scope) {
  auto* type = make<T::arrowType>(
      ctx_, eArrowTypeInfo::_new(ctx_, theCursor_, predicateMode::pm_procedure, CallingConvention::cc_inline, 1),
      eTypeExpressionList::_fixed(ctx_, eTree::makeList(ctx_, {argument})), make<eEllipsisType::noEllipsis>(ctx_),
      make<T::typeApplication>(ctx_, name, eTree::makeList(ctx_, {argument})),
      make<eFlowPattern::anyFlowPattern>(ctx_, eAnyflowInfo::_new(ctx_, theCursor_)));
  const eMemberDeclaration* functor = make<eMemberDeclaration::functor>(
      ctx_, eFunctorInfo::_new(ctx_, theCursor_, 1, intern(u"factdb$_functor"), u"factDB$_functor", scope, type));
  file(scope, functor);
  const eMemberDeclaration* domain = addCompoundDomain(scope, 1, u"factdb$", u"factDB$", {functor},
                                                       eTree::makeList(ctx_, {mk_localTypeVariable(u"FactDB")}));
  domain->as<eMemberDeclaration::domain>()->info->isCompileTimeType(true);
}

}  // namespace zrk::compiler
