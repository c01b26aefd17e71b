// The phase's calculations on hand-made, linked terms: constant values
// with their recursion check, each constant and domain analysed once
// whoever asks first (the constants pass, the domain pass or an evaluator
// on demand), the conversion of integral values of real constants, and
// cycles through the evaluator.
#include "compiler/Semantics/Constants/semanticCalculate.h"
#include "compiler/eTree/Calculate/tests/calculateFixture.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"

namespace zrk::compiler::testing {
namespace {

class calculationTest : public calculateTest {
 protected:
  // A constant whose value term may name the constant itself.
  eConstantInfo* constant(std::u16string_view name, const eTypeExpression* type = eTree::noTypeExpression()) {
    return eConstantInfo::_new(ctx, at(12, 1), folded(name), name, testScope, type, eTree::noTerm());
  }
  const eTerm* nameOfConstant(eConstantInfo* info) {
    return nameOf(make<M::constant>(ctx, info), info->originalName());
  }
  // An integral domain with a range and no size, whose parent is given.
  eDomainInfo* integralDomain(std::u16string_view name, std::optional<const eTypeName*> parent, const eTerm* low,
                              const eTerm* high) {
    return domainInfo(name, make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(6, 1)), parent,
                                                  make<eRange>(ctx, low, high), eTree::noTerm()));
  }
  const eTypeName* parentName(eDomainInfo* parent) {
    return named(declare(parent))->as<T::typeName>()->name;
  }
  const eTerm* upperbound(eDomainInfo* domain) {
    const eTerm* operatorName = make<E::namedTerm>(
        ctx, eTermInfo::_new(ctx, at(4, 1)), make<eScopeExprOpt::noScope>(ctx),
        make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(4, 1)), folded(u"upperbound"), u"upperbound"));
    const eTerm* type = make<E::typeExpressionTerm>(ctx, eBaseInfo::_new(ctx, at(4, 7)), named(declare(domain)));
    return make<E::termReference>(ctx, eTermReferenceInfo::_private_new(ctx, apply(operatorName, {type})));
  }
  std::string valueOf(eConstantInfo* info) { return show(*info->_tryGetValue()); }
  // The codes reported after the first `before` ones.
  std::vector<uint32_t> codesSince(size_t before) {
    std::vector<uint32_t> all = codes();
    return std::vector<uint32_t>(all.begin() + std::ptrdiff_t(before), all.end());
  }

  semanticCalculate analysis{ctx};
};

TEST_P(calculationTest, AConstantIsCalculatedOnceAndStored) {
  eConstantInfo* a = constant(u"a");
  a->setValueTerm(op(K::plusPredicate, {u(1), op(K::mulPredicate, {u(2), u(3)})}));
  analysis.constantSemantic(analysis.evaluator(), *a);
  EXPECT_EQ(valueOf(a), "value 7u");
  const termValue* stored = a->_tryGetValue();
  analysis.constantSemantic(analysis.evaluator(), *a);
  EXPECT_EQ(a->_tryGetValue(), stored);
  EXPECT_TRUE(codes().empty());
}

