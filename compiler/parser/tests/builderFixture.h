// A builder over a fresh arena that records every error it reports.
#pragma once

#include <string>
#include <vector>

#include "compiler/parser/yTreeBuilder.h"
#include "compiler/parser/yTreeDump.h"
#include "platform/charClass.h"

namespace zrk::yTree::testing {

struct ReportedError {
  uint32_t code;
  cursor* at;
  std::u16string message;
  std::u16string extra;
};

class BuilderFixture {
 public:
  explicit BuilderFixture(bool commentsOn = false)
      : b(arena,
          [this](uint32_t code, cursor* c, std::u16string_view message, std::u16string_view extra) {
            errors.push_back({code, c, std::u16string(message), std::u16string(extra)});
          },
          commentsOn) {}

  // A cursor on line 1 from column c1 to c2.
  cursor* at(unsigned c1, unsigned c2 = 0, unsigned line = 1) {
    return b.mk_Cursor_noComments(file, syntax::packCursor(line, c1), syntax::packCursor(line, c2 ? c2 : c1 + 1));
  }
  const yName* name(std::u16string_view text, cursor* c = nullptr) {
    // As the lexer does: the symbol is the lower-cased text.
    return b.mk_Name(c ? c : at(1), intern(platform::toLower(text)), text);
  }
  const yTerm* named(std::u16string_view text, cursor* c = nullptr) { return b.mk_NamedTerm(name(text, c)); }
  const yTerm* var(std::u16string_view text, cursor* c = nullptr) { return b.mk_Variable(name(text, c)); }
  const yTypeExpression* type(std::u16string_view text, cursor* c = nullptr) {
    return b.mk_TypeNameExpression(b.mk_SimpleTypeName(name(text, c)));
  }
  const yFormalArgument* arg(const yTypeExpression* t, const yParameterName* p = nullptr) {
    return b.mk_FormalArgument(t, {}, p ? p : b.mk_DummyParameterName());
  }
  template <class T>
  List<T> list(std::initializer_list<T> items) { return makeList(arena, items); }
  const syntax::comment* comment(std::u16string_view text) {
    return b.mk_comment(b.mk_shortCursor(file, 0, 0), text, false);
  }

  Arena arena;
  syntax::inputSourceFiles files;
  const syntax::inputSourceFile* file = files.create(u"t.zar", u"t.zar");
  std::vector<ReportedError> errors;
  yTreeBuilder b;
};

}  // namespace zrk::yTree::testing
