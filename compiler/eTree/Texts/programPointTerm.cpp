#include "compiler/eTree/Texts/programPointTerm.h"

#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/eTreeInfo.h"
#include "platform/charClass.h"

namespace zrk::compiler::eTools {

namespace {

using eTree::make;

// core::name as a named term.
const eTerm* coreName(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view name) {
  return make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at), mk_bxlCoreClassScopeExpression(ctx, at),
                                make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at), intern(platform::toLower(name)), name));
}

const eTypeExpression* coreType(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view name) {
  return make<eTypeExpression::typeName>(ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at),
                                                              mk_bxlCoreClassScopeExpression(ctx, at),
                                                              intern(platform::toLower(name)), name));
}

const eTerm* application(eTreeContext& ctx, const syntax::cursor& at, const eTerm* function,
                         List<const eTerm*> arguments) {
  return make<eTerm::termApplication>(ctx, mk_applicationInfoWithFlowPattern(ctx, at, arguments), function, arguments);
}

basicTypes::compileTimeInt_ex unsigned32(uint32_t value) {
  return {static_cast<uint64_t>(compileTimeIntSupport::_uns32ToCompilerInt(value)), true};
}

}  // namespace

const eScopeExprOpt* mk_bxlCoreClassScopeExpression(eTreeContext& ctx, const syntax::cursor& at) {
  return make<eScopeExprOpt::scope>(ctx, make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at), List<const eNamespaceName*>(),
                                                          intern(u"core"), u"core", List<const eTypeExpression*>()));
}

const eTypeExpression* mk_coreScopeDescriptorTE(eTreeContext& ctx, const syntax::cursor& at) {
  return coreType(ctx, at, u"hScopeDescriptor");
}

const eTypeExpression* mk_bxlCoreProgramPointTE(eTreeContext& ctx, const syntax::cursor& at) {
  return coreType(ctx, at, u"programPoint");
}

eApplicationInfo* mk_applicationInfoWithFlowPattern(eTreeContext& ctx, const syntax::cursor& at,
                                                    List<const eTerm*> arguments) {
  ListBuilder flows(ctx.arena());
  for (std::size_t i = 0, n = arguments.size(); i < n; ++i)
    flows.append(make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at)));
  auto* info = eApplicationInfo::_new(ctx, at);
  info->setFlowPattern(make<eFlowPattern::flowPattern>(ctx, flows.list<const eFlow*>()));
  return info;
}

std::pair<basicTypes::compileTimeInt_ex, basicTypes::compileTimeInt_ex> getSourceLineNoAndPos(const syntax::cursor& at) {
  syntax::packedCursor start = at.start();
  return {unsigned32(start >> 12), unsigned32(start & 0xFFF)};
}

const eTerm* mk_programPointTerm(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view predicateName,
                                 eScope& scope) {
  auto* conversion = eConversionInfo::_new_UncheckedConvert(ctx, at);
  conversion->isExplicitConversion(false);
  auto* zeroInfo = eTermInfo::_new(ctx, at);
  zeroInfo->scopeReferenceOpt(&scope);
  const eTerm* descriptor = make<eTerm::conversionOperation>(
      ctx, conversion, mk_coreScopeDescriptorTE(ctx, at),
      make<eTerm::constant>(ctx, zeroInfo, make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{0, true})));
  auto [line, position] = getSourceLineNoAndPos(at);
  std::u16string_view file = at.file() ? std::u16string_view(at.file()->originalFileName()) : std::u16string_view();
  const eTerm* cursor =
      application(ctx, at, coreName(ctx, at, u"sourceCursor"),
                  eTree::makeList<const eTerm*>(ctx, {mk_StringConstant(ctx, at, file), mk_IntegralConstant(ctx, at, line),
                                                      mk_IntegralConstant(ctx, at, position)}));
  return application(ctx, at, coreName(ctx, at, u"programPoint"),
                     eTree::makeList<const eTerm*>(ctx, {descriptor, mk_StringConstant(ctx, at, predicateName), cursor}));
}

}  // namespace zrk::compiler::eTools
