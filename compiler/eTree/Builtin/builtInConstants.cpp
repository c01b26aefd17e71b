// The built-in constants: the two internal native-width integers, the
// platform's and the compiler's constants, the moment of the build, and
// null, nullHandle and invalidHandle as the native zero or minus one seen
// as a pointer or handle.
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/ClauseInfo/eConversionInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "foundation/format.h"

namespace zrk::compiler {

namespace {

using eTree::make;
using ctInt = basicTypes::compileTimeInt_ex;

}  // namespace

void embeddedScopesBuilder::addBuiltInConstants(eScope& scope) {
  addConstant(u"$zero", u"$zero", mk_BuiltInTypeName(u"unsignednative", u"unsignedNative"),
              eTools::mk_IntegralConstant(ctx_, theCursor_, ctInt{0, false}), scope, true);
  addConstant(u"$negative_one", u"$negative_one", mk_BuiltInTypeName(u"integernative", u"integerNative"),
              eTools::mk_IntegralConstant(ctx_, theCursor_, ctInt{~uint64_t(0), true}), scope, true);
  add_IntegralConstant(u"maxfloatdigits", u"maxFloatDigits", {16, false}, scope);
  const Target& target = ctx_.state().target();
  add_IntegralConstant(u"platform_bits", u"platform_bits", {target.platformBits(), false}, scope);
  add_StringConstant(u"platform_name", u"platform_name", target.platformName(), scope);
  // One reading: a build across midnight still gets the date and time of
  // one instant.
  platform::CalendarTime now = clock_();
  add_StringConstant(u"compilation_date", u"compilation_date",
                     zrk::format(u"%04d-%02d-%02d", now.year, now.month, now.day), scope);
  add_StringConstant(u"compilation_time", u"compilation_time",
                     zrk::format(u"%02d:%02d:%02d", now.hour, now.minute, now.second), scope);
  add_StringConstant(u"compiler_builddate", u"compiler_buildDate", ctx_.state().options().compilerBuildDateAndTime(),
                     scope);
  add_IntegralConstant(u"compiler_version", u"compiler_version", {7500, false}, scope);
  addConstant(u"null", u"null", mk_BuiltInTypeName(u"pointer", u"pointer"), mk_uncheckedConversion(u"$zero", u"pointer"),
              scope, false);
  addConstant(u"nullhandle", u"nullHandle", mk_BuiltInTypeName(u"handle", u"handle"),
              mk_uncheckedConversion(u"$zero", u"handle"), scope, false);
  addConstant(u"invalidhandle", u"invalidHandle", mk_BuiltInTypeName(u"handle", u"handle"),
              mk_uncheckedConversion(u"$negative_one", u"handle"), scope, false);
}

void embeddedScopesBuilder::add_IntegralConstant(std::u16string_view key, std::u16string_view text, ctInt value,
                                                 eScope& scope) {
  addConstant(key, text, mk_BuiltInTypeName(u"$integerUnsignedLiteral", u"$integerUnsignedLiteral"),
              eTools::mk_IntegralConstant(ctx_, theCursor_, value), scope, false);
}

void embeddedScopesBuilder::add_StringConstant(std::u16string_view key, std::u16string_view text,
                                               std::u16string_view value, eScope& scope) {
  addConstant(key, text, mk_BuiltInTypeName(u"string", u"string"),
              eTools::mk_StringConstant(ctx_, theCursor_, ctx_.keepText(value)), scope, false);
}

void embeddedScopesBuilder::addConstant(std::u16string_view key, std::u16string_view text,
                                        const eTypeExpression* type, const eTerm* value, eScope& scope, bool internal) {
  auto* info = eConstantInfo::_new(ctx_, theCursor_, intern(key), text, scope, type, value);
  info->isInternal(internal);
  file(scope, make<eMemberDeclaration::constant>(ctx_, info));
}

const eTerm* embeddedScopesBuilder::mk_NativeIntegralConstantTerm(std::u16string_view name) {
  auto* selector = make<eSelector>(ctx_, eNamedTermInfo::_new(ctx_, theCursor_), intern(name), name);
  return make<eTerm::namedTerm>(ctx_, eTermInfo::_new(ctx_, theCursor_), make<eScopeExprOpt::noScope>(ctx_), selector);
}

const eTerm* embeddedScopesBuilder::mk_uncheckedConversion(std::u16string_view reference, std::u16string_view typeKey) {
  return make<eTerm::conversionOperation>(ctx_, eConversionInfo::_new_UncheckedConvert(ctx_, theCursor_),
                                          mk_BuiltInTypeName(typeKey, typeKey),
                                          mk_NativeIntegralConstantTerm(reference));
}

}  // namespace zrk::compiler
