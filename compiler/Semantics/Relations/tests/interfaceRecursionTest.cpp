// The supports-cycle search on units built with the tree's constructors:
// one report per cycle at the interface where the search entered it, the
// closing entry removed; a diamond searched once; a long chain searched
// without deep recursion; interfaces already finished not searched again.
#include "compiler/Semantics/Relations/semanticChecks.h"
#include "compiler/Semantics/tests/linkFixture.h"

namespace zrk::compiler::testing {
namespace {

class interfaceRecursionTest : public linkTest {
 protected:
  eInterfaceDefinition& interface(std::u16string_view name, uint32_t line) { return genericInterface(name, {}, line); }
  void supports(eInterfaceDefinition& from, eInterfaceDefinition& to) {
    from.addSupportedInterface(refer(to, {}, syntax::lineOf(from.getCursor().start())));
  }
  void check() { semanticChecks::checkInterfaceRecursion(linker, cu); }
  size_t skipped = collected().size();
};

TEST_F(interfaceRecursionTest, ACycleIsReportedOnceAtTheInterfaceWhereTheSearchEnteredIt) {
  eInterfaceDefinition& a = interface(u"a", 11);
  eInterfaceDefinition& b = interface(u"b", 12);
  supports(a, b);
  supports(b, a);
  check();
  EXPECT_EQ(reports(skipped),
            (std::vector<reported>{
                {235, "The interface 'a' has recursion for the interface 'b' in the list of supported interfaces", 11, {}}}));
  EXPECT_EQ(a.getSupportedInterfaceList().size(), 1u);
  EXPECT_TRUE(b.getSupportedInterfaceList().empty());
  EXPECT_EQ(a.recursionFlag(), semanticChecks::kRecursionSearchFinished);
  EXPECT_EQ(b.recursionFlag(), semanticChecks::kRecursionSearchFinished);
  // Finished interfaces are not searched again.
  check();
  EXPECT_EQ(reports(skipped).size(), 1u);
}

TEST_F(interfaceRecursionTest, ADiamondIsNoCycle) {
  eInterfaceDefinition& a = interface(u"a", 11);
  eInterfaceDefinition& b = interface(u"b", 12);
  eInterfaceDefinition& c = interface(u"c", 13);
  eInterfaceDefinition& d = interface(u"d", 14);
  supports(a, b);
  supports(a, c);
  supports(b, d);
  supports(c, d);
  check();
  EXPECT_TRUE(reports(skipped).empty());
  EXPECT_EQ(a.getSupportedInterfaceList().size(), 2u);
  EXPECT_EQ(d.recursionFlag(), semanticChecks::kRecursionSearchFinished);
}

TEST_F(interfaceRecursionTest, ALongChainClosedAtItsEndIsSearchedWithoutDeepRecursion) {
  constexpr uint32_t count = 30000;
  std::vector<eInterfaceDefinition*> chain;
  for (uint32_t i = 0; i < count; ++i) {
    const std::string number = std::to_string(i);
    chain.push_back(&interface(u"i" + std::u16string(number.begin(), number.end()), i + 1));
  }
  for (uint32_t i = 0; i + 1 < count; ++i) supports(*chain[i], *chain[i + 1]);
  supports(*chain.back(), *chain.front());
  check();
  const std::vector<reported> found = reports(skipped);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front().line, 1u);
  EXPECT_TRUE(chain.back()->getSupportedInterfaceList().empty());
}

TEST_F(interfaceRecursionTest, ASelfSupportIsACycle) {
  eInterfaceDefinition& a = interface(u"a", 11);
  supports(a, a);
  check();
  EXPECT_EQ(reports(skipped).size(), 1u);
  EXPECT_TRUE(a.getSupportedInterfaceList().empty());
}

}  // namespace
}  // namespace zrk::compiler::testing
