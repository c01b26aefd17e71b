#include "foundation/tix/tix.h"

#include "foundation/tix/termWriter.h"
#include "foundation/exception.h"
#include "foundation/ustring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zrk;
using namespace zrk::tix;

namespace {

class TixTest : public ::testing::Test {
 protected:
  TixTest() : interpreter([this](std::u16string_view text) { output += text; }) {}

  bool run(std::u16string_view goal) { return interpreter.runGoalTerm(interpreter._parse(goal), environment); }
  std::u16string valueOf(std::u16string_view name) {
    return writeTerm(environment.lookUpOrCreate(name), writeMode::quoted);
  }

  std::u16string output;
  tix::tix interpreter;
  environment2 environment;
};

TEST_F(TixTest, ResponderGetsTheLowerCasedNameAndTheArgumentList) {
  std::vector<std::u16string> calls;
  interpreter.setPredicateResponder([&](tix::tix&, const std::u16string& name) -> std::optional<invokePredicate> {
    if (name != u"ide::invoke") return std::nullopt;
    return [&](tix::tix&, const std::u16string& called, const term& args) {
      calls.push_back(called + u" " + writeTerm(args, writeMode::quoted));
      return true;
    };
  });
  EXPECT_TRUE(run(u"ide::Invoke(\"x\")"));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], u"ide::invoke [\"x\"]");
}

TEST_F(TixTest, EvaluationOfArithmeticAndFunctions) {
  EXPECT_TRUE(run(u"X = 100+100"));
  EXPECT_EQ(valueOf(u"X"), u"200");
  EXPECT_EQ(interpreter._tryEvalInt(interpreter._parse(u"100+100")), 200);
  EXPECT_EQ(interpreter._tryEvalInt(interpreter._parse(u"-7 div 2")), -4);
  EXPECT_EQ(interpreter._tryEvalInt(interpreter._parse(u"-7 mod 2")), 1);
  EXPECT_EQ(interpreter._tryEvalInt(interpreter._parse(u"-7 / 2")), -3);
  EXPECT_FALSE(interpreter._tryEvalInt(interpreter._parse(u"\"a\"")));
  EXPECT_FALSE(interpreter._tryEvalInt(interpreter._parse(u"1/0")));
  EXPECT_FALSE(interpreter._tryEvalInt(interpreter._parse(u"3000000000")));
  EXPECT_FALSE(interpreter._tryEvalInt(interpreter._parse(u"1.5")));

  // A function's arguments arrive evaluated.
  std::u16string seen;
  interpreter.setFunctionResponder([&](tix::tix&, const std::u16string& name) -> std::optional<invokeFunction> {
    if (name != u"twice") return std::nullopt;
    return [&](tix::tix& t, const std::u16string&, const term& args) {
      seen = writeTerm(args, writeMode::quoted);
      auto n = t._tryEvalInt(listElements(args)->at(0));
      return makeInt(2 * n.value_or(0));
    };
  });
  EXPECT_TRUE(run(u"Y = twice(2*3) + 1, Z = \"a\" + \"b\", W = f(1+1)"));
  EXPECT_EQ(seen, u"[6]");
  EXPECT_EQ(valueOf(u"Y"), u"13");
  EXPECT_EQ(valueOf(u"Z"), u"\"ab\"");
  EXPECT_EQ(valueOf(u"W"), u"f(2)");
  EXPECT_TRUE(run(u"1.5 * 2 = R"));
  EXPECT_EQ(valueOf(u"R"), u"3.0");
  EXPECT_TRUE(run(u"B = 2147483647 + 1"));
  EXPECT_EQ(environment.lookUpOrCreate(u"B")->kind(), termKind::int64);
  EXPECT_THROW(run(u"V = 9223372036854775807 + 1"), Exception);
  EXPECT_THROW(run(u"V = a + 1"), Exception);
}

struct goalCase {
  std::u16string_view goal;
  bool succeeds;
  std::u16string_view output;
};

TEST_F(TixTest, ControlAndBacktracking) {
  interpreter.consult(
      u"p(1). p(2). p(3).\n"
      u"first(X) :- p(X), !.\n"
      u"count(0) :- !.\n"
      u"count(N) :- M = N - 1, count(M).\n"
      u"len([], 0).\n"
      u"len([_|T], N) :- len(T, M), N = M + 1.\n");
  const goalCase cases[] = {
      {u"p(X), X > 1, write(X)", true, u"2"},
      {u"p(X), write(X), fail ; true", true, u"123"},
      {u"first(X), write(X)", true, u"1"},
      {u"first(X), X > 1", false, u""},
      {u"(p(2) -> write(yes) ; write(no))", true, u"yes"},
      {u"(p(7) -> write(yes) ; write(no))", true, u"no"},
      {u"(p(X) -> write(X) ; true), X > 1", false, u"1"},
      {u"not(p(4)), \\+ p(5)", true, u""},
      {u"not(p(1))", false, u""},
      {u"between(1, 5, X), X * X > 10, write(X)", true, u"4"},
      {u"member(X, [a, \"b\", 'c']), write(X), fail ; nl", true, u"abc\n"},
      {u"write(\"a\", 1, \"b\", f(\"s\", 'c'), [1.5])", true, u"a1bf(s,c)[1.5]"},
      {u"X = 3, X \\= 4, X <> 4, X == X, X \\== Y, \"a\" < \"b\", 'a' =< 'a'", true, u""},
      {u"count(100000), write(done)", true, u"done"},
      {u"between(1, 20000, N), N >= 20000, write(N)", true, u"20000"},
      {u"halt ; true", false, u""},
      {u"fail", false, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8Lossy(c.goal));
    output.clear();
    environment2 fresh;
    EXPECT_EQ(interpreter.runGoalTerm(interpreter._parse(c.goal), fresh), c.succeeds);
    EXPECT_EQ(output, c.output);
  }
}

