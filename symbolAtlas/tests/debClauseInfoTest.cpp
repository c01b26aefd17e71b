// The clause item: its line number list, line addresses and the look-ups
// by address and line, arguments with their variables, declarations.
#include <gtest/gtest.h>

#include "symbolAtlas/debClauseInfoImpl.h"
#include "symbolAtlas/debDomainInfoImpl.h"
#include "symbolAtlas/debFunctorInfoImpl.h"
#include "symbolAtlas/debPredicateInfoImpl.h"
#include "symbolAtlas/debScopeInfoImpl.h"

namespace zrk {
namespace {

using namespace browseCommonTypes;
using lineAddress = debClauseInfo::lineAddress;
using section = itemInfo::browseZarnikSection;

std::shared_ptr<debScopeInfo> scopeNamed(std::u16string name, std::vector<typeParameter> parameters = {}) {
  return debScopeInfoImpl::_new(std::move(name), std::move(parameters), scopeKinds::classImplementation, {},
                                u"s.zar", u"unit");
}

std::shared_ptr<debClauseInfo> clause(std::vector<lineNumber> lines = {}, targetAddressRange offsets = {0x10, 0x80},
                                      predBits bits = 0, std::shared_ptr<debScopeInfo> scope = scopeNamed(u"s"),
                                      std::u16string name = u"run", arity count = 0) {
  return debClauseInfoImpl::_new(std::move(name), 3, 1, bits, count, {0x5003, 0x9001}, offsets, std::move(lines),
                                 scope);
}

TEST(DebClauseInfo, LineNumberListSplit) {
  auto framed = clause({12, 32 | 0x80000000u, 5, 6});
  EXPECT_EQ(framed->epilogueSize_inBytes(), 12);
  EXPECT_EQ(framed->epilogueOffset(), 32);
  EXPECT_TRUE(framed->isFrameless());
  EXPECT_EQ(framed->_getBodyLineNumberList(), (std::vector<lineNumber>{5, 6}));

  auto one = clause({7});
  EXPECT_EQ(one->_getBodyLineNumberList(), (std::vector<lineNumber>{7}));
  EXPECT_EQ(one->epilogueOffset(), 0);
  EXPECT_EQ(one->epilogueSize_inBytes(), 0);
  EXPECT_FALSE(one->isFrameless());
  EXPECT_TRUE(clause({})->_getBodyLineNumberList().empty());
  EXPECT_FALSE(clause({4, 8})->isFrameless());
  EXPECT_TRUE(clause({4, 8})->_getBodyLineNumberList().empty());
}

TEST(DebClauseInfo, TheFirstLowestAddressPlacesTheClause) {
  auto c = clause();
  EXPECT_EQ(c->addressRange(), (targetAddressRange{UINT64_MAX, 0}));
  c->addLineAddress(1, 0x910, false);
  EXPECT_EQ(c->_unitBase(), 0x900u);
  EXPECT_EQ(c->addressRange(), (targetAddressRange{0x910, 0x980}));
  c->addLineAddress(2, 0x8F0, false);
  EXPECT_EQ(c->_unitBase(), 0x8E0u);
  EXPECT_EQ(c->addressRange(), (targetAddressRange{0x8F0, 0x960}));

  auto extended = clause();
  extended->addLineAddress(1, 0x910, false);
  extended->addLineAddress(2, 0x8F0, true);
  EXPECT_EQ(extended->_unitBase(), 0x8E0u);
  EXPECT_EQ(extended->addressRange(), (targetAddressRange{0x8F0, 0x980}));
  extended->addLineAddress(3, 0xA00, true);
  EXPECT_EQ(extended->addressRange(), (targetAddressRange{0x8F0, 0xA00}));
}

TEST(DebClauseInfo, TheSameAddressTwiceReplacesItsEntries) {
  auto c = clause();
  c->addLineAddress(3, 0x910, false);
  c->addLineAddress(5, 0x920, false);
  c->addLineAddress(2, 0x910, false);
  c->addLineAddress(3, 0x910, false);
  c->addLineAddress(4, 0x910, false);
  EXPECT_EQ(c->getLineAddress_nd(), (std::vector<lineAddress>{{5, 0x920}, {4, 0x910}}));
}

TEST(DebClauseInfo, LinesOfAddresses) {
  auto c = clause({}, {0x00, 0x3F});
  c->addLineAddress(10, 0x100, false);  // range 0x100 to 0x13F
  c->addLineAddress(11, 0x110, false);
  c->addLineAddress(12, 0x110, true);   // same address: replaces 11
  c->addLineAddress(10, 0x120, false);
  c->addLineAddress(13, 0x120, true);   // same address again
  c->addLineAddress(14, 0x130, false);
  c->addLineAddress(15, 0x130, false);
  EXPECT_TRUE(c->inRange(0x100));
  EXPECT_TRUE(c->inRange(0x13F));
  EXPECT_FALSE(c->inRange(0xFF));
  EXPECT_FALSE(c->inRange(0x140));
  EXPECT_EQ(c->_getLineByAddress(0xFF), 0u);
  EXPECT_EQ(c->_getLineByAddress(0x140), 0u);
  EXPECT_FALSE(c->_tryGetLineByAddress(0x140));
  EXPECT_EQ(c->_tryGetLineByAddress(0x100), 10u);
  EXPECT_EQ(c->_tryGetLineByAddress(0x10F), 10u) << "between entries: the lower one";
  EXPECT_EQ(c->_tryGetLineByAddress(0x115), 12u);
  EXPECT_EQ(c->_tryGetLineByAddress(0x13F), 15u) << "the range end: the last entry at or below it";
  EXPECT_EQ(c->_getAddressByLine_nd(10), (std::vector<targetAddress>{0x100}));
}

TEST(DebClauseInfo, TieAtOneAddressGoesToTheFirstAdded) {
  auto c = clause({}, {0x00, 0x3F});
  c->addLineAddress(10, 0x100, false);
  c->addLineAddress(20, 0x110, false);
  c->addLineAddress(30, 0x120, false);
  c->addLineAddress(21, 0x110, false);  // not the previous address: both entries stay
  EXPECT_EQ(c->_tryGetLineByAddress(0x118), 20u);
  EXPECT_EQ(c->_getAddressByLine_nd(21), (std::vector<targetAddress>{0x110}));
}

TEST(DebClauseInfo, EndOfALinesCode) {
  auto c = clause({}, {0x00, 0x3F});
  c->addLineAddress(1, 0x100, false);  // range 0x100 to 0x13F
  c->addLineAddress(2, 0x110, false);
  c->addLineAddress(1, 0x118, false);  // the same line again does not end line 1
  c->addLineAddress(3, 0x120, false);
  EXPECT_EQ(c->_tryGetEndAddress(1, 0x100), 0x10Fu);
  EXPECT_EQ(c->_tryGetEndAddress(2, 0x110), 0x117u);
  EXPECT_EQ(c->_tryGetEndAddress(1, 0x118), 0x11Fu);
  EXPECT_EQ(c->_tryGetEndAddress(3, 0x120), 0x13Fu) << "the last line ends at the range end";
  EXPECT_EQ(c->_tryGetEndAddress(3, 0x13F), 0x13Fu);
  EXPECT_FALSE(c->_tryGetEndAddress(3, 0x140));

  auto lines = clause({}, {0x00, 0x3F});
  lines->addLineAddress(1, 0x100, false);
  lines->addLineAddress(1, 0x108, false);
  lines->addLineAddress(2, 0x110, false);
  EXPECT_EQ(lines->_tryGetEndAddress(1, 0x100), 0x10Fu) << "entries of the same line in between do not end it";
}

TEST(DebClauseInfo, EndOfALineInAWideRangeIsFoundAtOnce) {
  // A meta clause's range can span almost the whole address space.
  auto c = clause({}, {0, (uint64_t{1} << 60) - 1});
  c->addLineAddress(1, 0x1000, true);
  c->addLineAddress(2, 0x7000000000000000u, true);
  EXPECT_EQ(c->_tryGetEndAddress(2, 0x7000000000000000u), 0x7000000000000000u);
  EXPECT_EQ(c->_tryGetEndAddress(1, 0x1000), 0x6FFFFFFFFFFFFFFFu);
}

TEST(DebClauseInfo, ClearingForgetsTheAddresses) {
  auto c = clause();
  c->addLineAddress(1, 0x910, false);
  c->clearLineAddresses();
  EXPECT_FALSE(c->inRange(0x910));
  EXPECT_EQ(c->_getLineByAddress(0x910), 0u);
  EXPECT_FALSE(c->_tryGetEndAddress(1, 0x910));
  EXPECT_TRUE(c->getLineAddress_nd().empty());
  EXPECT_EQ(c->_unitBase(), 0x900u) << "the unit base stays";
  c->addLineAddress(1, 0x910, false);  // not taken for the same address as before the clearing
  EXPECT_EQ(c->getLineAddress_nd(), (std::vector<lineAddress>{{1, 0x910}}));
  EXPECT_EQ(c->addressRange(), (targetAddressRange{0x910, 0x980}));
}

debClauseInfo::variableInfo variable(std::u16string name) {
  return {std::move(name), typeName{}, {}, {{0x10, 0x20}}, varEBPRegisterBase{-8}};
}

TEST(DebClauseInfo, ArgumentsWithTheirVariables) {
  auto function = clause();
  function->addArgument({u"Result", typeName{}, returnFlow});
  function->addArgument({u"X", typeName{}, 1});
  function->addVariable(variable(u"@0"));
  function->addVariable(variable(u"@1"));
  function->addVariable(variable(u"Y"));
  auto pairs = function->getArgumentEx_nd();
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].variables, (std::vector<debClauseInfo::variableInfo>{variable(u"@0")}));
  EXPECT_EQ(pairs[1].variables, (std::vector<debClauseInfo::variableInfo>{variable(u"@1")}));
  // The lists are taken once.
  function->addVariable(variable(u"@0"));
  EXPECT_EQ(function->getArgumentEx_nd()[0].variables.size(), 1u);

