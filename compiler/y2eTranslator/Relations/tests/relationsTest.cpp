// Scope relations in process: what the scopes record after translation
// (supported interfaces, opened scopes and namespaces, inherited classes,
// resolutions, delegations, predicates-from entries) and the messages of
// the entries left out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::testing {
namespace {

std::string text(std::u16string_view s) { return toUtf8(s); }

std::vector<std::string> scopeTexts(const std::vector<const eScopeExpr*>& scopes) {
  std::vector<std::string> texts;
  for (const eScopeExpr* scope : scopes) texts.push_back(text(eTools::scopeExpr2Message(scope)));
  return texts;
}

// A resolution as "<alternative> <predicate or interface> [<scope>[::<name>]]".
std::string resolutionText(const eResolution* resolution) {
  std::string out = text(eTree::alternativeName(resolution)) + " ";
  if (auto* interface = resolution->as<eResolution::interfaceResolution>())
    return out + text(eTools::scopeExpr2Message(interface->interface)) + " " +
           text(eTools::scopeExpr2Message(interface->from));
  out += text(eTools::predicateResolution2Message(eTools::tryGetPredicateResolution(resolution)));
  if (auto* external = resolution->as<eResolution::externalFromPredicateResolution>())
    out += " " + text(eTools::term2Message(external->library));
  if (auto* from = resolution->as<eResolution::fromScopePredicateResolution>())
    out += " " + text(eTools::scopeExpr2Message(from->from));
  if (auto* rename = resolution->as<eResolution::renamePredicateResolution>())
    out += " " + text(eTools::scopeExpr2Message(rename->from)) + "::" + text(rename->name.text());
  return out;
}

std::string delegationText(const eDelegation* delegation) {
  if (auto* interface = delegation->as<eDelegation::interfaceDelegation>())
    return "interface " + text(eTools::scopeExpr2Message(interface->interface)) + " to " +
           text(eTools::term2Message(interface->to));
  auto* predicate = delegation->as<eDelegation::predicateDelegation>();
  return text(eTools::predicateResolution2Message(predicate->predicate)) + " to " +
         text(eTools::term2Message(predicate->to));
}

// "predicatesFrom i: p q/1".
std::string fromText(const ePredicatesOrPropertiesFrom* entry) {
  auto [interface, names] = eTree::visit(entry, [](auto* e) { return std::pair(e->interface, e->names); });
  std::string out = text(eTree::alternativeName(entry)) + " " + text(eTools::scopeExpr2Message(interface)) + ":";
  for (const ePredicateResolution* name : names) out += " " + text(eTools::predicateResolution2Message(name));
  return out;
}

class Relations : public ::testing::Test {
 protected:
  // Checks and translates the source as the first file of a compilation;
  // the messages are then in findings().
  void translate(std::string_view source) {
    const yTree::ySyntaxTree* tree = run.parse(source);
    EXPECT_TRUE(run.parseErrors.empty()) << source;
    yTreeChecker::checkSyntaxTree(run.c, tree);
    unit = y2eTranslator::_y2e_CreateAndTranslate(run.c, tree, run.c.state.options(), onInclude);
  }
  // The last scope of the unit with the name (the implementation comes
  // after its class).
  eScopeSupport& scope(std::u16string_view name) {
    eScopeSupport* found = nullptr;
    for (const auto& filed : unit->_getScope_nd())
      if (eScopeSupport* object = eScopeSupport::scopeObject(filed.get()); object && object->originalName() == name)
        found = object;
    if (!found) throw std::runtime_error("no scope " + toUtf8(name));
    return *found;
  }
  eClassImplementation& implementation(std::u16string_view name) {
    return static_cast<eClassImplementation&>(scope(name).mustGetClassImplementation());
  }
  std::vector<std::string> resolutions(std::u16string_view name) {
    std::vector<std::string> texts;
    for (const eResolution* r : implementation(name).getResolution_nd()) texts.push_back(resolutionText(r));
    return texts;
  }
  std::vector<std::string> delegations(std::u16string_view name) {
    std::vector<std::string> texts;
    for (const eDelegation* d : implementation(name).getDelegation_nd()) texts.push_back(delegationText(d));
    return texts;
  }
  std::vector<std::string> fromEntries(std::u16string_view name) {
    auto& interface = static_cast<eInterfaceDefinition&>(scope(name).mustGetInterfaceDefinition());
    std::vector<std::string> texts;
    for (const ePredicatesOrPropertiesFrom* entry : interface.getPredicatesOrPropertiesFrom_nd())
      texts.push_back(fromText(entry));
    return texts;
  }

