// Warning 303 for the old built-in predicates finally/2, trap/3 and
// findall/3; for the development environment with the text that replaces
// the call.
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"
#include "compiler/y2eTranslator/translatorState.h"
#include "foundation/format.h"
#include "runtime/support/smallTermServices.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;

namespace {

// The warning at the call's name; replacement gives the new form's text,
// asked for only when the development environment's listing is written.
template <class Replacement>
void warning_deprecated(translation& t, const syntax::cursor* call, std::u16string_view name, uint32_t arity,
                        std::u16string_view instead, Replacement replacement) {
  syntax::cursor* at = cursorOfLength(t, call, static_cast<uint32_t>(name.size()));
  Message warning = message(MessageKind::deprecatedBuiltinEntity,
                            {format(u"predicate '%s/%u'", name, arity), std::u16string(instead)});
  if (t.c.state.options().isHxwlisting())
    t.c.messages.warningEx(at->where, warning, call->where, replacement());
  else
    t.c.messages.warning(at->where, warning);
}

}  // namespace

syntax::cursor* cursorOfLength(translation& t, const syntax::cursor* at, uint32_t length) {
  uint32_t line, column;
  ZRK::RunTime::unpackCursor(at->start(), line, column);
  return basicTypes::_createCursor(t.ctx.arena(), at->file(), at->start(),
                                   ZRK::RunTime::packCursor(line, column + length), at->preComments, at->postComments);
}

void warning_deprecatedFinally(translation& t, const syntax::cursor* at, const yTerm* body, const yTerm* finalPart) {
  warning_deprecated(t, at, u"finally", 2, u"'try-finally' construction", [&] {
    return format(u"try\n\t%s\nfinally\n\t%s\nend try", t.c.translator.yTerm2string(body),
                  t.c.translator.yTerm2string(finalPart));
  });
}

void checkDeprecatedBuiltinPredicateCall(translation& t, const syntax::cursor* at, const yTerm* functor,
                                         List<const yTerm*> arguments) {
  auto* named = functor->as<yTerm::namedTerm>();
  if (!named || arguments.size() != 3) return;
  auto it = arguments.begin();
  const yTerm* first = *it++;
  const yTerm* second = *it++;
  const yTerm* third = *it;
  if (named->name->identity == intern(u"trap")) {
    warning_deprecated(t, at, u"trap", 3, u"'try-catch' construction", [&] {
      std::u16string a = t.c.translator.yTerm2string(first);
      std::u16string b = t.c.translator.yTerm2string(second);
      return format(u"try\n\t%s\ncatch %s do\n\t%s\nend try", a, b, t.c.translator.yTerm2string(third));
    });
  } else if (named->name->identity == intern(u"findall")) {
    warning_deprecated(t, at, u"findall", 3, u"list comprehension", [&] {
      std::u16string a = t.c.translator.yTerm2string(first);
      std::u16string b = t.c.translator.yTerm2string(second);
      return format(u"%s = [ %s || %s ]", t.c.translator.yTerm2string(third), a, b);
    });
  }
}

}  // namespace zrk::compiler::y2eTranslator