  auto predicate = clause();
  predicate->addArgument({u"X", typeName{}, 1});
  predicate->addVariable(variable(u"@0"));
  predicate->addVariable(variable(u"@1"));
  EXPECT_EQ(predicate->getArgumentEx_nd()[0].variables, (std::vector<debClauseInfo::variableInfo>{variable(u"@1")}));
  EXPECT_EQ(predicate->_getArgument_nd(), (std::vector<debClauseInfo::argumentInfo>{{u"X", typeName{}, 1}}));
}

TEST(DebClauseInfo, VariablesNewestFirst) {
  auto c = clause();
  c->addVariable(variable(u"@1"));
  c->addVariable(variable(u"This"));
  c->addVariable(variable(u"X"));
  c->addVariable(variable(u"x"));
  std::vector<std::u16string> names;
  for (const auto& v : c->_getVariable_nd()) names.push_back(v.name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"x", u"X", u"This"}));
  EXPECT_EQ(c->_getVariableByName_nd(u"this"), (std::vector<debClauseInfo::variableInfo>{variable(u"This")}));
  EXPECT_EQ(c->_getVariableByName_nd(u"X").size(), 2u);
}

TEST(DebClauseInfo, NameQualifierAndCursorLines) {
  EXPECT_EQ(clause({}, {}, 0, scopeNamed(u"_global"))->_getNameQualifier(), u"");
  EXPECT_EQ(clause({}, {}, 0, scopeNamed(u"@c:\\a.zar"))->_getNameQualifier(), u"");
  EXPECT_EQ(clause({}, {}, 0, scopeNamed(u"list"))->_getNameQualifier(), u"list::");
  EXPECT_EQ(clause()->getCursorRange(), (std::pair<lineNumber, lineNumber>{5, 9}));
}

