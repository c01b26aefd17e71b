// The numbering of interface methods: supported interfaces first, each
// method once, then the interface's own predicates.
#include "compiler/eTree/Scope/MethodIndex/indexedMethodStore.h"
#include "compiler/eTree/Scope/tests/classScopeFixture.h"

namespace zrk::compiler::testing {
namespace {

class methodIndexTest : public classScopeTest {
 protected:
  // An interface with predicates of the names, supporting the scopes.
  eInterfaceDefinition& interface(std::u16string_view name, std::initializer_list<std::u16string_view> predicates,
                                  std::initializer_list<eInterfaceDefinition*> supports = {}) {
    eInterfaceDefinition& i = newInterface(name);
    for (eInterfaceDefinition* s : supports) i.addSupportedInterface(refer(*s));
    for (std::u16string_view p : predicates) i.addMember_withCheck(predicate(i, p, 0));
    return i;
  }
  static std::vector<std::pair<uint32_t, std::u16string>> table(const indexedMethodStore& store) {
    std::vector<std::pair<uint32_t, std::u16string>> rows;
    for (const auto& [index, method] : store.getIndexAndMethod_nd())
      rows.emplace_back(index, std::u16string(method->originalName()));
    return rows;
  }
  static std::vector<std::pair<uint32_t, std::u16string>> tableOf(eInterfaceDefinition& i) {
    i.makeIndexesAll();
    return table(i.indexedMethodStore());
  }
  using rows = std::vector<std::pair<uint32_t, std::u16string>>;
};

TEST_F(methodIndexTest, OwnPredicatesInDeclarationOrder) {
  eInterfaceDefinition& i = interface(u"i", {u"p", u"q"});
  EXPECT_EQ(tableOf(i), (rows{{0, u"p"}, {1, u"q"}}));
  EXPECT_EQ(i.indexedMethodStore().nextVTableIndex(), 2u);
}

TEST_F(methodIndexTest, SupportedMethodsComeFirstAndOnce) {
  eInterfaceDefinition& a = interface(u"a", {u"a0", u"a1"});
  eInterfaceDefinition& b = interface(u"b", {u"b0"}, {&a});
  eInterfaceDefinition& ab = interface(u"iAB", {u"i0"}, {&a, &b});
  eInterfaceDefinition& ba = interface(u"iBA", {u"i0"}, {&b, &a});
  EXPECT_EQ(tableOf(a), (rows{{0, u"a0"}, {1, u"a1"}}));
  EXPECT_EQ(tableOf(b), (rows{{0, u"a0"}, {1, u"a1"}, {2, u"b0"}}));
  rows expected{{0, u"a0"}, {1, u"a1"}, {2, u"b0"}, {3, u"i0"}};
  EXPECT_EQ(tableOf(ab), expected);
  EXPECT_EQ(tableOf(ba), expected) << "the supports order does not change the table";
  // The same method object in every table.
  EXPECT_EQ(ab.indexedMethodStore().getIndexedMethod_nd()[0], a.indexedMethodStore().getIndexedMethod_nd()[0]);
}

TEST_F(methodIndexTest, AListOfInterfacesNumbersOnlyNewMethods) {
  eInterfaceDefinition& a = interface(u"a", {u"a0"});
  eInterfaceDefinition& i = interface(u"i", {u"i0"}, {&a});
  eInterfaceDefinition& c = interface(u"c", {u"c0"}, {&i});
  std::vector<eInterfaceDefinition*> list{&i, &c};
  auto* store = indexedMethodStore::createFromInterfaceList(ctx, list);
  EXPECT_EQ(table(*store), (rows{{0, u"a0"}, {1, u"i0"}, {2, u"c0"}}));
}

TEST_F(methodIndexTest, AMethodOutsideTheStoreHasNoIndex) {
  eInterfaceDefinition& i = interface(u"i", {u"p"});
  const M* other = predicate(i, u"other", 0, 17);
  i.makeIndexesAll();
  const indexedMethodStore& store = i.indexedMethodStore();
  EXPECT_EQ(store.tryGetIndexByMethod(infoOf(other)), std::nullopt);
  EXPECT_EQ(store.getIndexByMethod(*i.getOrderedPredicate_nd()[0]), 0u);
  EXPECT_EQ(text(internalErrorOf([&] { store.getIndexByMethod(infoOf(other)); })),
            "Internal error: No VTBL index for method 'i::other/0'");
}

TEST_F(methodIndexTest, TheStoreIsMadeOnce) {
  eInterfaceDefinition& i = interface(u"i", {u"p"});
  EXPECT_TRUE(runTimeErrorOf([&] { i.indexedMethodStore(); })) << "read before it is made";
  i.makeIndexesAll();
  const indexedMethodStore* first = &i.indexedMethodStore();
  i.makeIndexesAll();
  EXPECT_EQ(&i.indexedMethodStore(), first);
}

}  // namespace
}  // namespace zrk::compiler::testing
