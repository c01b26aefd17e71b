// The information of a conversion (conversionOperation): the term
// information plus the conversion's kind, chosen at creation, whether it is
// explicit or superfluous, and the source type and type-library terms that
// generic code needs.
#pragma once

#include "compiler/eTree/ClauseInfo/eTermInfo.h"

namespace zrk::compiler {

class eConversionInfo : public eTermInfo {
 public:
  eConversionInfo(eTreeContext& ctx, const syntax::cursor& c, compiler::conversionKind kind)
      : eTermInfo(ctx, c), conversionKind_(kind) {}

  // The three forms: convert, uncheckedConvert, tryConvert.
  static eConversionInfo* _new_Convert(eTreeContext& ctx, const syntax::cursor& c);
  static eConversionInfo* _new_UncheckedConvert(eTreeContext& ctx, const syntax::cursor& c);
  static eConversionInfo* _new_TryConvert(eTreeContext& ctx, const syntax::cursor& c);
  // The term-information copy (with or without types), then all six facts.
  static eConversionInfo* _new_Info(eTreeContext& ctx, const eConversionInfo& source);
  static eConversionInfo* _copyWithoutTypeInfo(eTreeContext& ctx, const eConversionInfo& source);

  compiler::conversionKind conversionKind() const { return conversionKind_; }
  bool isExplicitConversion() const { return isExplicitConversion_; }
  void isExplicitConversion(bool value) { isExplicitConversion_ = value; }
  bool isSuperfluousConversion() const { return isSuperfluousConversion_; }
  void isSuperfluousConversion(bool value) { isSuperfluousConversion_ = value; }
  // The optional facts: null when absent.
  const eTypeExpression* saveSourceTypeOpt() const { return saveSourceType_; }
  void saveSourceTypeOpt(const eTypeExpression* value) { saveSourceType_ = value; }
  const eTerm* targetTypeLibraryOpt() const { return targetTypeLibrary_; }
  void targetTypeLibraryOpt(const eTerm* value) { targetTypeLibrary_ = value; }
  const eTerm* sourceTypeLibraryOpt() const { return sourceTypeLibrary_; }
  void sourceTypeLibraryOpt(const eTerm* value) { sourceTypeLibrary_ = value; }

 private:
  static eConversionInfo* copy(eTreeContext& ctx, const eConversionInfo& source, bool withTypes);

  compiler::conversionKind conversionKind_;
  bool isExplicitConversion_ = false;
  bool isSuperfluousConversion_ = false;
  const eTypeExpression* saveSourceType_ = nullptr;
  const eTerm* targetTypeLibrary_ = nullptr;
  const eTerm* sourceTypeLibrary_ = nullptr;
};

}  // namespace zrk::compiler
