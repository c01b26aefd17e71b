// Compiler directives: #include, #requires, #error, #message, #export,
// #externally and #options, outside scopes and among a scope's sections.
// They make no tree nodes: they queue files, record listing facts, report
// messages, extend the options and fill the unit's export and externally
// lists. A directive argument counts only when it is a string literal.
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/Support/compilerOptionsEx.h"
#include "compiler/Support/hxwListing.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator {

using namespace eTree;
namespace {

using D = yTree::yCompilerDirective;

// The literal of a string-literal term; null for any other term.
const yTree::yLiteral::string* stringLiteral(const yTree::yTerm* term) {
  auto* literal = term->as<yTree::yTerm::literal>();
  return literal ? literal->value->as<yTree::yLiteral::string>() : nullptr;
}

syntax::shortCursor at(const yTree::yLiteral::string* literal) { return basicTypes::_getShortCursor(literal->cursor); }

const eTerm* translateTermOutsideClause(y2eRun& r, const yTree::yTerm* term) {
  return translateTerm(r, term);
}

std::vector<std::u16string> yTermList2StringList(List<const yTree::yTerm*> terms) {
  std::vector<std::u16string> texts;
  for (const yTree::yTerm* term : terms)
    if (auto* literal = stringLiteral(term)) texts.emplace_back(literal->value);
  return texts;
}

void translateDirectiveInclude(y2eRun& r, const yTree::yTerm* file) {
  if (auto* literal = stringLiteral(file)) r.onInclude(literal->cursor, literal->value, r.unit);
}

void translateDirectiveRequire(y2eRun& r, const yTree::yTerm* required, List<const yTree::yTerm*> alternatives) {
  auto* literal = stringLiteral(required);
  CompilerOptions& options = r.state.options();
  if (!literal || !options.isListingRequires()) return;
  if (auto* withListing = dynamic_cast<compilerOptionsEx*>(&options))
    withListing->listing().setRequires(r.c.state.mainSourceName(), at(literal), literal->value,
                                       yTermList2StringList(alternatives));
  if (options.isHxwlisting()) return;
  r.c.messages.information(at(literal), message(MessageKind::requireInformation, {std::u16string(literal->value)}));
  for (const yTree::yTerm* alternative : alternatives)
    if (auto* text = stringLiteral(alternative))
      r.c.messages.information(at(text), message(MessageKind::orrequireInformation, {std::u16string(text->value)}));
}

void translateDirectiveMessage(y2eRun& r, const yTree::yTerm* text) {
  auto* literal = stringLiteral(text);
  if (literal && r.state.options().isListingMessage())
    r.c.messages.information(at(literal), message(MessageKind::messageInformation, {std::u16string(literal->value)}));
}

void translateDirectiveError(y2eRun& r, const yTree::yTerm* text) {
  if (auto* literal = stringLiteral(text))
    r.c.messages.errorAndContinue(at(literal), message(MessageKind::directiveError, {std::u16string(literal->value)}));
}

void translateDirectiveOptions(y2eRun& r, const syntax::cursor* unitCursor, const yTree::yTerm* text,
                               bool mainSourceUnits) {
  auto* literal = stringLiteral(text);
  if (mainSourceUnits && literal) {
    r.state.options().expand(at(literal), literal->value);
    return;
  }
  r.c.messages.warning(basicTypes::_getShortCursor(unitCursor),
                       message(MessageKind::unexpectedStatementIsIgnored, {std::u16string(u"directive #options")}));
}

// A scope of #export or #externally, in the namespace in force when it is
// written without one or with the end of it.
const eScopeExpr* translateScopeExpr_inDirectiveOutsideScope(y2eRun& r, const yTree::yScopeExpr* scope) {
  const eScopeExpr* translated = translateScopeExpr(r, scope);
  List<const eNamespaceName*> namespace_ = maybeUpdateScopeExprNamespace(r.state, translated->namespace_);
  if (eTools::isEqual_eNamespace(namespace_, translated->namespace_)) return translated;
  return make<eScopeExpr>(r.ctx, translated->info, namespace_, translated->symbol, translated->string,
                          translated->arguments);
}

void translateDirectiveExport(y2eRun& r, List<const yTree::yScopeExpr*> scopes) {
  for (const yTree::yScopeExpr* scope : scopes)
    r.unit.addExportClassesWithCheck(translateScopeExpr_inDirectiveOutsideScope(r, scope));
}

void translateDirectiveExternally(y2eRun& r, List<const yTree::yDirectiveExternallySubject*> subjects) {
  using S = yTree::yDirectiveExternallySubject;
  for (const S* subject : subjects) {
    if (auto* plain = subject->as<S::externalScope>()) {
      r.unit.addExternallyClassesWithCheck({translateScopeExpr_inDirectiveOutsideScope(r, plain->scope), nullptr});
    } else if (auto* fromComponent = subject->as<S::externalScopeFromComponent>()) {
      const eScopeExpr* scope = translateScopeExpr_inDirectiveOutsideScope(r, fromComponent->scope);
      r.unit.addExternallyClassesWithCheck({scope, translateTermOutsideClause(r, fromComponent->component)});
    }
  }
}

// The directives allowed everywhere.
bool translateCommonDirective(y2eRun& r, const D* directive) {
  if (auto* require = directive->as<D::directiveRequire>())
    translateDirectiveRequire(r, require->file, require->alternatives);
  else if (auto* error = directive->as<D::directiveError>())
    translateDirectiveError(r, error->text);
  else if (auto* text = directive->as<D::directiveMessage>())
    translateDirectiveMessage(r, text->text);
  else
    return false;
  return true;
}

}  // namespace

void translateDirectiveOutsideScope(y2eRun& r, const syntax::cursor* at, const D* directive, bool mainSourceUnits) {
  if (translateCommonDirective(r, directive)) return;
  if (auto* include = directive->as<D::directiveInclude>())
    translateDirectiveInclude(r, include->file);
  else if (auto* exported = directive->as<D::directiveExport>())
    translateDirectiveExport(r, exported->scopes);
  else if (auto* externally = directive->as<D::directiveExternally>())
    translateDirectiveExternally(r, externally->subjects);
  else if (auto* options = directive->as<D::directiveOptions>())
    translateDirectiveOptions(r, at, options->options, mainSourceUnits);
}

void translateDirectiveInScope(y2eRun& r, const syntax::cursor* at, const D* directive) {
  if (!translateCommonDirective(r, directive))
    r.c.messages.errorAndContinue(basicTypes::_getShortCursor(at), message(MessageKind::syntaxError));
}

List<const eNamespaceName*> maybeUpdateScopeExprNamespace(const y2eTranslatorState& state,
                                                          List<const eNamespaceName*> given) {
  List<const eNamespaceName*> current = state.currentNamespace;
  if (eTools::isRootNamespace(current)) return given;
  if (given.empty() || isPostfixNS(given, current)) return current;
  return given;
}

bool isPostfixNS(List<const eNamespaceName*> given, List<const eNamespaceName*> current) {
  for (;;) {
    if (given.empty() || current.empty()) return given.empty() && current.empty();
    if (eTools::isEqual_eNamespace(given, current)) return true;
    if (given.front()->symbol == current.front()->symbol)
      given = given.tail();
    current = current.tail();
  }
}

}  // namespace zrk::compiler::y2eTranslator
