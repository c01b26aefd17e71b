#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"

#include <limits>
#include <string>

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeInfo/numericTypeInfo.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/runTimeErrors.h"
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

embeddedScopesBuilder& embeddedScopesBuilder::addBuiltInTypes(eTreeContext& ctx, eScope& builtInClass) {
  auto* self = ctx.create<embeddedScopesBuilder>(builtInClass);
  const Target& target = ctx.state().target();
  const syntax::cursor& c = *basicTypes::_createPredefinedCursor();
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
          r.key == u"symbol" ? eTools::mk_typeName(ctx, c, self->stringDeclaration()) : eTree::noTypeExpression();
      type = make<T::builtInType>(
          ctx, make<eTypeAttributes>(ctx, eTree::minOrMax::max, related, r.unification, memory, stack, r.kind));
    } else {
      auto* range = make<eRange>(ctx, boundTerm(ctx, c, number.low), boundTerm(ctx, c, number.high));
      auto* size = boundTerm(ctx, c, integralBound(number.size));
      if (r.unification == U::unifyAs_Real) {
        auto* info = eFloatTypeInfo::_new(ctx, c);
        info->sizeInBytes(number.size > 7 ? 8 : 4);
        type = make<T::floatType>(ctx, info, std::nullopt, range, size);
      } else {
        auto* info = eIntegralTypeInfo::_new(ctx, c);
        info->isPlatformDependent(r.shape != properties::number);
        type = make<T::integralType>(ctx, info, std::nullopt, range, size);
      }
    }
    auto* info = eDomainInfo::_new(ctx, c, 0, intern(r.key), r.text, builtInClass, type);
    info->unifyOperationKind(r.unification);
    info->isCompileTimeType(r.compileTimeOnly);
    if (r.shape != properties::addressSized && r.shape != properties::character) {
      info->setNumericProperties(numericPropertiesOf(number, r.unification));
      info->isSemanticDone(true);
    }
    auto* declaration = make<eMemberDeclaration::domain>(ctx, info, List<const eTypeVariable*>{});
    builtInClass.addMember(declaration);
    self->slots_[static_cast<int>(r.which)] = declaration;
  }
  ctx.embeddedScopes() = self;
  return *self;
}

embeddedScopesBuilder& embeddedScopesBuilder::of(eTreeContext& ctx) {
  if (!ctx.embeddedScopes()) runTimeErrors::raiseSingleFactHasNoValue(u"stringDeclaration", u"embeddedScopesBuilder");
  return *ctx.embeddedScopes();
}

const eMemberDeclaration* embeddedScopesBuilder::_findOrCreate_inlineDomain(eTreeContext& ctx,
                                                                             std::optional<uint32_t> size) {
  uint32_t n = size.value_or(1);
  if (auto found = inlineDomains_.find(n); found != inlineDomains_.end()) return found->second;
  const syntax::cursor& c = *basicTypes::_createPredefinedCursor();
  std::u16string text = u"$inline_";
  for (char digit : std::to_string(n)) text += static_cast<char16_t>(digit);
  std::u16string_view name = ctx.keepText(text);
  Symbol symbol = intern(name);
  auto* variable = make<eTypeVariable::name>(ctx, eTypeVariableInfo::_new(ctx, c), intern(u"A"), u"A", false);
  const eTypeExpression* element = make<T::typeVariable>(ctx, variable);
  auto* typeName = eTypeNameInfo::_new(ctx, c);
  auto* ownName = make<eTypeName>(ctx, typeName, make<eScopeExprOpt::noScope>(ctx), symbol, name);
  auto* self = make<T::typeApplication>(ctx, ownName, eTree::makeList(ctx, {element}));
  auto* functorType = eTools::mk_arrowType(ctx, c, eTree::makeList(ctx, {element}), self, predicateMode::pm_procedure,
                                           CallingConvention::cc_zarnik);
  auto* functor = eFunctorInfo::_new(ctx, c, 1, symbol, name, builtInClass_, functorType);
  functor->browse_isOverloadedOrInternalName(true);
  const eMemberDeclaration* functorDeclaration = make<eMemberDeclaration::functor>(ctx, functor);
  auto* compound = make<T::compoundType>(ctx, eTree::makeList(ctx, {functorDeclaration}), eTree::noTerm());
  auto* info = eDomainInfo::_new_inline(ctx, c, symbol, name, builtInClass_, compound, n);
  info->setUniqueType(compound);
  functor->setDomain(*info);
  const eTypeVariable* parameter = variable;
  auto* declaration = make<eMemberDeclaration::domain>(ctx, info, eTree::makeList(ctx, {parameter}));
  typeName->setDeclaration(declaration);
  builtInClass_.addMember(declaration);
  inlineDomains_.emplace(n, declaration);
  return declaration;
}

}  // namespace zrk::compiler