  CheckerRun run;
  std::unique_ptr<eCompilationUnit> unit;
  IncludeDirectiveHandler onInclude = [](const syntax::cursor*, std::u16string_view, eCompilationUnit&) {};
};

TEST_F(Relations, QualifiersRecordWhatTheyAdmitInSourceOrder) {
  translate(
      "interface i\nend interface i\nclass a\nend class a\n"
      "implement c\n    inherits a, c, b, a\n    supports i, c, m\\i, i\n    open a, n\\, a, pfc\\, pfc\\, b\n"
      "end implement c\n");
  eClassImplementation& c = implementation(u"c");
  EXPECT_EQ(scopeTexts(c.getInheritedClass_nd()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(scopeTexts(c.getSupportedInterface_nd()), (std::vector<std::string>{"i", "m\\i"}));
  EXPECT_EQ(scopeTexts(c.getOpenedScope_nd()), (std::vector<std::string>{"a", "b"}));
  // Besides its own and the root namespace (opened by every scope), each
  // namespace opened, once: n and pfc.
  EXPECT_EQ(c.explicitlyOpenedNamespaceList().size(), 2u);
  EXPECT_EQ(run.findings(),
            (Findings{"213 6:17 The name 'c' in supports/predicates from/opens/inherits/resolve equals to the scope name",
                      "214 6:23 Duplicated name 'a' in the list of scope names",
                      "213 7:17 The name 'c' in supports/predicates from/opens/inherits/resolve equals to the scope name",
                      "214 7:25 Duplicated name 'i' in the list of scope names",
                      "214 8:17 Duplicated name 'a' in the list of scope names"}));
}

TEST_F(Relations, ResolutionsOfEveryKind) {
  translate(
      "implement c\nresolve\n    interface i from a,\n    p/0 from a,\n    q externally,\n"
      "    r/1... from a::r2,\n    s/...-> externally from \"lib.dll\",\n    t/2-> from b\nend implement c\n");
  EXPECT_EQ(resolutions(u"c"),
            (std::vector<std::string>{"interfaceResolution i a", "fromScopePredicateResolution p/0 a",
                                      "externalPredicateResolution q", "renamePredicateResolution r/1... a::r2",
                                      "externalFromPredicateResolution s/->... \"lib.dll\"",
                                      "fromScopePredicateResolution t/2-> b"}));
  EXPECT_EQ(run.findings(), Findings{});
}

// The new resolution is the first argument of the duplicate rule: an
// ellipsis stands for "that many arguments or more".
struct ResolutionPair {
  const char* what;
  const char* earlier;
  const char* later;
  bool recorded;  // the later one is recorded (no message)
};
void PrintTo(const ResolutionPair& p, std::ostream* os) { *os << p.what; }

class ResolutionPairs : public ::testing::TestWithParam<ResolutionPair> {};

const ResolutionPair resolutionPairs[] = {
    {"p/2 then p/3", "p/2", "p/3", true},
    {"p/2 function then p/2 predicate", "p/2->", "p/2", true},
    {"p/3 then p/2 with ellipsis", "p/3", "p/2...", false},
    {"p/2 then p/3 with ellipsis", "p/2", "p/3...", true},
    {"p/2 with ellipsis then p/3", "p/2...", "p/3", false},
    {"p/3 with ellipsis then p/2 with ellipsis", "p/3...", "p/2...", false},
    {"p/2 with ellipsis then p/3 with ellipsis", "p/2...", "p/3...", true},
    {"p/... then p/0", "p/...", "p/0", false},
    {"p then p", "p", "p", false},
};

TEST_P(ResolutionPairs, TheLaterIsRecordedUnlessItRepeatsTheEarlier) {
  CheckerRun run;
  const yTree::ySyntaxTree* tree = run.parse(std::string("implement c\nresolve\n    ") + GetParam().earlier +
                                             " externally,\n    " + GetParam().later + " externally\nend implement c\n");
  ASSERT_TRUE(run.parseErrors.empty());
  IncludeDirectiveHandler onInclude = [](const syntax::cursor*, std::u16string_view, eCompilationUnit&) {};
  auto unit = y2eTranslator::_y2e_CreateAndTranslate(run.c, tree, run.c.state.options(), onInclude);
  auto* c = eScopeSupport::scopeObject(unit->_getScope_nd().back().get());
  auto& implementation = static_cast<eClassImplementation&>(c->mustGetClassImplementation());
  EXPECT_EQ(implementation.getResolution_nd().size(), GetParam().recorded ? 2u : 1u);
  Findings expected;
  if (!GetParam().recorded)
    expected.push_back("228 4:5 A duplicated resolution or delegation for: 'p' (see 3:5)");
  EXPECT_EQ(run.findings(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResolutionPairs, ::testing::ValuesIn(resolutionPairs),
                         zrk::testing::caseName<ResolutionPair>);

TEST_F(Relations, AConflictIsReportedAgainstTheFirstEarlierEntryOnly) {
  translate("implement c\nresolve\n    p from a,\n    p/1 from a,\n    p from b\nend implement c\n");
  EXPECT_EQ(resolutions(u"c"), (std::vector<std::string>{"fromScopePredicateResolution p a"}));
  EXPECT_EQ(run.findings(),
            (Findings{"259 4:5 Resolution or delegation of the predicate or interface 'p' is overridden (see 3:5)",
                      "228 5:5 A duplicated resolution or delegation for: 'p' (see 3:5)"}));
}

TEST_F(Relations, AResolutionFromTheClassItselfIsDroppedWithoutFurtherChecks) {
  translate("implement c\nresolve\n    p from c,\n    p/1 externally,\n    p from c::q\nend implement c\n");
  EXPECT_EQ(resolutions(u"c"), (std::vector<std::string>{"externalPredicateResolution p/1"}));
  EXPECT_EQ(run.findings(),
            (Findings{"213 3:12 The name 'c' in supports/predicates from/opens/inherits/resolve equals to the scope name",
                      "213 5:12 The name 'c' in supports/predicates from/opens/inherits/resolve equals to the scope name"}));
}

TEST_F(Relations, ArityAboveTheLargestIsReportedAndTheEntryDropped) {
  translate(
      "implement c\nresolve\n    p/2147483648 externally,\n    q/2147483647 externally\n"
      "delegate\n    r/4294967294 to f,\n    r to g\nend implement c\n"
      "interface j\npredicates from i\n    s/3000000000, t\nend interface j\n");
  EXPECT_EQ(resolutions(u"c"), (std::vector<std::string>{"externalPredicateResolution q/2147483647"}));
  EXPECT_EQ(delegations(u"c"), (std::vector<std::string>{"r to g"}));
  EXPECT_EQ(fromEntries(u"j"), (std::vector<std::string>{"predicatesFrom i: t"}));
  std::string message = "An arity must be represented as a decimal number in range [0..2147483647]";
  EXPECT_EQ(run.findings(), (Findings{"167 3:6 " + message, "167 6:6 " + message, "167 11:6 " + message}));
}

TEST_F(Relations, DelegationsKeepTheirTargetsAsNames) {
  translate(
      "implement c\ndelegate\n    interface i to f,\n    interface i{integer} to g,\n    interface i to h,\n"
      "    p to f,\n    p to g,\n    q/1 to f,\n    q/2-> to g,\n    q to h\nend implement c\n");
  EXPECT_EQ(delegations(u"c"), (std::vector<std::string>{"interface i to f", "interface i{integer} to g", "p to f",
                                                         "p to g", "q/1 to f", "q/2-> to g"}));
  EXPECT_EQ(run.findings(),
            (Findings{"228 5:5 A duplicated resolution or delegation for: 'i' (see 3:5)",
                      "259 10:5 Resolution or delegation of the predicate or interface 'q' is overridden (see 8:5)"}));
}

TEST_F(Relations, PredicatesFromKeepTheLaterOfTwoAndNoEmptyEntry) {
  translate(
      "interface j\npredicates from i\n    p, q/1, p\npredicates from i\n    q/1\npredicates from i{integer}\n"
      "    q/1\nproperties from i\n    p\npredicates from j\n    r\nend interface j\n");
  EXPECT_EQ(fromEntries(u"j"), (std::vector<std::string>{"predicatesFrom i: q/1 p", "predicatesFrom i{integer}: q/1",
                                                         "propertiesFrom i: p"}));
  EXPECT_EQ(run.findings(),
            (Findings{"228 3:5 A duplicated resolution or delegation for: 'p' (see 3:13)",
                      "228 5:5 A duplicated resolution or delegation for: 'q' (see 3:8)",
                      "213 10:17 The name 'j' in supports/predicates from/opens/inherits/resolve equals to the scope "
                      "name"}));
}

}  // namespace
}  // namespace zrk::compiler::testing
