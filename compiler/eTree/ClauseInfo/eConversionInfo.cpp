#include "compiler/eTree/ClauseInfo/eConversionInfo.h"

namespace zrk::compiler {

eConversionInfo* eConversionInfo::_new_Convert(eTreeContext& ctx, const syntax::cursor& c) {
  return ctx.create<eConversionInfo>(ctx, c, compiler::conversionKind::ck_Checked);
}

eConversionInfo* eConversionInfo::_new_UncheckedConvert(eTreeContext& ctx, const syntax::cursor& c) {
  return ctx.create<eConversionInfo>(ctx, c, compiler::conversionKind::ck_Unchecked);
}

eConversionInfo* eConversionInfo::_new_TryConvert(eTreeContext& ctx, const syntax::cursor& c) {
  return ctx.create<eConversionInfo>(ctx, c, compiler::conversionKind::ck_Try);
}

eConversionInfo* eConversionInfo::copy(eTreeContext& ctx, const eConversionInfo& source, bool withTypes) {
  auto* info = ctx.create<eConversionInfo>(ctx, source.getCursor(), source.conversionKind());
  info->copyData(source, withTypes);
  info->isExplicitConversion(source.isExplicitConversion());
  info->isSuperfluousConversion(source.isSuperfluousConversion());
  info->saveSourceTypeOpt(source.saveSourceTypeOpt());
  info->targetTypeLibraryOpt(source.targetTypeLibraryOpt());
  info->sourceTypeLibraryOpt(source.sourceTypeLibraryOpt());
  return info;
}

eConversionInfo* eConversionInfo::_new_Info(eTreeContext& ctx, const eConversionInfo& source) {
  return copy(ctx, source, true);
}

eConversionInfo* eConversionInfo::_copyWithoutTypeInfo(eTreeContext& ctx, const eConversionInfo& source) {
  return copy(ctx, source, false);
}

}  // namespace zrk::compiler
