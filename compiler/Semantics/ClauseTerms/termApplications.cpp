// STAND-IN for the term-application visit until it is built: the
// ordinary application (no type-expression operators, no power rule) and,
// of the reserved terms, only the list comprehension, which names nothing
// a look-up could find. The functor is visited knowing the number of
// arguments and that it is called; the arguments as expressions.
// Applications nested in their last argument (list cells) are walked in a
// loop.
#include <vector>

#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"
#include "compiler/Semantics/ClauseTerms/visitState.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::semantics {

namespace {

// One application of the chain with its visited functor and the visited
// arguments before the last.
struct visitedApplication {
  eApplicationInfo* info;
  const eTerm* function;
  std::vector<const eTerm*> arguments;
};

// [Template || Goal], which the parser writes findall$2(Template, Goal).
bool isListComprehension(const eTerm* function, List<const eTerm*> arguments) {
  auto* named = function->as<eTerm::namedTerm>();
  return named && named->scope->kind == eScopeExprOpt::Kind::noScope &&
         named->selector->symbol == intern(u"findall$2") && arguments.size() == 2;
}

// The findall of the template over the goal in a cut scope; null for an
// application that is no list comprehension.
const eTerm* tryListComprehension(eTreeContext& ctx, eApplicationInfo* info, const eTerm* function,
                                  List<const eTerm*> arguments) {
  if (!isListComprehension(function, arguments)) return nullptr;
  const eTerm* goal = arguments.tail().front();
  return eTree::make<eTerm::findallOperation>(
      ctx, eTermInfo::_new(ctx, info->getCursor()), arguments.front(),
      eTree::make<eTerm::cutScope>(ctx, eFormulaInfo::_new(ctx, eTools::getCursor_eTerm(goal)), goal));
}

}  // namespace

const eTerm* clauseTermVisitor::visit_termApplication(eApplicationInfo* info, const eTerm* function,
                                                      List<const eTerm*> arguments, state& st) {
  if (const eTerm* comprehension = tryListComprehension(context(), info, function, arguments))
    return genericDispatch(comprehension, st);
  std::vector<visitedApplication> chain;
  // After the first application every one visited is the last argument
  // of the one before: an expression.
  std::optional<flagsFor> nested;
  const eTerm* last = nullptr;
  for (;;) {
    visitedApplication visited{info, nullptr, {}};
    {
      const visitorContext previous = linker_.context;
      linker_.context = visitorContext::vctx_termAppAsCall;
      linker_.currentArity = static_cast<int32_t>(arguments.size());
      const bool complex =
          function->kind == eTerm::Kind::termApplication || function->kind == eTerm::Kind::ifThenElseTerm;
      visited.function = complex ? _visit_expression(function, true, st) : genericDispatch(function, st);
      linker_.currentArity = -1;
      linker_.context = previous;
    }
    const eTerm* lastArgument = nullptr;
    for (List<const eTerm*> rest = arguments; !rest.empty(); rest = rest.tail()) {
      if (rest.tail().empty()) {
        lastArgument = rest.front();
        break;
      }
      visited.arguments.push_back(_visit_expression(rest.front(), true, st));
    }
    chain.push_back(std::move(visited));
    auto* inner = lastArgument ? lastArgument->as<eTerm::termApplication>() : nullptr;
    if (!inner || isListComprehension(inner->function, inner->arguments)) {
      last = lastArgument ? _visit_expression(lastArgument, true, st) : nullptr;
      break;
    }
    if (!nested) nested.emplace(linker_, true, true);
    info = inner->info;
    function = inner->function;
    arguments = inner->arguments;
  }
  const eTerm* built = nullptr;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    std::vector<const eTerm*>& visited = it->arguments;
    if (built || last) visited.push_back(built ? built : last);
    built = eTree::make<eTerm::termApplication>(context(), it->info, it->function,
                                                rewrittenList(context(), visited, List<const eTerm*>{}));
  }
  return built;
}

}  // namespace zrk::compiler::semantics
