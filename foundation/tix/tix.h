// tix: the small interpreter that runs the IDE's event, breakpoint and
// debug scripts. A script is one goal, parsed by `_parse` and run by
// `runGoalTerm` in an `environment2`; clauses given to `consult` define
// predicates the goal may call.
//
// A call of name/arity is answered, in this order, by the control
// constructs (",", ";", "->", "not", "!", "true", "fail"), the host's
// predicate responder, the built-in predicates (builtins.h) and the
// clauses. Evaluation (the arguments of "=", comparisons, `_tryEvalInt`)
// computes arithmetic and asks the host's function responder for every
// other compound, after evaluating its arguments.
//
// The machine is a loop over a goal list and a stack of choice points, not
// a recursion: deep recursion of clauses and long conjunctions take heap
// memory, not stack. One interpreter serves one thread at a time.
#pragma once

#include "foundation/tix/environment2.h"
#include "foundation/tix/term.h"
#include "foundation/tix/unification.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zrk::tix {

class tix;

// An invoker receives the interpreter, the name as called and the list of
// argument terms (a proper list). A predicate's arguments arrive as they
// stand; a function's arrive evaluated.
using invokePredicate = std::function<bool(tix&, const std::u16string& name, const term& args)>;
using invokeFunction = std::function<term(tix&, const std::u16string& name, const term& args)>;
// A responder answers an invoker for a name, or nullopt for a name it does
// not know.
using isPredicateSupportedResponder =
    std::function<std::optional<invokePredicate>(tix&, const std::u16string& name)>;
using isFunctionSupportedResponder = std::function<std::optional<invokeFunction>(tix&, const std::u16string& name)>;
// Where "write" and "nl" send their text.
using outputSink = std::function<void(std::u16string_view)>;

class tix {
 public:
  explicit tix(outputSink output);
  ~tix();
  tix(const tix&) = delete;
  tix& operator=(const tix&) = delete;

  void setPredicateResponder(isPredicateSupportedResponder responder) { predicateResponder_ = std::move(responder); }
  void setFunctionResponder(isFunctionSupportedResponder responder) { functionResponder_ = std::move(responder); }

  // A goal from a text (parser.h: parseGoal); raises syntaxError.
  term _parse(std::u16string_view text) const;

  // Adds the clauses of text after those of their predicates given
  // before; raises syntaxError and then adds none. Calls that have begun
  // go on with the clauses they found.
  void consult(std::u16string_view text);

  // Runs goal with its variables taken from environment by name: true for
  // a solution (the variables keep its values), false when the goal fails
  // or `halt_p` ended it. Raises what the goal raises (runError,
  // an invoker's exceptions); the bindings of the run are then undone.
  bool runGoalTerm(const term& goal, environment2& environment);

  // For invokers.

  // Unifies a and b; bindings are undone on backtracking.
  bool unify(const term& a, const term& b);
  // Whether a and b unify; no binding stays.
  bool unifiable(const term& a, const term& b);
  // Makes the running predicate nondeterministic: when the interpreter
  // backtracks to this point it undoes the bindings made since, then calls
  // redo, which gives the next solution (true; it may set another
  // backtrack point) or none (false).
  void backtrackpoint(std::function<bool()> redo);
  // Cuts every pending alternative of the run and fails: the run's goal
  // ends in failure. Returns false, for `return t.halt_p();`.
  [[nodiscard]] bool halt_p();
  // The value of t: arithmetic computed, bound variables followed,
  // functions called. Raises runError for arithmetic on bad operands.
  term evaluate(const term& t);
  // The integer value of t, an integer or an expression with one, when it
  // fits 32 bits; nullopt otherwise (also when evaluating raises runError).
  std::optional<int32_t> _tryEvalInt(const term& t);
  // Sends text to the interpreter's output.
  void write(std::u16string_view text) { output_(text); }

 private:
  struct goalCell;
  using continuation = std::shared_ptr<goalCell>;
  struct clause {
    term head, body;
    bool linearHead;  // each variable of the head occurs there once
  };
  using clauseList = std::vector<clause>;
  struct choicepoint;

  bool solve(const term& goal);
  bool step(const term& goal, size_t barrier, continuation& next);
  bool callClauses(const term& goal, std::shared_ptr<const clauseList> clauses, size_t from, continuation& next);
  bool backtrack(size_t base, continuation& next);
  void cutTo(size_t height);
  // The trail's threshold for the choices now open.
  void refreshThreshold();
  bool callInvoker(const invokePredicate& invoker, const std::u16string& name, const term& goal,
                   continuation& next);

  outputSink output_;
  isPredicateSupportedResponder predicateResponder_;
  isFunctionSupportedResponder functionResponder_;
  std::map<std::pair<std::u16string, size_t>, std::shared_ptr<const clauseList>> clauses_;
  trail trail_;
  std::vector<choicepoint> choicepoints_;
  continuation callNext_;  // the goals after the predicate being called
  bool halted_ = false;
  int64_t clock_ = 1;      // stamps of the variables the machine makes
  int64_t runClock_ = 1;   // the clock when the innermost run began
  unsigned runs_ = 0;  // runGoalTerm calls under way (invokers may nest them)
};

}  // namespace zrk::tix
