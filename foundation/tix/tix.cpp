#include "foundation/tix/tix.h"

#include "foundation/tix/builtins.h"
#include "foundation/tix/parser.h"
#include "foundation/tix/termWriter.h"
#include "foundation/tix/tixError.h"

#include <algorithm>
#include <string>
#include <utility>

namespace zrk::tix {

// One goal still to prove, or the point where a condition's alternatives
// are cut; cells form the list of goals after it.
struct tix::goalCell {
  enum class kind : uint8_t { call, cutTo };
  kind what;
  term goal;
  size_t barrier;  // call: the height "!" cuts back to; cutTo: the height
  continuation next;

  goalCell(kind k, term g, size_t b, continuation n) : what(k), goal(std::move(g)), barrier(b), next(std::move(n)) {}
  // Long lists of goals (non-tail recursion) are freed in a loop.
  ~goalCell() {
    continuation rest = std::move(next);
    while (rest && rest.use_count() == 1) rest = std::move(rest->next);
  }
};

// Where backtracking resumes: another goal (a disjunction's right side),
// the next clauses of a predicate, or an invoker's redo.
struct tix::choicepoint {
  size_t trailMark;
  int64_t clock;  // variables made later need no unbinding
  continuation next;
  term goal;  // alternative goal, or the call whose clauses are tried
  size_t barrier = 0;
  std::shared_ptr<const clauseList> clauses;
  size_t nextClause = 0;
  std::function<bool()> redo;
};

namespace {

// Whether every named variable of head occurs in it once: unifying such a
// head with a call cannot make a term contain itself.
bool isLinear(const term& head) {
  std::vector<const termBase*> seen;
  std::vector<const termBase*> pending{head.get()};
  while (!pending.empty()) {
    const termBase* current = pending.back();
    pending.pop_back();
    if (current->kind() == termKind::var) {
      if (current->name() == u"_") continue;
      if (std::find(seen.begin(), seen.end(), current) != seen.end()) return false;
      seen.push_back(current);
    }
    for (const term& arg : current->args()) pending.push_back(arg.get());
  }
  return true;
}

std::u16string indicator(const std::u16string& name, size_t arity) {
  std::string digits = std::to_string(arity);
  return name + u"/" + std::u16string(digits.begin(), digits.end());
}
}  // namespace

tix::tix(outputSink output) : output_(std::move(output)) {}
tix::~tix() = default;

term tix::_parse(std::u16string_view text) const { return parseGoal(text); }

void tix::consult(std::u16string_view text) {
  std::vector<term> parsed = parseClauses(text);
  std::map<std::pair<std::u16string, size_t>, clauseList> added;
  for (term& c : parsed) {
    clause entry;
    if (c->kind() == termKind::cmp && c->name() == u":-") {
      entry = {c->args()[0], c->args()[1], isLinear(c->args()[0])};
    } else {
      entry = {c, makeAtom(u"true"), isLinear(c)};
    }
    added[{entry.head->name(), entry.head->args().size()}].push_back(std::move(entry));
  }
  for (auto& [key, list] : added) {
    auto& slot = clauses_[key];
    auto combined = std::make_shared<clauseList>(slot ? *slot : clauseList{});
    combined->insert(combined->end(), list.begin(), list.end());
    slot = std::move(combined);
  }
}

bool tix::runGoalTerm(const term& goal, environment2& environment) {
  term instance = renamed(goal, [&environment](const term& variable) {
    return variable->name() == u"_" ? makeVar() : environment.variable(variable->name());
  });
  size_t base = choicepoints_.size();
  size_t trailMark = trail_.mark();
  continuation saved = callNext_;
  int64_t savedRunClock = runClock_;
  runClock_ = clock_;
  ++runs_;
  bool solved = false;
  try {
    solved = solve(instance);
  } catch (...) {
    --runs_;
    choicepoints_.resize(base);
    trail_.undoTo(trailMark);
    callNext_ = std::move(saved);
    runClock_ = savedRunClock;
    halted_ = false;
    throw;
  }
  --runs_;
  callNext_ = std::move(saved);
  runClock_ = savedRunClock;
  if (!solved) trail_.undoTo(trailMark);
  // An outermost run that succeeded keeps its values for good.
  if (solved && runs_ == 0) trail_.forgetFrom(trailMark);
  return solved;
}

bool tix::solve(const term& goal) {
  size_t base = choicepoints_.size();
  continuation next = std::make_shared<goalCell>(goalCell::kind::call, goal, base, nullptr);
  for (;;) {
    if (!next) {
      cutTo(base);
      return true;
    }
    continuation current = std::move(next);
    next = current->next;
    bool ok = true;
    if (current->what == goalCell::kind::cutTo)
      cutTo(current->barrier);
    else
      ok = step(current->goal, current->barrier, next);
    if (!ok && !halted_) ok = backtrack(base, next);
    if (halted_) {
      halted_ = false;
      cutTo(base);
      return false;
    }
    if (!ok) return false;
  }
}

void tix::cutTo(size_t height) {
  if (choicepoints_.size() > height) choicepoints_.resize(height);
}

bool tix::backtrack(size_t base, continuation& next) {
  while (choicepoints_.size() > base) {
    choicepoint& top = choicepoints_.back();
    trail_.undoTo(top.trailMark);
    if (top.redo) {
      auto redo = std::move(top.redo);
      continuation after = std::move(top.next);
      choicepoints_.pop_back();
      callNext_ = after;
      if (redo()) {
        next = std::move(after);
        return true;
      }
      if (halted_) return false;
    } else if (top.clauses) {
      auto clauses = std::move(top.clauses);
      size_t from = top.nextClause;
      term call = std::move(top.goal);
      continuation after = std::move(top.next);
      choicepoints_.pop_back();
      next = std::move(after);
      if (callClauses(call, std::move(clauses), from, next)) return true;
    } else {
      next = std::make_shared<goalCell>(goalCell::kind::call, std::move(top.goal), top.barrier, std::move(top.next));
      choicepoints_.pop_back();
      return true;
    }
  }
  return false;
}

bool tix::callClauses(const term& goal, std::shared_ptr<const clauseList> clauses, size_t from,
                      continuation& next) {
  const termBase& call = deref(goal);
  size_t barrier = choicepoints_.size();
  for (size_t i = from; i < clauses->size(); ++i) {
    const clause& candidate = (*clauses)[i];
    size_t mark = trail_.mark();
    if (i + 1 < clauses->size())
      choicepoints_.push_back({mark, clock_, next, goal, 0, clauses, i + 1, nullptr});
    // The clause's variables, fresh for this call.
    std::vector<std::pair<const termBase*, term>> fresh;
    auto variableFor = [this, &fresh](const term& variable) {
      if (variable->name() == u"_") return makeVar(u"_", clock_++);
      for (const auto& [original, copy] : fresh)
        if (original == variable.get()) return copy;
      fresh.emplace_back(variable.get(), makeVar(variable->name(), clock_++));
      return fresh.back().second;
    };
    term head = renamed(candidate.head, variableFor);
    bool matches = true;
    refreshThreshold();
    for (size_t a = 0; matches && a < call.args().size(); ++a)
      matches = zrk::tix::unify(head->args()[a], call.args()[a], trail_, !candidate.linearHead);
    if (matches) {
      next = std::make_shared<goalCell>(goalCell::kind::call, renamed(candidate.body, variableFor), barrier,
                                        std::move(next));
      return true;
    }
    // The choice point for the next clause is the one to resume: take it
    // here rather than through backtrack.
    trail_.undoTo(mark);
    if (i + 1 < clauses->size()) choicepoints_.pop_back();
  }
  return false;
}

bool tix::callInvoker(const invokePredicate& invoker, const std::u16string& name, const term& goal,
                      continuation& next) {
  const termBase& call = deref(goal);
  term args = makeList(call.args());
  callNext_ = next;
  return invoker(*this, name, args);
}

bool tix::step(const term& goal, size_t barrier, continuation& next) {
  term g = derefTerm(goal);
  if (g->kind() == termKind::var) throw runError(u"A goal is an unbound variable", g->name());
  if (g->kind() != termKind::atom && g->kind() != termKind::cmp)
    throw runError(u"A goal is neither a name nor a compound", writeTerm(g, writeMode::quoted));
  const std::u16string& name = g->name();
  const auto& args = g->args();
  using cell = goalCell;
  auto call = [](term t, size_t b, continuation n) {
    return std::make_shared<cell>(cell::kind::call, std::move(t), b, std::move(n));
  };
  // Control constructs.
  if (args.size() == 2 && name == u",") {
    next = call(args[0], barrier, call(args[1], barrier, std::move(next)));
    return true;
  }
  if (args.empty() && name == u"true") return true;
  if (args.empty() && (name == u"fail" || name == u"false")) return false;
  if (args.empty() && name == u"!") {
    cutTo(barrier);
    return true;
  }
  auto ifThenElse = [&](const term& condition, const term& then, const term& otherwise) {
    size_t height = choicepoints_.size();
    choicepoints_.push_back({trail_.mark(), clock_, next, otherwise, barrier, nullptr, 0, nullptr});
    next = call(condition, height + 1,
                std::make_shared<cell>(cell::kind::cutTo, nullptr, height, call(then, barrier, std::move(next))));
    return true;
  };
  if (args.size() == 2 && name == u";") {
    const termBase& left = deref(args[0]);
    if (left.kind() == termKind::cmp && left.name() == u"->" && left.args().size() == 2)
      return ifThenElse(left.args()[0], left.args()[1], args[1]);
    choicepoints_.push_back({trail_.mark(), clock_, next, args[1], barrier, nullptr, 0, nullptr});
    next = call(args[0], barrier, std::move(next));
    return true;
  }
  if (args.size() == 2 && name == u"->") return ifThenElse(args[0], args[1], makeAtom(u"fail"));
  if (args.size() == 1 && name == u"not") return ifThenElse(args[0], makeAtom(u"fail"), makeAtom(u"true"));

  if (predicateResponder_) {
    if (auto invoker = predicateResponder_(*this, name)) return callInvoker(*invoker, name, g, next);
  }
  if (builtinPredicate builtin = findBuiltin(name, args.size())) {
    callNext_ = next;
    return builtin(*this, args);
  }
  auto found = clauses_.find({name, args.size()});
  if (found == clauses_.end()) throw runError(u"Unknown predicate", indicator(name, args.size()));
  return callClauses(g, found->second, 0, next);
}

void tix::refreshThreshold() {
  trail_.setThreshold(choicepoints_.empty() ? runClock_ : std::max(runClock_, choicepoints_.back().clock));
}

bool tix::unify(const term& a, const term& b) {
  refreshThreshold();
  return zrk::tix::unify(a, b, trail_);
}

bool tix::unifiable(const term& a, const term& b) {
  size_t mark = trail_.mark();
  trail_.setThreshold(INT64_MAX);
  bool result = zrk::tix::unify(a, b, trail_);
  trail_.undoTo(mark);
  return result;
}

void tix::backtrackpoint(std::function<bool()> redo) {
  choicepoints_.push_back({trail_.mark(), clock_, callNext_, nullptr, 0, nullptr, 0, std::move(redo)});
}

bool tix::halt_p() {
  halted_ = true;
  return false;
}

}  // namespace zrk::tix
