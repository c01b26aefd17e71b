// The flattener and the parametrized traversals on clause bodies compiled
// from source through phases 1 to 4 in process (the driver's fixture).
#include "compiler/compiler/driverState.h"
#include "compiler/compiler/tests/driverFixture.h"
#include "compiler/eTree/Flatten/tests/callLifter.h"
#include "compiler/eTree/Parametrized/parametrizedRewriter.h"
#include "compiler/eTree/Parametrized/parametrizedVisitor.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/eTreeEquality.h"

namespace zrk::compiler::testing {
namespace {

// The names of the variable locations met, in order.
class locationNames : public parametrizedVisitorSupport {
 public:
  using parametrizedVisitorSupport::parametrizedVisitorSupport;
  std::vector<std::string> met;

  void visit_eLocation(const eLocation* location, phaseParameter&) override {
    if (auto* named = location->as<eLocation::variableName>()) met.push_back(toUtf8(named->string));
  }
};

class sourceBodiesTest : public DriverFixture {
 protected:
  // The body of the first clause of the name in the implementation of
  // "flat" compiled from the clauses (the class declares run, q, f1, f2).
  const eTerm* bodyOf(const std::string& clauses, std::u16string_view clause) {
    writeFile("flat.zar",
              "class flat\npredicates\n    run : ().\n    q : (integer A, integer B).\n"
              "    f1 : () -> integer.\n    f2 : () -> integer.\nend class flat\n\n"
              "implement flat\nclauses\n" +
                  clauses + "    q(_, _).\n    f1() = 1.\n    f2() = 2.\nend implement flat\n");
    driver::compile1Source(*c, u"flat.zar");
    EXPECT_EQ(listingText(), "Compiling file 'flat.zar'\n");
    for (const eClassImplementation* implementation : c->driver.semanticTree->_getClassImplementation_nd())
      for (const auto& family : implementation->getClauseFamily_nd())
        if (family.front()->name->string == clause)
          return family.front()->body;
    ADD_FAILURE() << "no clause";
    return eTree::noTerm();
  }
};

TEST_F(sourceBodiesTest, FunctionCallsInArgumentsBecomePreTermsOfTheirGoal) {
  const eTerm* body = bodyOf("    run() :- X = 1, q(f1(), f2()), q(X, X).\n", u"run");
  callLifter lifter(c->treeContext);
  EXPECT_EQ(shapeOf(lifter.self().visit_eTerm(body)),
            "((X = 1, ((Vf1 = f1(), Vf2 = f2()), q(Vf1, Vf2))), q(X, X))");
  eTermFlattenerSupport plain(c->treeContext);
  EXPECT_TRUE(eTree::equalValues(plain.self().visit_eTerm(body), body));
}

TEST_F(sourceBodiesTest, AParametrizedVisitMeetsEveryLocationAndARewriteCopies) {
  const eTerm* body = bodyOf("    run() :- X = 1, q(f1(), f2()), q(X, X).\n", u"run");
  locationNames visitor(c->treeContext);
  dummyPhaseParameter never;
  visitor.self().visit_eTerm(body, never);
  EXPECT_EQ(visitor.met, (std::vector<std::string>{"X", "X", "X"}));
  parametrizedRewriterSupport rewriter(c->treeContext);
  const eTerm* copy = rewriter.self().visit_eTerm(body, never);
  EXPECT_NE(copy, body);
  EXPECT_TRUE(eTree::equalValues(copy, body));
}

}  // namespace
}  // namespace zrk::compiler::testing
