#include <vector>

#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/Attribute/argumentAttributes.h"
#include "compiler/eTree/Attribute/formatStringScanner.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/Texts/typeFormat.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/Tools/memberKinds.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeTools/descriptorKinds.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/memberTypeTools.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler {

namespace {

using formatStrings::findingKind;

// The convention puts each ellipsis value after its type library.
bool needsEllipsisTypeLibraries(const eTypeExpression::arrowType& arrow) {
  auto convention = arrow.info->_tryGetCallingConvention();
  return !convention || *convention == CallingConvention::cc_zarnik || *convention == CallingConvention::cc_stdcall;
}

bool isOwnEllipsisPassedOn(const std::vector<const eTerm*>& values) {
  if (values.size() != 1) return false;
  auto* location = values.front()->as<eTerm::location>();
  return location && location->value->as<eLocation::ellipsis>();
}

}  // namespace

bool formatStringAttribute::isLegalMemberAttribute(const eMemberDeclaration* member) const {
  if (!member->as<eMemberDeclaration::domain>() && !eTools::is_PredicateOrConstructor(member)) return false;
  const eEllipsisType* ellipsis = eTools::tryGetEllipsisType_arrowType(eTools::getMemberNormalizedType(member));
  return ellipsis && ellipsis->as<eEllipsisType::ellipsis>();
}

void formatStringAttribute::onGenerateUse_Arguments(const eTypeExpression* memberType, List<const eTerm*> arguments) {
  if (errorFlag()) return;
  std::vector<const eTerm*> terms(arguments.begin(), arguments.end());
  uint32_t position = eTools::getActualArgumentNumber(argumentNumber(), memberType);
  if (position == 0 || position > terms.size()) return;
  auto* format = terms[position - 1]->as<eTerm::constant>();
  auto* text = format ? format->literal->as<eLiteral::string>() : nullptr;
  if (!text) return;
  auto* arrow = memberType->as<eTypeExpression::arrowType>();
  std::vector<const eTerm*> values;
  if (arrow && arrow->ellipsis->as<eEllipsisType::ellipsis>()) {
    std::size_t declared = arrow->arguments->_getArity();
    if (declared < terms.size()) values.assign(terms.begin() + static_cast<std::ptrdiff_t>(declared), terms.end());
  }
  if (isOwnEllipsisPassedOn(values)) return;
  bool paired = arrow && needsEllipsisTypeLibraries(*arrow);
  std::vector<const eTerm*> checked;
  for (std::size_t i = paired ? 1 : 0; i < values.size(); i += paired ? 2 : 1) checked.push_back(values[i]);
  bool unpaired = paired && values.size() % 2 != 0;

  eTreeContext& ctx = context();
  uint32_t addressSize = ctx.state().target().addressSizeInBytes();
  std::vector<formatStrings::formatDescription> descriptions;
  for (const eTerm* value : checked)
    descriptions.push_back(formatStrings::_getValidFormatDescr(
        eTypeTools::_tryGetTypeDescriptorKind(ctx, eTools::getType(ctx, value)), addressSize));
  auto& messages = ctx.messages();
  for (const formatStrings::finding& found : formatStrings::checkAll(text->value, descriptions, unpaired)) {
    switch (found.kind) {
      case findingKind::mismatchNumberOfArguments:
        messages.warning(format->info->getCursor().where,
                         message(MessageKind::invalidFormatString_mismatchNumberOfArguments, {}));
        break;
      case findingKind::mismatchFormatType:
        messages.warning(eTools::getCursor_eTerm(checked[found.valueIndex]).where,
                         message(MessageKind::invalidFormatString_mismatchFormatType, {}));
        break;
      case findingKind::possibleLostOfData: {
        const eTerm* value = checked[found.valueIndex];
        messages.warning(eTools::getCursor_eTerm(value).where,
                         message(MessageKind::suspiciousFormat_possibleLostOfData,
                                 {found.widthAndLetter, eTypeTools::_format(eTools::getType(ctx, value))}));
        break;
      }
    }
  }
}

}  // namespace zrk::compiler
