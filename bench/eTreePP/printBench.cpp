// Source lines per second of the semantic-tree printer on a generated
// unit of 100000 one-line clauses, beside the syntax-tree printer of the
// same source parsed: the semantic-tree printer should be no slower per
// line. Both write through the layout stream into a counting sink.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "compiler/Support/eTreePP.h"
#include "compiler/Support/messageFormatter.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/parser/yTreePP/yTreePP.h"
#include "compiler/parser/zrkParser.h"

namespace {

using namespace zrk;
using namespace zrk::compiler;
using eTree::make;

constexpr int clauseLines = 100000;

// "p(X, Y) :- q(X, 1), r(Y, [1,2|T])." once per line.
std::u16string source() {
  std::u16string text = u"implement b\nclauses\n";
  for (int i = 0; i < clauseLines; ++i) text += u"    p(X, Y) :- q(X, 1), r(Y, [1,2|T]).\n";
  return text + u"end implement b\n";
}

// The same clauses as the translation will make them.
class unitBuilder {
 public:
  unitBuilder() : ctx_(state_, messages_) {}

  List<const eClause*> clauses() {
    ListBuilder out(ctx_.arena());
    for (int i = 0; i < clauseLines; ++i) out.append(clause());
    return out.list<const eClause*>();
  }

 private:
  template <class T>
  List<T> list(std::initializer_list<T> elements) {
    return eTree::makeList(ctx_, elements);
  }
  const eTerm* name(std::u16string_view text) {
    return make<eTerm::namedTerm>(ctx_, eTermInfo::_new(ctx_, at_), make<eScopeExprOpt::noScope>(ctx_),
                                  make<eSelector>(ctx_, eNamedTermInfo::_new(ctx_, at_), intern(text), text));
  }
  const eTerm* call(std::u16string_view function, std::initializer_list<const eTerm*> arguments) {
    return make<eTerm::termApplication>(ctx_, eApplicationInfo::_new(ctx_, at_), name(function), list(arguments));
  }
  const eTerm* var(std::u16string_view text) {
    return make<eTerm::location>(ctx_, eTermInfo::_new(ctx_, at_),
                                 make<eLocation::variableName>(ctx_, eVariableInfo::_new(ctx_, at_), intern(text), text));
  }
  const eTerm* integer(uint64_t value) {
    return make<eTerm::constant>(ctx_, eTermInfo::_new(ctx_, at_),
                                 make<eLiteral::integral>(ctx_, basicTypes::compileTimeInt_ex{value, true}));
  }
  const eClause* clause() {
    const eTerm* list = call(u"|", {integer(1), call(u"|", {integer(2), var(u"T")})});
    const eTerm* body = make<eTerm::andTerm>(ctx_, eFormulaInfo::_new(ctx_, at_), call(u"q", {var(u"X"), integer(1)}),
                                             call(u"r", {var(u"Y"), list}));
    return make<eClause>(ctx_, eClauseInfo::_new(ctx_, at_), make<eClauseName>(ctx_, eBaseInfo::_new(ctx_, at_), intern(u"p"), u"p"),
                         this->list({var(u"X"), var(u"Y")}), eTree::noTerm(), body);
  }

  compilerState state_{CompilerOptions::newDefault(messageFormatter::getMiniHelp)};
  MessageManager messages_{state_};
  eTreeContext ctx_;
  syntax::cursor at_{basicTypes::predefinedShortCursor, {}, {}};
};

// Output units and lines of one print.
struct sinkCount {
  int64_t units = 0;
  int64_t lines = 0;
  void operator()(std::u16string_view text) {
    units += static_cast<int64_t>(text.size());
    for (char16_t c : text) lines += c == u'\n';
  }
};

void SyntaxTreePrinter(benchmark::State& state) {
  auto parser = zrkParserDll::_getZrkParser();
  std::u16string text = source();
  uint32_t lines = 0;
  SyntaxTree tree = parser->_parse(u"bench.zar", u"bench.zar", text.c_str(),
                                   [](uint32_t, yTree::cursor*, std::u16string_view, std::u16string_view) {}, true,
                                   lines);
  sinkCount count;
  for (auto _ : state) yTreePP([&](std::u16string_view t) { count(t); }).pp_ySyntaxTree(tree.root);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * clauseLines);
  state.counters["outputLinesPerRound"] = static_cast<double>(count.lines / static_cast<int64_t>(state.iterations()));
}
BENCHMARK(SyntaxTreePrinter)->Unit(benchmark::kMillisecond);

void SemanticTreePrinter(benchmark::State& state) {
  unitBuilder unit;
  List<const eClause*> clauses = unit.clauses();
  sinkCount count;
  for (auto _ : state) {
    eTreePP printer([&](std::u16string_view t) { count(t); });
    printer.pp_eClauseFamily(clauses);
    printer.flush();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * clauseLines);
  state.counters["outputLinesPerRound"] = static_cast<double>(count.lines / static_cast<int64_t>(state.iterations()));
}
BENCHMARK(SemanticTreePrinter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
