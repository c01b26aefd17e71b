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

List<const eTerm*> translateTermList(y2eRun& r, List<const yTerm*> terms) {
  ListBuilder translated(r.ctx.arena());
  for (auto it = terms.begin(); it != terms.end();) {
    const yTerm* term = *it;
    translated.append(++it == terms.end() ? translateTermList_LastElement(r, term) : translateTerm(r, term));
  }
  return translated.list<const eTerm*>();
}

const eTerm* translateTermList_LastElement(y2eRun& r, const yTerm* term) {
  if (auto* variable = term->as<yTerm::variable>(); variable && r.state.isInsideClause())
    return translateVariable(r, variable->value, true);
  return translateTerm(r, term);
}

const eSelector* translateSelector(y2eRun& r, const yTerm* term) {
  if (auto* named = term->as<yTerm::namedTerm>()) {
    const yName* name = named->name;
    return make<eSelector>(r.ctx, eNamedTermInfo::_new(r.ctx, *name->cursor), name->identity, name->text);
  }
  r.ctx.internalError(basicTypes::_getShortCursor(yTools::_getCursor_yTerm(term)), u"Expecting a selector: %s",
                      {fromUtf8(yTree::dump(term))});
}

const eTerm* translateTerm_inContext(y2eRun& r, const yTerm* term, termContext context) {
  termContextScope inContext(r.state, context);
  return translateTerm(r, term);
}

}  // namespace zrk::compiler::y2eTranslator