TEST_F(TixTest, DeepNonTailRecursionUsesNoStack) {
  interpreter.consult(u"build(0, []) :- !.\nbuild(N, [N|T]) :- M = N - 1, build(M, T).\n"
                      u"len([], 0).\nlen([_|T], N) :- len(T, M), N = M + 1.\n");
  EXPECT_TRUE(run(u"build(50000, L), len(L, N)"));
  EXPECT_EQ(valueOf(u"N"), u"50000");
}

TEST_F(TixTest, TermsNestedTooDeeplyAtRunTimeRaise) {
  interpreter.consult(u"deep(0, z) :- !.\ndeep(N, g(T, a)) :- M = N - 1, deep(M, T).\n");
  EXPECT_TRUE(run(u"deep(1000, T)"));
  try {
    run(u"deep(1000, T), write(T)");
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), u"tix::runError");
  }
}

TEST_F(TixTest, RespondersComeBeforeBuiltInsAndClauses) {
  interpreter.consult(u"p(clause).");
  std::u16string seen;
  interpreter.setPredicateResponder([&](tix::tix&, const std::u16string& name) -> std::optional<invokePredicate> {
    if (name != u"write" && name != u"p") return std::nullopt;
    return [&](tix::tix&, const std::u16string& called, const term& args) {
      seen += called + writeTerm(args, writeMode::quoted);
      return true;
    };
  });
  EXPECT_TRUE(run(u"write(1+1), p(X)"));
  EXPECT_EQ(seen, u"write[+(1,1)]p[X]");
  EXPECT_EQ(output, u"");
}

TEST_F(TixTest, NondeterministicInvokerAndHalt) {
  std::vector<term> items = {makeInt(10), makeInt(20), makeInt(30)};
  std::function<bool(tix::tix&, size_t, term)> from = [&](tix::tix& t, size_t i, term x) {
    if (i >= items.size()) return false;
    t.backtrackpoint([&, i, x] { return from(t, i + 1, x); });
    return t.unify(x, items[i]);
  };
  interpreter.setPredicateResponder([&](tix::tix&, const std::u16string& name) -> std::optional<invokePredicate> {
    if (name == u"enum_nd")
      return [&](tix::tix& t, const std::u16string&, const term& args) {
        return from(t, 0, listElements(args)->at(0));
      };
    if (name == u"stop") return [](tix::tix& t, const std::u16string&, const term&) { return t.halt_p(); };
    return std::nullopt;
  });
  EXPECT_TRUE(run(u"enum_nd(X), X > 15, write(X), nl, fail ; true"));
  EXPECT_EQ(output, u"20\n30\n");
  // halt_p cuts the pending alternatives: the whole goal fails.
  output.clear();
  EXPECT_FALSE(run(u"(enum_nd(X), write(X), stop ; write(other)) ; write(more)"));
  EXPECT_EQ(output, u"10");
  // The interpreter runs the next goal normally.
  EXPECT_TRUE(run(u"enum_nd(Y), Y > 25"));
  EXPECT_EQ(valueOf(u"Y"), u"30");
}

TEST_F(TixTest, EnvironmentVariablesAndFailedRuns) {
  term ide = environment.lookUpOrCreate(u"IDEenvironment");
  ASSERT_TRUE(ide->isUnbound());
  ide->setTerm(makeStr(u"IDEEvent"));
  EXPECT_TRUE(run(u"IDEenvironment = \"IDEEvent\", X = 1"));
  EXPECT_FALSE(run(u"IDEenvironment = \"BreakPoint\""));
  EXPECT_EQ(valueOf(u"X"), u"1");
  // A failed run leaves no binding behind.
  EXPECT_FALSE(run(u"Z = 5, fail"));
  EXPECT_TRUE(environment.lookUpOrCreate(u"Z")->isUnbound());
  // The same parsed goal runs again in another environment.
  term goal = interpreter._parse(u"Q = 7");
  environment2 other;
  EXPECT_TRUE(interpreter.runGoalTerm(goal, other));
  EXPECT_TRUE(interpreter.runGoalTerm(goal, environment));
  EXPECT_EQ(writeTerm(other.lookUpOrCreate(u"Q"), writeMode::quoted), u"7");
  EXPECT_THROW(ide->setTerm(makeInt(1)), Exception);
}

TEST_F(TixTest, ErrorsLeaveTheInterpreterUsable) {
  for (std::u16string_view goal : {u"nosuch(1)", u"X", u"1", u"X < a", u"between(a, 2, X)"}) {
    SCOPED_TRACE(toUtf8Lossy(goal));
    try {
      run(goal);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.kind(), u"tix::runError");
    }
  }
  try {
    interpreter._parse(u"foo(");
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), u"tix::syntaxError");
    EXPECT_EQ(e.extra(u"Column"), u"5");
  }
  EXPECT_TRUE(run(u"member(X, [1, 2]), X > 1"));
}

}  // namespace
