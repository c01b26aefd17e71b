// The format-string check on calls of a predicate type declared in source
// whose format argument carries "formatstring": the call's arguments are
// made as the normalization leaves them (each value after its type
// library), the values typed by the argument types of a second declared
// predicate type, on both targets.
#include <string>
#include <vector>

#include "compiler/compiler/tests/attributes/sourceUnit.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/memberTypeTools.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr std::u16string_view source =
    u"class c\ndomains\n    writer = (string Format [formatstring], ...).\n"
    u"    sample = (integer I, string S, real R, pointer P).\nend class c\n";

struct formatCase {
  const char* what;
  bool x64;
  std::u16string_view format;
  // Indexes into the sample's argument types: 0 integer, 1 string, 2 real,
  // 3 pointer.
  std::vector<int> values;
  Lines messages;  // "<code> <column> <text>": the format at column 15, the values at 15, 26, 36, 44
};

class FormatStringCalls : public ::testing::TestWithParam<formatCase> {};

void PrintTo(const formatCase& c, std::ostream* os) { *os << c.what; }

TEST_P(FormatStringCalls, Warnings) {
  const formatCase& c = GetParam();
  sourceUnit u(source, c.x64);
  ASSERT_EQ(u.messages(), Lines{});
  eTreeContext& ctx = u.ctx();
  eScopeSupport& scope = u.scope(u"c");
  const eTypeExpression* writer = eTools::getMemberNormalizedType(u.member(scope, u"writer"));
  std::vector<const eTypeExpression*> types;
  auto sampleArguments = eTools::tryGetArguments_arrowType(eTools::getMemberNormalizedType(u.member(scope, u"sample")));
  ASSERT_TRUE(sampleArguments);
  for (const eTypeExpression* type : *sampleArguments) types.push_back(type);
  const eTypeExpression* formatType = eTools::tryGetArguments_arrowType(writer)->front();
  ListBuilder arguments(ctx.arena());
  arguments.append(eTree::make<eTerm::constant>(ctx, eTermInfo::_new(ctx, eTools::getCursor_eTypeExpression(formatType)),
                                                eTree::make<eLiteral::string>(ctx, c.format)));
  for (int index : c.values) {
    const syntax::cursor& at = eTools::getCursor_eTypeExpression(types[index]);
    arguments.append(eTree::noTerm());
    auto* location = eTree::make<eLocation::anonymous>(ctx, eVariableInfo::_new(ctx, at));
    arguments.append(eTree::make<eTerm::location>(ctx, eTermInfo::_new(ctx, at, types[index], types[index]), location));
  }
  writer->as<eTypeExpression::arrowType>()->info->onGenerateUse_Arguments(writer, arguments.list<const eTerm*>());
  Lines found;
  u.compilation.messages.flush();
  for (const Msg& m : u.compilation.messages.collected())
    found.push_back(std::to_string(m.code) + " " + std::to_string(syntax::columnOf(m.cursor.start)) + " " +
                    toUtf8Lossy(m.text));
  EXPECT_EQ(found, c.messages);
}

const std::string illegalType = "Invalid format string: illegal argument type";
const std::string illegalNumber = "Invalid format string: illegal number of arguments";

INSTANTIATE_TEST_SUITE_P(
    Table, FormatStringCalls,
    ::testing::Values(
        formatCase{"integer and string", false, u"%d and %s", {0, 1}, {}},
        formatCase{"string and integer", false, u"%d and %s", {1, 0}, {"801 26 " + illegalType, "801 15 " + illegalType}},
        formatCase{"two directives, one value", false, u"%d %d", {0}, {"801 15 " + illegalNumber}},
        formatCase{"one value, no directive", false, u"no directive", {0}, {"801 15 " + illegalNumber}},
        formatCase{"escaped percent", false, u"100%% done", {}, {}},
        formatCase{"escaped percent before a letter", false, u"%%d", {}, {}},
        formatCase{"width and precision", false, u"%5.2f", {2}, {}},
        formatCase{"a plus flag", false, u"%+d", {1}, {}},
        formatCase{"a capital E", false, u"%E", {0}, {}},
        formatCase{"a narrow pointer on x86", false, u"%4X", {3},
                   {"802 44 Suspicious format '4X': possible lost of data for the type '_builtIn::pointer'"}},
        formatCase{"a full pointer on x86", false, u"%8X", {3}, {}},
        formatCase{"an eight-digit pointer on x64", true, u"%8X", {3},
                   {"802 44 Suspicious format '8X': possible lost of data for the type '_builtIn::pointer'"}},
        formatCase{"a letter after the width", false, u"%4Xh", {3}, {}},
        formatCase{"a negative width", false, u"%-4X", {3}, {}},
        formatCase{"an integer's width", false, u"%4d", {0}, {}}),
    [](const ::testing::TestParamInfo<formatCase>& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace zrk::compiler::testing