TEST_P(calculationTest, ArithmeticFaultsAreReportedOnceWhoeverAsksFirst) {
  struct Case {
    const char* what;
    const eTerm* value;
    std::vector<uint32_t> codes;
  };
  const Case cases[] = {
      {"division by zero", op(K::intDivPredicate, {u(10), u(0)}), {225, 514}},
      {"overflow", op(K::minusPredicate, {s(INT64_MIN), u(1)}), {302}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t before = codes().size();
    eConstantInfo* k = constant(u"k");
    k->setValueTerm(c.value);
    // An evaluator asks first, then the constants pass meets it again.
    analysis.evaluator()._calculateTerm(nameOfConstant(k));
    analysis.constantSemantic(analysis.evaluator(), *k);
    EXPECT_EQ(codesSince(before), c.codes);
  }
}

TEST_P(calculationTest, AConstantDefinedThroughItselfIsReportedOnce) {
  eConstantInfo* d = constant(u"d");
  d->setValueTerm(op(K::plusPredicate, {nameOfConstant(d), u(1)}));
  analysis.constantSemantic(analysis.evaluator(), *d);
  EXPECT_EQ(codes(), std::vector<uint32_t>{211});
  EXPECT_EQ(text(lastMessage().text), "Recursive declaration 'd'");
  EXPECT_EQ(d->_tryGetValue()->kind(), termValue::Kind::fatalError);
  EXPECT_TRUE(d->errorFlag());
}

TEST_P(calculationTest, TwoConstantsNamingEachOtherMarkTheFirstAndReportItOnce) {
  eConstantInfo* a = constant(u"a");
  eConstantInfo* b = constant(u"b");
  a->setValueTerm(nameOfConstant(b));
  b->setValueTerm(nameOfConstant(a));
  analysis.constantSemantic(analysis.evaluator(), *a);
  analysis.constantSemantic(analysis.evaluator(), *b);
  EXPECT_EQ(codes(), std::vector<uint32_t>{211});
  EXPECT_EQ(text(lastMessage().text), "Recursive declaration 'a'");
  EXPECT_TRUE(a->errorFlag());
  EXPECT_FALSE(b->errorFlag());
  EXPECT_EQ(b->_tryGetValue()->kind(), termValue::Kind::fatalError);
}

TEST_P(calculationTest, ARealConstantOfAnIntegralValueBecomesReal) {
  eConstantInfo* top = constant(u"top", basic(&B::realDeclaration));
  eConstantInfo* inner = constant(u"inner", basic(&B::realDeclaration));
  inner->setValueTerm(u(3));
  top->setValueTerm(nameOfConstant(inner));
  analysis.constantSemantic(analysis.evaluator(), *top);
  // Calculated inside another's calculation, inner keeps its integer.
  EXPECT_EQ(valueOf(inner), "value 3u");
  EXPECT_EQ(valueOf(top), "value 3");
  EXPECT_NE(top->_getValueTerm()->as<E::constant>()->literal->as<eLiteral::float_>(), nullptr);
  eConstantInfo* wide = constant(u"wide", basic(&B::realDeclaration));
  wide->setValueTerm(u(UINT64_MAX));
  analysis.constantSemantic(analysis.evaluator(), *wide);
  EXPECT_EQ(wide->_getValueTerm()->as<E::constant>()->literal->as<eLiteral::float_>()->value, 18446744073709551616.0);
}

TEST_P(calculationTest, ANameThatIsNoConstantExpressionIsReportedAtTheWholeValue) {
  eConstantInfo* unresolved = constant(u"u");
  unresolved->setValueTerm(op(K::plusPredicate, {nameOf(nullptr, u"nothing"), u(1)}));
  analysis.constantSemantic(analysis.evaluator(), *unresolved);
  EXPECT_TRUE(codes().empty());
  eConstantInfo* variable = constant(u"v");
  variable->setValueTerm(op(K::plusPredicate, {var(u"X"), u(1)}));
  analysis.constantSemantic(analysis.evaluator(), *variable);
  EXPECT_EQ(codes(), std::vector<uint32_t>{204});
}

TEST_P(calculationTest, ADomainAnalysedOnDemandIsNotAnalysedAgain) {
  eDomainInfo* d = integralDomain(u"d", std::nullopt, u(10), u(1));
  eConstantInfo* k = constant(u"k");
  k->setValueTerm(upperbound(d));
  analysis.constantSemantic(analysis.evaluator(), *k);
  analysis.domainSemantic(analysis.evaluator(), *d);
  EXPECT_EQ(codes(), std::vector<uint32_t>{201});
  EXPECT_EQ(valueOf(k), "value 1u");
  auto* properties = std::get_if<eDomainInfo::integralProperties>(d->_tryGetNumericProperties());
  ASSERT_NE(properties, nullptr);
  EXPECT_EQ(properties->bitSize, 32u);
}

TEST_P(calculationTest, ACycleThroughTheEvaluatorIsReportedOnce) {
  eConstantInfo* k = constant(u"k");
  eDomainInfo* d = integralDomain(u"d", std::nullopt, u(0), nameOfConstant(k));
  k->setValueTerm(upperbound(d));
  analysis.constantSemantic(analysis.evaluator(), *k);
  analysis.domainSemantic(analysis.evaluator(), *d);
  EXPECT_EQ(codes(), std::vector<uint32_t>{211});
  EXPECT_EQ(text(lastMessage().text), "Recursive declaration 'k'");
  EXPECT_EQ(k->_tryGetValue()->kind(), termValue::Kind::fatalError);
}

TEST_P(calculationTest, IntegralDomainsUnderAParent) {
  struct Case {
    const char* what;
    const eTerm* low;
    const eTerm* high;
    std::vector<uint32_t> codes;
  };
  const Case cases[] = {
      {"inside", u(10), u(20), {}},
      {"upper bound outside", u(50), u(200), {208}},
      {"lower bound outside", s(-1), u(50), {208}},
  };
  eDomainInfo* parent = integralDomain(u"p", std::nullopt, u(0), u(100));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t before = codes().size();
    eDomainInfo* child = integralDomain(u"q", parentName(parent), c.low, c.high);
    analysis.domainSemantic(analysis.evaluator(), *child);
    EXPECT_EQ(codesSince(before), c.codes);
    EXPECT_EQ(child->unifyOperationKind(), basicTypes::unifyOperationKind::unifyAs_Unsigned);
  }
}

TEST_P(calculationTest, TheStateIsClearedForTheNextRun) {
  eConstantInfo* a = constant(u"a");
  a->setValueTerm(u(1));
  analysis.constantSemantic(analysis.evaluator(), *a);
  analysis.clear();
  // A constant marked in the earlier chain is no recursion now.
  eConstantInfo* b = constant(u"b");
  b->setValueTerm(u(2));
  b->recursionFlag(1);
  analysis.constantSemantic(analysis.evaluator(), *b);
  EXPECT_EQ(valueOf(b), "value 2u");
  EXPECT_TRUE(codes().empty());
}

TEST_P(calculationTest, AComponentNameIsAStringLiteralOrAStringConstantWithItsValue) {
  EXPECT_EQ(text(analysis._getFromComponentName(str(u"kernel"))), "kernel");
  eConstantInfo* name = constant(u"name");
  name->setValueTerm(str(u"lib"));
  analysis.constantSemantic(analysis.evaluator(), *name);
  EXPECT_EQ(text(analysis._getFromComponentName(nameOfConstant(name))), "lib");
  EXPECT_EQ(name->_getUsed(), eMemberInfo::isUsedState::usedState);
  EXPECT_TRUE(codes().empty());
  // Read, not calculated: a constant without its value does not qualify.
  eConstantInfo* later = constant(u"later");
  later->setValueTerm(str(u"lib"));
  EXPECT_EQ(text(analysis._getFromComponentName(nameOfConstant(later))), "");
  EXPECT_EQ(text(analysis._getFromComponentName(u(1))), "");
  EXPECT_EQ(codes(), (std::vector<uint32_t>{200, 200}));
}

ZRK_BOTH_TARGETS(calculationTest);

}  // namespace
}  // namespace zrk::compiler::testing
