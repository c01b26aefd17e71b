// The checks translation calls while it translates: which attributes of a
// list have a legal form, and whether a monitor entry guard has one. An
// attribute is an identifier, or an identifier applied to arguments; an
// argument is an identifier (maybe qualified by one scope), an integral or
// string literal, or an application of such an identifier or of "-", "+",
// "*" to arguments, nested to any depth.
#include <array>

#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "compiler/y2eTranslator/yTreeCheckerReport.h"
#include "platform/charClass.h"

namespace zrk::compiler::yTreeChecker {

using namespace yTree;

namespace {

constexpr std::array<std::u16string_view, 3> operatorTable = {u"-", u"+", u"*"};

// Not empty, "_" or a letter first, then "_", letters and digits.
bool hasIdentifierForm(std::u16string_view text) {
  if (text.empty() || !(text.front() == u'_' || platform::isAlpha(text.front()))) return false;
  for (char16_t ch : text.substr(1))
    if (!(ch == u'_' || platform::isAlpha(ch) || platform::isDigit(ch))) return false;
  return true;
}

bool isZarnikName(const yTerm* term) {
  auto named = term->as<yTerm::namedTerm>();
  return named && hasIdentifierForm(named->name->identity.text());
}

// One level of scope qualification; the scope expression is not examined.
bool isZarnikName_maybeScopeQualified(const yTerm* term) {
  if (auto qualified = term->as<yTerm::scopeQualifiedTerm>()) return isZarnikName(qualified->term);
  return isZarnikName(term);
}

bool isOperator(const yTerm* term) {
  auto named = term->as<yTerm::namedTerm>();
  if (!named) return false;
  for (std::u16string_view op : operatorTable)
    if (named->name->identity.text() == op) return true;
  return false;
}

bool checkAttributeArgument(Compilation& c, const yTerm* term);

// Fails at the first illegal argument, which has reported; the rest are
// not examined.
bool checkAttributeArgument_all(Compilation& c, List<const yTerm*> arguments) {
  for (const yTerm* argument : arguments)
    if (!checkAttributeArgument(c, argument)) return false;
  return true;
}

bool checkAttributeArgument(Compilation& c, const yTerm* term) {
  if (isZarnikName_maybeScopeQualified(term)) return true;
  if (auto literal = term->as<yTerm::literal>()) {
    auto kind = literal->value->kind;
    if (kind == yLiteral::Kind::integral || kind == yLiteral::Kind::string) return true;
  }
  if (auto application = term->as<yTerm::termApplication>()) {
    if (isZarnikName_maybeScopeQualified(application->functor) || isOperator(application->functor))
      return checkAttributeArgument_all(c, application->arguments);
  }
  reportError(c, yTools::_getCursor_yTerm(term), MessageKind::syntaxError);
  return false;
}

bool checkAttribute(Compilation& c, const yTerm* term) {
  if (isZarnikName(term)) return true;
  auto application = term->as<yTerm::termApplication>();
  if (application && isZarnikName(application->functor)) return checkAttributeArgument_all(c, application->arguments);
  reportError(c, yTools::_getCursor_yTerm(term), MessageKind::syntaxError);
  return false;
}

}  // namespace

std::vector<const yTerm*> checkAttributeAll(Compilation& c, List<const yTerm*> attributes) {
  std::vector<const yTerm*> legal;
  for (const yTerm* attribute : attributes)
    if (checkAttribute(c, attribute)) legal.push_back(attribute);
  return legal;
}

bool validateGuardTerm(Compilation& c, const yTerm* term) {
  if (term->kind == yTerm::Kind::namedTerm) return true;
  if (auto anonymous = term->as<yTerm::anonymousPredicateTerm>()) {
    bool noParameters = !anonymous->arguments || anonymous->arguments->empty();
    if (noParameters && anonymous->value->kind == yTerm::Kind::noTerm) return true;
  }
  reportError(c, yTools::_getCursor_yTerm(term), MessageKind::illegalGuardDefinition);
  return false;
}

}  // namespace zrk::compiler::yTreeChecker
