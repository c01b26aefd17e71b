#include "compiler/eTree/messageTexts.h"

#include <string>

#include "compiler/eTree/eTreeDump.h"

namespace zrk::compiler::eTools {

std::u16string term2Message(const eTerm* term) {
  if (auto* named = term->as<eTerm::namedTerm>(); named && named->scope->as<eScopeExprOpt::noScope>())
    return std::u16string(named->selector->string);
  if (auto* application = term->as<eTerm::termApplication>()) {
    std::u16string text = term2Message(application->function) + u"(";
    bool first = true;
    for (const eTerm* argument : application->arguments) {
      if (!first) text += u", ";
      first = false;
      text += term2Message(argument);
    }
    return text + u")";
  }
  if (auto* constant = term->as<eTerm::constant>()) {
    if (auto* string = constant->literal->as<eLiteral::string>()) return u"\"" + std::u16string(string->value) + u"\"";
    if (auto* integral = constant->literal->as<eLiteral::integral>()) {
      std::string digits = integral->value.isSigned ? std::to_string(static_cast<int64_t>(integral->value.value))
                                                    : std::to_string(integral->value.value);
      return std::u16string(digits.begin(), digits.end());
    }
  }
  return eTree::text(term);
}
std::u16string member2Message(const eMemberDeclaration* member) { return eTree::text(member); }
std::u16string flowPattern2Message(const eFlowPattern* pattern) { return eTree::text(pattern); }
std::u16string typeExpression2Message(const eTypeExpression* type) { return eTree::text(type); }
std::u16string location2Message(const eLocation* location) {
  if (auto* variable = location->as<eLocation::variableName>()) return std::u16string(variable->string);
  return eTree::text(location);
}

}  // namespace zrk::compiler::eTools
