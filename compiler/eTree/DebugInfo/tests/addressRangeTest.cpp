// Code ranges from marker sequences, and the writer's correction of a
// variable's range against its clause.
#include "compiler/eTree/DebugInfo/eAddressRange.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {
namespace {

using kind = eAddressRange::startOrEndKind;
using interval = eAddressRange::codeInterval;

struct marker {
  uint32_t offset;
  kind k;
};

class addressRangeTest : public eTreeTest {
 protected:
  eAddressRange* rangeAfter(std::initializer_list<marker> markers) {
    auto* range = eAddressRange::_new(ctx, u"test");
    for (auto m : markers) range->set(m.offset, m.k);
    return range;
  }
};

TEST_F(addressRangeTest, MarkerSequencesGiveTheirIntervalsNewestFirst) {
  struct row {
    std::vector<marker> markers;
    std::vector<interval> intervals;
    bool open;
  };
  const kind S = kind::startKind, E = kind::endKind;
  const row rows[] = {
      {{{10, S}, {20, E}}, {{10, 20}}, false},
      {{{10, S}, {20, S}, {30, E}}, {{20, 30}, {10, 19}}, false},
      {{{10, S}, {20, E}, {40, E}}, {{10, 40}}, false},
      {{{10, S}, {20, E}, {15, E}}, {{10, 15}}, false},
      {{{40, E}}, {}, false},
      {{{10, S}}, {}, true},
      {{{10, S}, {20, E}, {30, S}}, {{10, 20}}, true},
  };
  for (const row& r : rows) {
    auto* range = eAddressRange::_new(ctx, u"test");
    for (auto m : r.markers) range->set(m.offset, m.k);
    EXPECT_EQ(range->getCodeIntervalStartAndEnd_nd(), r.intervals) << r.markers.size();
    // An open interval hides the newest closed one.
    EXPECT_EQ(range->_tryGetLastCodeInterval().has_value(), !r.open && !r.intervals.empty());
    EXPECT_EQ(range->isAddressInfoPresent(), r.open || !r.intervals.empty());
  }
}

TEST_F(addressRangeTest, PreliminaryEndAndLocalSubroutinesStartKeepTheirLastOffset) {
  auto* range = rangeAfter({{10, kind::startKind},
                            {30, kind::preliminaryEndKind},
                            {35, kind::preliminaryEndKind},
                            {50, kind::localSubroutinesStartKind}});
  EXPECT_EQ(range->preliminaryEndOffset(), 35u);
  EXPECT_EQ(range->localSubroutinesStartOffset(), 50u);
  EXPECT_TRUE(range->getCodeIntervalStartAndEnd_nd().empty());
  EXPECT_FALSE(range->_tryGetLastCodeInterval());
  EXPECT_FALSE(eAddressRange::_new(ctx, u"new")->isAddressInfoPresent());
}

TEST_F(addressRangeTest, AStartAtZeroWhileOpenOverflows) {
  auto* range = rangeAfter({{0, kind::startKind}});
  auto error = runTimeErrorOf([&] { range->set(0, kind::startKind); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->first, 1u);
}

TEST_F(addressRangeTest, VariableRangesAreCorrectedAgainstTheClause) {
  const interval clause{5, 100};
  struct row {
    const char* name;
    std::vector<marker> markers;
    std::optional<bool> head;
    std::optional<uint32_t> endOfVisibility;
    std::vector<interval> intervals;
    bool open;
  };
  const kind S = kind::startKind, E = kind::endKind;
  const row rows[] = {
      {"nothing recorded", {}, std::nullopt, std::nullopt, {{5, 100}}, false},
      {"closed stays", {{10, S}, {20, E}}, std::nullopt, std::nullopt, {{10, 20}}, false},
      {"open closes at clause end", {{10, S}}, std::nullopt, std::nullopt, {{10, 100}}, false},
      {"head true keeps oldest", {{10, S}, {20, E}}, true, std::nullopt, {{10, 20}, {5, 10}}, false},
      {"head false moves oldest start", {{10, S}, {20, E}}, false, std::nullopt, {{5, 20}}, false},
      {"head on empty range", {}, true, std::nullopt, {{5, 100}}, false},
      {"head closes open first", {{10, S}, {20, S}}, false, std::nullopt, {{20, 100}, {5, 19}}, false},
      {"end of visibility ends newest", {{10, S}, {20, E}}, std::nullopt, 60u, {{10, 60}}, false},
      {"end of visibility keeps open", {{10, S}}, std::nullopt, 60u, {{10, 60}}, true},
      {"end of visibility from clause start", {}, std::nullopt, 60u, {{5, 60}}, false},
  };
  for (const row& r : rows) {
    auto* range = eAddressRange::_new(ctx, u"v");
    for (auto m : r.markers) range->set(m.offset, m.k);
    range->updateVariableCodeIntervals(clause, r.head, r.endOfVisibility);
    EXPECT_EQ(range->getCodeIntervalStartAndEnd_nd(), r.intervals) << r.name;
    EXPECT_EQ(range->_tryGetLastCodeInterval().has_value(), !r.open) << r.name;
  }
}

TEST_F(addressRangeTest, EveryClauseInformationHasARangeOfItsOwn) {
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  auto* copy = eClauseInfo::_new_info(ctx, *clause);
  ASSERT_NE(clause->deb_AddressRange(), nullptr);
  EXPECT_EQ(clause->deb_AddressRange()->purpose(), u"eClauseInfo");
  EXPECT_NE(copy->deb_AddressRange(), clause->deb_AddressRange());
}

}  // namespace
}  // namespace zrk::compiler::testing
