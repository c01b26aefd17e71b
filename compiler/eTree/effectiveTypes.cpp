#include "compiler/eTree/effectiveTypes.h"

#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/typeConstruction.h"

namespace zrk::compiler::eTools {

using T = eTypeExpression;

const eTypeExpression* getEffectiveType(eTreeContext& ctx, const eTypeExpression* type) {
  if (auto* named = type->as<T::formallyNamedType>()) return getEffectiveType(ctx, named->type);
  if (auto* box = type->as<T::boxType>()) return mk_boxType(ctx, getEffectiveType(ctx, box->type));
  if (auto* meta = type->as<T::typeMetaVariable>())
    if (auto* bound = meta->info->_tryGetType()) return getEffectiveType(ctx, bound);
  return type;
}

const eTypeExpression* unfoldSynonymType(eTreeContext& ctx, const eTypeExpression* type) {
  switch (type->kind) {
    case T::Kind::formallyNamedType:
      return unfoldSynonymType(ctx, type->as<T::formallyNamedType>()->type);
    case T::Kind::typeName:
      if (auto* unfolded = tryUnfoldSynonymTypeName(ctx, type->as<T::typeName>()->name, {}))
        return unfoldSynonymType(ctx, unfolded);
      return type;
    case T::Kind::typeApplication: {
      auto* application = type->as<T::typeApplication>();
      if (auto* unfolded = tryUnfoldSynonymTypeName(ctx, application->name, application->arguments))
        return unfoldSynonymType(ctx, unfolded);
      return type;
    }
    case T::Kind::boxType:
      return mk_boxType(ctx, unfoldSynonymType(ctx, type->as<T::boxType>()->type));
    case T::Kind::typeMetaVariable:
      if (auto* bound = type->as<T::typeMetaVariable>()->info->_tryGetType()) return unfoldSynonymType(ctx, bound);
      return type;
    default:
      return type;
  }
}

const eTypeExpression* tryUnfoldSynonymTypeName(eTreeContext& ctx, const eTypeName* name,
                                                List<const eTypeExpression*> arguments) {
  return name->info->_tryUnfoldSynonymTypeName(arguments);
}

metaVariable mk_eTypeMetaVariable(eTreeContext& ctx, std::u16string_view name) {
  uint32_t number = ctx.nextMetaVariableNumber();
  auto* info = eTypeMetaVariableInfo::_new(ctx, name, number);
  return {info, eTree::make<T::typeMetaVariable>(ctx, info, name, number)};
}

const eTypeExpression* mk_DefaultConstantType(eTreeContext& ctx) { return mk_eTypeMetaVariable(ctx, u"CT").type; }

bool isDefaultConstantType(const eTypeExpression* type) {
  auto* meta = type->as<T::typeMetaVariable>();
  return meta && meta->name == u"CT";
}

std::optional<List<const eFlow*>> tryGetFlow_list(eTreeContext& ctx, List<const eTypeExpression*> argumentTypes,
                                                  const eFlowPattern* pattern) {
  using P = eFlowPattern;
  switch (pattern->kind) {
    case P::Kind::allIn: {
      const syntax::cursor& at = pattern->as<P::allIn>()->cursor;
      ListBuilder flows(ctx.arena());
      for (size_t i = 0, n = argumentTypes.size(); i < n; ++i)
        flows.append(eTree::make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at)));
      return flows.list<const eFlow*>();
    }
    case P::Kind::anyFlowPattern:
      return std::nullopt;
    case P::Kind::flowPattern:
      return pattern->as<P::flowPattern>()->flows;
    case P::Kind::flowPatternWithEllipsis:
      return pattern->as<P::flowPatternWithEllipsis>()->flows;
  }
  return std::nullopt;
}

List<const eFlow*> getFlow_list(eTreeContext& ctx, List<const eTypeExpression*> argumentTypes,
                                const eFlowPattern* pattern) {
  if (auto flows = tryGetFlow_list(ctx, argumentTypes, pattern)) return *flows;
  ctx.internalErrorAtProgramTree(u"%s: Unexpected flowpattern '%'",
                                 {std::u16string(u"getFlow_list"), flowPattern2Message(pattern)});
}

uint32_t bitSizes_2_ByteSizeInMemory(eTreeContext& ctx, basicTypes::bitSizeType bits) {
  if (bits <= 8) return 1;
  if (bits <= 16) return 2;
  if (bits <= 32) return 4;
  if (bits <= 64) return 8;
  ctx.internalErrorAtProgramTree(u"%s: Unsupported bits_size attribute '%u'",
                                 {std::u16string(u"eTools::bitSizes_2_ByteSizeInMemory"), bits});
}

bool isCallingConventionRequireBoxing(CallingConvention convention) {
  return convention == CallingConvention::cc_zarnik;
}

}  // namespace zrk::compiler::eTools