TEST(DebClauseInfo, DynamicProfile) {
  auto generic = scopeNamed(u"map{K}", {u"K"});
  EXPECT_TRUE(clause({}, {}, 0x01, generic)->hasDynamicProfile()) << "an object member of a generic scope";
  EXPECT_FALSE(clause({}, {}, 0x00, generic)->hasDynamicProfile());
  auto c = clause();
  c->addArgument({u"X", typeName{u"", 0, u"integer", 0}, 1});
  EXPECT_FALSE(c->hasDynamicProfile());
  typeApplication listOfT{typeExpression(typeName{u"", 0, u"*", 0}), {typeVariable{u"T"}}};
  c->addArgument({u"L", listOfT, 1});
  EXPECT_TRUE(c->hasDynamicProfile()) << "a type variable inside an argument's type";
}

TEST(DebClauseInfo, BitsSectionsAndCode) {
  EXPECT_EQ(clause({}, {}, 0x20)->section(), section::s_others);
  EXPECT_TRUE(clause({}, {}, 0x20)->isDelegate());
  EXPECT_TRUE(clause({}, {}, 0x20)->isInternal());
  EXPECT_EQ(clause({}, {}, 0x40)->section(), section::s_properties);
  EXPECT_EQ(clause({}, {}, 0x00)->section(), section::s_predicates);
  EXPECT_TRUE(clause({}, {}, 0x04)->isLocal());
  EXPECT_FALSE(clause({}, {}, 0x00)->isLocal()) << "a clause is local by its bit, not by its scope";
  EXPECT_TRUE(clause({}, {}, 0x12)->isWrapConstructor());
  EXPECT_TRUE(clause({}, {}, 0x12)->isInternal());
  EXPECT_FALSE(clause({}, {0, 0})->hasCodes());
  EXPECT_TRUE(clause({}, {0, 1})->hasCodes());
  auto c = clause();
  EXPECT_EQ(c->mode(), 3);
  EXPECT_EQ(c->callingConvention(), 1);
  EXPECT_TRUE(c->isClause());
  EXPECT_TRUE(c->isDefaultBrowseTreeCommand_gotoDef());
  EXPECT_EQ(c->_tryGetDefinition_fromOwnScope(), c);
  EXPECT_EQ(c->_getName2BrowsePane(), u"run/0");
  EXPECT_EQ(c->sortOrderOnBrowsePane(), 30u);
  EXPECT_EQ(c->bitMap(), itemInfo::bitMaps::bitmap_predicate);
}

