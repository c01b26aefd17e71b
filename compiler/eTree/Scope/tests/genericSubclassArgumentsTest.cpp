// The type libraries an implementation hands to the generic classes it
// inherits: static, its own parameter's, or a generated creator's.
#include "compiler/eTree/Scope/tests/classScopeFixture.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"

namespace zrk::compiler::testing {
namespace {

using argument = eClassImplementation::genericSubclassArgument;
using atl = eClassImplementation::argumentTypeLibrary::kind;

class genericSubclassArgumentsTest : public classScopeTest {
 protected:
  // A generic class of the parameters (their names).
  eClassDeclaration& generic(std::u16string_view name, std::initializer_list<std::u16string_view> parameters) {
    ListBuilder b(ctx.arena());
    for (std::u16string_view p : parameters) b.append(parameter(p));
    return newClass(name, nullptr, {}, {}, false, b.list<const eTypeExpression*>());
  }
  // The implementation c{@V}.
  C& implementation() { return newImplementation(u"c", {}, 50, eTree::makeList(ctx, {parameter(u"V")})); }
  // list{T}: an application of a one-parameter domain.
  const eTypeExpression* listOf(const eTypeExpression* element) {
    const M* list = domain(u"list", eTree::noTypeExpression(), nullptr, eTree::makeList(ctx, {typeVariable(u"E")}));
    auto* info = eTypeNameInfo::_new(ctx, at(2, 1));
    info->setDeclaration(list);
    return make<T::typeApplication>(ctx, make<eTypeName>(ctx, info, make<eScopeExprOpt::noScope>(ctx), intern(u"list"), u"list"),
                                    eTree::makeList(ctx, {element}));
  }
  std::vector<std::u16string> describe(const std::vector<argument>& arguments) {
    std::vector<std::u16string> rows;
    for (const argument& a : arguments) {
      std::u16string row = std::u16string(1, u'0' + a.number) + u" " + eTools::typeExpression2Message(a.type) + u" ";
      switch (a.library.source) {
        case atl::atl_Static:
          row += u"static " + eTools::typeExpression2Message(a.library.type);
          break;
        case atl::atl_Self:
          row += u"self " + std::u16string(a.library.parameter->as<eTypeVariable::name>()->string) + u" " + std::u16string(1, u'0' + a.library.index);
          break;
        case atl::atl_Function:
          row += u"function " + std::u16string(a.library.creator->originalName());
          break;
      }
      rows.push_back(row);
    }
    return rows;
  }
  using rows = std::vector<std::u16string>;
};

TEST_F(genericSubclassArgumentsTest, StaticTypeLibrariesLastArgumentFirst) {
  eClassDeclaration& pair = generic(u"pair", {u"A", u"B"});
  C& c = implementation();
  c.addInheritedClass(refer(pair, eTree::makeList(ctx, {integer(), string()})));
  c.addGenericSubclassArgumentsAll();
  EXPECT_EQ(describe(c.getGenericSubclassArguments(pair)),
            (rows{u"0 test::string static test::string", u"1 test::integer static test::integer"}));
}

TEST_F(genericSubclassArgumentsTest, OwnParametersAreSharedWhenRepeated) {
  eClassDeclaration& pair = generic(u"pair", {u"A", u"B"});
  C& c = implementation();
  c.addInheritedClass(refer(pair, eTree::makeList(ctx, {parameter(u"V"), parameter(u"V")})));
  c.addGenericSubclassArgumentsAll();
  EXPECT_EQ(describe(c.getGenericSubclassArguments(pair)), (rows{u"0 @V self V 0", u"1 @V self V 0"}));
  eClassDeclaration& single = generic(u"one", {u"A"});
  C& other = newImplementation(u"d");
  other.addInheritedClass(refer(single, eTree::makeList(ctx, {parameter(u"W")})));
  other.addGenericSubclassArgumentsAll();
  ASSERT_EQ(other.getGenericSubclassArguments(single).size(), 1u);
  EXPECT_EQ(other.getGenericSubclassArguments(single)[0].library.index, 2147483647u) << "not a parameter of d";
}

TEST_F(genericSubclassArgumentsTest, CreatorsForTypesOfTheParameters) {
  eClassDeclaration& pair = generic(u"pair", {u"A", u"B"});
  eClassDeclaration& one = generic(u"one", {u"A"});
  C& c = implementation();
  const eTypeExpression* list = listOf(parameter(u"V"));
  c.addInheritedClass(refer(pair, eTree::makeList(ctx, {list, list})));
  c.addInheritedClass(refer(one, eTree::makeList(ctx, {list})));
  c.addGenericSubclassArgumentsAll();
  EXPECT_EQ(describe(c.getGenericSubclassArguments(pair)),
            (rows{u"0 test::list{@V} function _mk_tl_0_pair{@A,@B}$imp$", u"1 test::list{@V} function _mk_tl_0_pair{@A,@B}$imp$"}));
  EXPECT_EQ(describe(c.getGenericSubclassArguments(one)), (rows{u"0 test::list{@V} function _mk_tl_0_one{@A}$imp$"}));

  // Each creator: an internal object function with a clause family.
  ePredicateInfo* creator = c.getGenericSubclassArguments(pair)[0].library.creator;
  auto found = c.getMemberDeclaration_nd(intern(u"_mk_tl_0_pair{@A,@B}$imp$"), 0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&infoOf(found[0]), creator);
  EXPECT_TRUE(creator->isInternal());
  EXPECT_EQ(creator->memberKind(), eMemberKind::objectMember);
  EXPECT_FALSE(creator->isStackCheckOnCallRequired());
  auto* type = creator->type()->as<T::arrowType>();
  ASSERT_TRUE(type);
  EXPECT_TRUE(type->result->as<T::typeLibType>());
  EXPECT_EQ(c.getClauseFamily_nd().size(), 2u);
  const eClause* clause = c.getClauseFamily_nd()[0].front();
  EXPECT_EQ(creator->localMemberFirstClauseOpt(), clause->info);
  EXPECT_TRUE(clause->head.empty());
  EXPECT_TRUE(clause->result->as<eTerm::typeExpressionTerm>());
}

TEST_F(genericSubclassArgumentsTest, ReadOnlyTermsTakeCreatorsForStaticTypes) {
  useOptions(u"/readOnlyTerm");
  eClassDeclaration& one = generic(u"one", {u"A"});
  C& c = implementation();
  c.addInheritedClass(refer(one, eTree::makeList(ctx, {integer()})));
  c.addGenericSubclassArgumentsAll();
  EXPECT_EQ(describe(c.getGenericSubclassArguments(one)), (rows{u"0 test::integer function _mk_tl_0_one{@A}$imp$"}));
}

TEST_F(genericSubclassArgumentsTest, EntriesThatAreNotGenericClassesAreSkipped) {
  eClassDeclaration& plain = newClass(u"plain");
  eClassDeclaration& one = generic(u"one", {u"A"});
  C& c = implementation();
  c.addInheritedClass(refer(plain));
  c.addInheritedClass(refer(one));
  c.addGenericSubclassArgumentsAll();
  EXPECT_EQ(text(internalErrorOf([&] { c.getGenericSubclassArguments(one); })),
            "Internal error: eClassImplementation::getGenericSubclassArguments: Cannot find arguments info for "
            "inherited generic class 'one{@A}' in class 'c{@V}'");
  EXPECT_FALSE(internalErrorOf([&] { c.getGenericSubclassArguments(plain); }).empty());
}

}  // namespace
}  // namespace zrk::compiler::testing
