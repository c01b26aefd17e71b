// The component name of an external resolution. The constant's value is
// read, not calculated here: its value term must be the string itself.
#include "compiler/Semantics/Export/exportExternally.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::semanticCalculate {

namespace {

const eLiteral::string* stringLiteralOf(const eTerm* term) {
  auto* constant = term ? term->as<eTerm::constant>() : nullptr;
  return constant ? constant->literal->as<eLiteral::string>() : nullptr;
}

// The string value of the one constant the name is linked to.
const eLiteral::string* namedConstantString(const eTerm* term) {
  auto* named = term->as<eTerm::namedTerm>();
  if (!named) return nullptr;
  List<const eMemberDeclaration*> members = named->selector->info->_getMemberDeclarationList();
  if (members.size() != 1) return nullptr;
  auto* constant = members.front()->as<eMemberDeclaration::constant>();
  if (!constant) return nullptr;
  constant->info->setUsed(eMemberInfo::isUsedState::usedState);
  return stringLiteralOf(constant->info->_getValueTerm());
}

}  // namespace

std::u16string _getFromComponentName(eTreeContext& ctx, const eTerm* term) {
  const eLiteral::string* text = stringLiteralOf(term);
  if (!text) text = namedConstantString(term);
  if (text) return std::u16string(text->value);
  ctx.messages().errorAndContinue(eTools::getCursor_eTerm(term).where,
                                  message(MessageKind::stringLiteralOrConstantExpected));
  return {};
}

}  // namespace zrk::compiler::semanticCalculate
