// The members a scope makes that the program never declares: implicit
// predicate domains of arrow types and the explicit forms of members with
// the program-point attribute.
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/Scope/tests/classScopeFixture.h"
#include "compiler/eTree/Texts/flowTexts.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeTools/parameterSizes.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "foundation/format.h"

namespace zrk::compiler::testing {
namespace {

class implicitDomainsTest : public classScopeTest {
 protected:
  // A predicate (or function) type of the convention over integers.
  const eTypeExpression* arrow(int32_t arity, bool function, CallingConvention convention) {
    return eTools::mk_arrowType(ctx, at(2, 1), integers(arity), function ? integer() : eTree::noTypeExpression(),
                                predicateMode::pm_procedure, convention);
  }
  std::u16string domainName(const M* domain) { return std::u16string(eTools::getMemberInfo(domain)->originalName()); }
  uint32_t parameters(const eTypeExpression* type) { return eTypeTools::_getParametersSize_byArrowType(ctx, type); }
  uint32_t addressSize() { return state.target().addressSizeInBytes(); }
};

TEST_F(implicitDomainsTest, OneDomainPerConventionSizeAndArity) {
  trialScope& s = newScope(u"s");
  const eTypeExpression* first = arrow(2, false, CallingConvention::cc_zarnik);
  const M* domain = s.addImplicitPredicateDomain(first);
  uint32_t size = parameters(first);
  EXPECT_EQ(domainName(domain), format(u"$_arrowtype_zarnik_%u$s$2$domain$", size));
  EXPECT_EQ(s.addImplicitPredicateDomain(arrow(2, false, CallingConvention::cc_zarnik)), domain);
  EXPECT_EQ(s.getDomain_nd().size(), 1u) << "the second call adds nothing";

  eDomainInfo* info = domain->as<M::domain>()->info;
  EXPECT_EQ(first->as<T::arrowType>()->info->originalPredicateDomainOpt(), domain);
  EXPECT_TRUE(info->isInternal());
  EXPECT_EQ(info->_getUsed(), eMemberInfo::isUsedState::usedState);
  EXPECT_EQ(info->_tryGetNormalizedType(), first);
  EXPECT_EQ(info->memberKind(), eMemberKind::classMember);

  struct row {
    const char* what;
    const eTypeExpression* type;
    std::u16string expected;
  };
  std::vector<row> rows{
      {"a function of the language's convention",
       arrow(2, true, CallingConvention::cc_zarnik),
       format(u"$_arrowtype_zarnik_%u$s$2$domain$", size + addressSize())},
      {"a function of another convention",
       arrow(2, true, CallingConvention::cc_c),
       format(u"$_arrowtype_c_%u$s$2$domain$", parameters(arrow(2, true, CallingConvention::cc_c)))},
      {"another arity", arrow(1, false, CallingConvention::cc_zarnik),
       format(u"$_arrowtype_zarnik_%u$s$1$domain$", parameters(arrow(1, false, CallingConvention::cc_zarnik)))},
  };
  for (const row& r : rows) EXPECT_EQ(domainName(s.addImplicitPredicateDomain(r.type)), r.expected) << r.what;
  EXPECT_EQ(s.getDomain_nd().size(), 1 + rows.size());
}

TEST_F(implicitDomainsTest, TheScopesTypeParametersAreInTheName) {
  trialScope& plain = newScope(u"g");
  trialScope& generic = newScope(u"g", scopeKind::classDeclaration, {}, eTree::makeList(ctx, {parameter(u"T")}));
  std::u16string a = domainName(plain.addImplicitPredicateDomain(arrow(1, false, CallingConvention::cc_zarnik)));
  std::u16string b = domainName(generic.addImplicitPredicateDomain(arrow(1, false, CallingConvention::cc_zarnik)));
  EXPECT_NE(a, b);
  EXPECT_NE(b.find(u"$g{@T}$"), std::u16string::npos) << text(b);
}

TEST_F(implicitDomainsTest, OnlyArrowTypes) {
  trialScope& s = newScope(u"s");
  EXPECT_EQ(text(internalErrorOf([&] { s.addImplicitPredicateDomain(integer()); })),
            "Internal error: eScopeSupport::addImplicitPredicateDomain: Arrow type expression is expected: 'test::integer'");
}

TEST_F(implicitDomainsTest, TheExplicitFormOfAProgramPointPredicate) {
  eInterfaceDefinition& s = newInterface(u"s");
  attribute* programPoint = marker<programPointAttribute>(u"programPoint");
  attribute* other = marker<sealedAttribute>(u"sealed");
  const eTypeExpression* type = arrow(1, false, CallingConvention::cc_zarnik);
  auto* info = ePredicateInfo::_new(ctx, at(14, 1), 1, folded(u"myPred"), u"myPred", s, type,
                                    eMemberKind::objectMember, eTree::makeList(ctx, {programPoint, other}));
  info->setLinkName(eTools::mk_StringConstant(ctx, at(14, 9), u"my_pred"));
  const M* attributed = make<M::predicate>(ctx, info);
  s.addMember_withCheck(attributed);

  const M* support = s.addProgramPointSupportPredicate(attributed);
  ASSERT_TRUE(support->as<M::predicate>());
  ePredicateInfo& explicitInfo = infoOf(support);
  EXPECT_EQ(explicitInfo.name(), intern(u"mypred_explicit"));
  EXPECT_EQ(explicitInfo.originalName(), u"myPred_explicit");
  EXPECT_EQ(explicitInfo.arity(), 2);
  EXPECT_EQ(explicitInfo.memberKind(), eMemberKind::objectMember);
  EXPECT_EQ(explicitInfo.isImplicitProgramPointSupportPredicate(), info);
  EXPECT_EQ(info->ppSupportPredicateOpt(), support);
  EXPECT_EQ(std::vector<attribute*>(explicitInfo.attributeList().begin(), explicitInfo.attributeList().end()),
            (std::vector<attribute*>{other}));
  EXPECT_EQ(explicitInfo._tryGetLinkName(), info->_tryGetLinkName());
  EXPECT_EQ(s.getMemberDeclaration_nd(intern(u"mypred_explicit"), 2), (std::vector<const M*>{support}));

  auto* extended = explicitInfo.type()->as<T::arrowType>();
  ASSERT_TRUE(extended);
  List<const eTypeExpression*> arguments = extended->arguments->list();
  ASSERT_EQ(arguments.size(), 2u);
  EXPECT_EQ(eTools::typeExpression2Message(arguments.front()), u"core::programPoint");
  EXPECT_EQ(eTools::flowPattern2Message(extended->flows), u"(i,i)");
  EXPECT_FALSE(extended->info->hasImplicitProgramPointArgument());
  EXPECT_TRUE(extended->info->isExtendedWithProgramPoint());
  EXPECT_EQ(extended->info->originalArity(), 2);

  // The attributed predicate keeps its type and gains the implicit argument.
  auto* own = type->as<T::arrowType>();
  EXPECT_TRUE(own->info->hasImplicitProgramPointArgument());
  EXPECT_FALSE(own->info->isExtendedWithProgramPoint());
  EXPECT_EQ(own->arguments->list().size(), 1u);
  EXPECT_EQ(eTools::flowPattern2Message(own->flows), u"(i)");
}

TEST_F(implicitDomainsTest, AllInFlowsAndConstructors) {
  trialScope& s = newScope(u"s");
  auto* info = eArrowTypeInfo::_new(ctx, at(2, 1), predicateMode::pm_procedure, CallingConvention::cc_zarnik, 1);
  const eTypeExpression* allIn = make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, integers(1)),
                                                    make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(),
                                                    make<eFlowPattern::allIn>(ctx, at(2, 1)));
  const M* created = make<M::constructor>(ctx, ePredicateInfo::_new_constructor(
                                                   ctx, at(15, 1), 1, folded(u"make"), u"make", s, allIn,
                                                   eTree::makeList(ctx, {marker<programPointAttribute>(u"programPoint")})));
  const M* support = s.addProgramPointSupportPredicate(created);
  ASSERT_TRUE(support->as<M::constructor>());
  EXPECT_EQ(infoOf(support).memberKind(), eMemberKind::objectMember);
  EXPECT_TRUE(infoOf(support).isConstructor());
  EXPECT_TRUE(infoOf(support).type()->as<T::arrowType>()->flows->as<eFlowPattern::allIn>());

  EXPECT_TRUE(runTimeErrorOf([&] { s.addProgramPointSupportPredicate(constant(s, u"k")); }));
}

}  // namespace
}  // namespace zrk::compiler::testing
