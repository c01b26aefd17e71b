#include "ide/debugger/scriptEngine/scriptInput.h"

#include <utility>
#include <vector>

#include "foundation/format.h"

#include "runtime/kernel/raisingAsException.h"
#include "runtime/support/text/toString.h"

namespace zrk::ide::scriptEngine {

using namespace ZRK::RunTime;
using builder::ArgumentType;

scriptInput::scriptInput() {
  builder::DescriptorBuilder& types = database_.types();
  const scopeDescriptor* scope = types.scope(u"scriptEngine");
  auto argumentType = [&](argumentKind kind) -> ArgumentType {
    switch (kind) {
      case argumentKind::integer:
        return builder::staticType(types.integerLibrary(4));
      case argumentKind::unsignedInteger:
        return builder::staticType(types.unsignedLibrary(4));
      case argumentKind::string:
        return builder::staticType(types.stringLibrary());
      case argumentKind::boolean:
        return builder::staticType(database_.booleanLibrary());
      case argumentKind::statements:
        break;
    }
    return types.instance(types.listType(), {builder::domainItself()});
  };
  auto functor = [&](size_t index) {
    const statementRow& row = statementTable()[index];
    builder::Functor f{row.name};
    for (unsigned i = 0; i < row.arity; ++i) f.arguments.push_back(argumentType(row.arguments[i]));
    return f;
  };
  const typeDescriptor* domain = [&]<size_t... I>(std::index_sequence<I...>) {
    return types.compoundType(u"scriptStmt", scope, {functor(I)...});
  }(std::make_index_sequence<statementCount>{});
  statements_ = types.library(domain);
  strings_ = types.stringLibrary();
  firstFunctorNumber_ = domain->functorAt(0)->functorNumber();
  database_.declare(u"scriptEngine", u"script_input",
                    {FactDatabaseText::fact(u"script", {builder::staticType(types.listOf(statements_))})});
}

std::optional<Term> scriptInput::consult(std::u16string_view text) {
  database_.retractAll();
  ZRK::Kernel::raisingAsException([&] { database_.consult(text); });
  std::optional<Term> first;
  database_.forEach(0, [&](std::span<const Word> arguments) {
    if (!first) first = static_cast<Term>(arguments[0]);
  });
  return first;
}

statementKind scriptInput::kind(Term statement) const {
  return static_cast<statementKind>(static_cast<uint32_t>(reinterpret_cast<const Word*>(statement)[0]) - firstFunctorNumber_);
}

int32_t scriptInput::integerArgument(Term statement, unsigned index) {
  return static_cast<int32_t>(static_cast<uint32_t>(word(statement, index)));
}

uint32_t scriptInput::unsignedArgument(Term statement, unsigned index) {
  return static_cast<uint32_t>(word(statement, index));
}

std::u16string scriptInput::stringArgument(Term statement, unsigned index) {
  return std::u16string(reinterpret_cast<const char16_t*>(word(statement, index)));
}

bool scriptInput::booleanArgument(Term statement, unsigned index) {
  // The language's boolean: 1 false, 2 true.
  return static_cast<uint32_t>(word(statement, index)) == 2;
}

std::u16string scriptInput::text(Term statement) const {
  // The run time writes a functor without arguments by its name alone;
  // statements are written as scripts write them, with "()". The list of a
  // loop is its last argument, so a pending list needs only its closing
  // "])" once its elements are written: the walk keeps a stack of pending
  // lists, not of frames, and nesting takes no stack.
  struct pendingList {
    Term rest;
    bool first;
  };
  std::vector<pendingList> lists;
  std::u16string out;
  auto write = [&](Term s) {
    const statementRow& row = rowOf(kind(s));
    out += row.name;
    out += u'(';
    for (unsigned i = 0; i < row.arity; ++i) {
      if (i > 0) out += u',';
      switch (row.arguments[i]) {
        case argumentKind::integer:
          out += format(u"%d", integerArgument(s, i));
          break;
        case argumentKind::unsignedInteger:
          out += format(u"%u", unsignedArgument(s, i));
          break;
        case argumentKind::string:
          out += ZRK::Kernel::raisingAsException([&] { return termToString(strings_, word(s, i)); });
          break;
        case argumentKind::boolean:
          out += booleanArgument(s, i) ? u"true" : u"false";
          break;
        case argumentKind::statements:
          out += u'[';
          lists.push_back({listArgument(s, i), true});
          return;
      }
    }
    out += u')';
  };
  write(statement);
  while (!lists.empty()) {
    pendingList& list = lists.back();
    if (isEmpty(list.rest)) {
      out += u"])";
      lists.pop_back();
      continue;
    }
    if (!std::exchange(list.first, false)) out += u',';
    Term next = head(list.rest);
    list.rest = tail(list.rest);
    write(next);
  }
  return out;
}

Term scriptInput::statement(statementKind kind) const {
  return builder::compoundTerm(statements_, static_cast<uint32_t>(kind));
}

}  // namespace zrk::ide::scriptEngine
