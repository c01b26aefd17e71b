#include "ide/debugger/scriptEngine/scriptInput.h"

#include <gtest/gtest.h>

#include "runtime/kernel/runTimeError.h"

namespace zrk::ide::scriptEngine {
namespace {

std::vector<Term> elements(Term list) {
  std::vector<Term> all;
  for (; !scriptInput::isEmpty(list); list = scriptInput::tail(list)) all.push_back(scriptInput::head(list));
  return all;
}

TEST(ScriptStatements, TheDomainHas34FunctorsWith16TakingArguments) {
  ASSERT_EQ(statementTable().size(), 34u);
  for (size_t i = 0; i < statementTable().size(); ++i) EXPECT_EQ(statementTable()[i].arity > 0, i < 16) << i;
  EXPECT_EQ(rowOf(statementKind::terminate).name, u"terminate");
}

TEST(ScriptInput, StatementsReadWithTheirArgumentsAndTextForms) {
  scriptInput input;
  std::optional<Term> list = input.consult(
      u"% a comment\nclauses\nscript([write(\"a\\tb\"), loop(-2, [setTracing(true), editorGotoLine(7)]),\n"
      u"  debugSetOptions(1, 0, 1, 16), editorTouch()]).\nscript([terminate()]).\n");
  ASSERT_TRUE(list.has_value());
  std::vector<Term> all = elements(*list);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(input.kind(all[0]), statementKind::write);
  EXPECT_EQ(scriptInput::stringArgument(all[0], 0), u"a\tb");
  EXPECT_EQ(input.kind(all[1]), statementKind::loop);
  EXPECT_EQ(scriptInput::integerArgument(all[1], 0), -2);
  std::vector<Term> body = elements(scriptInput::listArgument(all[1], 1));
  ASSERT_EQ(body.size(), 2u);
  EXPECT_TRUE(scriptInput::booleanArgument(body[0], 0));
  EXPECT_EQ(scriptInput::unsignedArgument(body[1], 0), 7u);
  EXPECT_EQ(scriptInput::unsignedArgument(all[2], 3), 16u);
  EXPECT_EQ(input.kind(all[3]), statementKind::editorTouch);
  EXPECT_EQ(input.text(all[1]), u"loop(-2,[setTracing(true),editorGotoLine(7)])");
  EXPECT_EQ(input.text(all[3]), u"editorTouch()");
  EXPECT_EQ(input.text(input.statement(statementKind::debugStepOver)), u"debugStepOver()");
}

TEST(ScriptInput, NoScriptFactAndBadText) {
  scriptInput input;
  EXPECT_FALSE(input.consult(u"").has_value());
  EXPECT_FALSE(input.consult(u"%<--noFacts-->%\n").has_value());
  for (std::u16string_view bad : {u"script([nothing()])", u"script(write(\"a\"))", u"script([write(1)])",
                                  u"script([loop(1, [write(\"a\")]", u"other([])", u"/* open"})
    EXPECT_THROW(input.consult(bad), ZRK::Kernel::RunTimeErrorException) << std::string(bad.begin(), bad.end());
  // A new consult forgets what an earlier one read.
  EXPECT_TRUE(input.consult(u"script([])").has_value());
  EXPECT_FALSE(input.consult(u"").has_value());
}

}  // namespace
}  // namespace zrk::ide::scriptEngine
