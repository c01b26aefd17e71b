// Term lists, selectors and terms translated in a given context.
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/parser/yTools.h"
#include "compiler/parser/yTreeDump.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"
#include "compiler/y2eTranslator/translatorState.h"
#include "foundation/ustring.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;

List<const eTerm*> translateTermList(translation& t, List<const yTerm*> terms) {
  ListBuilder translated(t.ctx.arena());
  for (auto it = terms.begin(); it != terms.end();) {
    const yTerm* term = *it;
    translated.append(++it == terms.end() ? translateTermList_LastElement(t, term) : translateTerm(t, term));
  }
  return translated.list<const eTerm*>();
}

const eTerm* translateTermList_LastElement(translation& t, const yTerm* term) {
  if (auto* variable = term->as<yTerm::variable>(); variable && t.c.translator.isInsideClause())
    return translateVariable(t, variable->value, true);
  return translateTerm(t, term);
}

const eSelector* translateSelector(translation& t, const yTerm* term) {
  if (auto* named = term->as<yTerm::namedTerm>()) {
    const yName* name = named->name;
    return make<eSelector>(t.ctx, eNamedTermInfo::_new(t.ctx, *name->cursor), name->identity, name->text);
  }
  t.ctx.internalError(basicTypes::_getShortCursor(yTools::_getCursor_yTerm(term)), u"Expecting a selector: %s",
                      {fromUtf8(yTree::dump(term))});
}

const eTerm* translateTerm_inContext(translation& t, const yTerm* term, termContext context) {
  termContextScope inContext(t.c.translator, context);
  return translateTerm(t, term);
}

}  // namespace zrk::compiler::y2eTranslator