TEST(DebClauseInfo, DeclarationInItsScope) {
  auto scope = scopeNamed(u"s");
  auto declared = debPredicateInfoImpl::_new(u"run", 0, 1, {}, scope);
  scope->insertPredicateMember(u"run", declared);
  auto db = debDomainInfoImpl::_new(u"db", {}, 2, {}, scope);
  auto fact = debFactInfoImpl::_new(u"seen", 0, false, false, {}, 0, db);
  fact->addArgument(u"X", typeName{});
  scope->insertFactMember(u"seen", fact);

  auto runClause = clause({}, {}, 0, scope, u"run", 1);
  EXPECT_EQ(runClause->_tryGetDeclaration_fromOwnScope(), declared);
  auto seenClause = clause({}, {}, 0, scope, u"seen", 1);
  EXPECT_EQ(seenClause->_tryGetDeclaration_fromOwnScope(), fact);
  EXPECT_FALSE(clause({}, {}, 0x01, scope, u"seen", 1)->_tryGetDeclaration_fromOwnScope()) << "object and class";
  EXPECT_FALSE(clause({}, {}, 0x40, scope, u"seen", 1)->_tryGetDeclaration_fromOwnScope()) << "a property";
  EXPECT_FALSE(clause({}, {}, 0x00, scope, u"seen", 2)->_tryGetDeclaration_fromOwnScope()) << "arity";
  auto function = clause({}, {}, 0, scope, u"seen", 1);
  function->addArgument({u"R", typeName{}, returnFlow});
  EXPECT_FALSE(function->_tryGetDeclaration_fromOwnScope()) << "a result argument";
}

}  // namespace
}  // namespace zrk
