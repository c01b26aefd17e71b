// The term queries that ask the type toolbox: a free variable of an
// inlined pointer type, and the functor of an anonymous predicate's
// closure record.
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/tests/typeToolsFixture.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTools;

class typedTermQueries : public typeToolsTest {
 protected:
  // A variable occurrence with the binding state before it and, when
  // given, a context type.
  const eTerm* variable(const eBindingState* before, const eTypeExpression* contextType) {
    auto* occurrence = eVariableInfo::_new(ctx, at(3, 1));
    occurrence->setBindingStateBefore(before);
    const eTerm* term = make<eTerm::location>(ctx, eTermInfo::_new(ctx, at(3, 1)),
                                              make<eLocation::variableName>(ctx, occurrence, intern(u"X"), u"X"));
    if (contextType) resetContextType(term, contextType);
    return term;
  }
  // An anonymous predicate whose declaration takes the arguments.
  eAnonymousPredicateTermInfo* closure(List<const eTypeExpression*> arguments) {
    auto* info = eAnonymousPredicateTermInfo::_new(ctx, at(4, 1), u"anonymous#1");
    auto* predicate = ePredicateInfo::_new(ctx, at(4, 1), static_cast<int32_t>(arguments.size()),
                                           folded(u"anonymous#1"), u"anonymous#1", testScope,
                                           arrow(CallingConvention::cc_zarnik, arguments), eMemberKind::classMember);
    info->predicateDeclaration(make<M::predicate>(ctx, predicate));
    return info;
  }
};
ZRK_BOTH_TARGETS(typedTermQueries);

TEST_P(typedTermQueries, AFreeVariableOfAnInlinedPointerType) {
  const eTypeExpression* inlinePointer = inlineOf(basic(&B::pointerDeclaration), 8);
  const eBindingState* free = make<eBindingState::freeBS>(ctx);
  const eTerm* term = variable(free, inlinePointer);
  auto [info, location] = isFreeInlinedPointerNotAnonymousVariable(ctx, term);
  EXPECT_EQ(info, term->as<eTerm::location>()->info);
  EXPECT_EQ(location, term->as<eTerm::location>()->value);

  struct row {
    const char* what;
    const eTerm* term;
  };
  for (const row& r : {row{"bound before", variable(make<eBindingState::boundBS>(ctx), inlinePointer)},
                       row{"no context type", variable(free, nullptr)},
                       row{"an inline string", variable(free, inlineOf(basic(&B::stringDeclaration), 8))},
                       row{"a pointer", variable(free, basic(&B::pointerDeclaration))},
                       row{"no variable", signedValue(1)}}) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(isFreeInlinedPointerNotAnonymousVariable(ctx, r.term).first, nullptr);
  }
}

TEST_P(typedTermQueries, TheClosureFunctorIsTheStructureFunctorOfTheFirstArgumentsDomain) {
  eDomainInfo* record = compoundInfo(u"closure", {2});
  const eTypeExpression* closureType = named(declare(record));
  eFunctorInfo& functor = getClosureFunctor(ctx, *closure(list(closureType, basic(&B::integerDeclaration))));
  EXPECT_EQ(&functor, record->_tryGetStructureFunctorInfo());

  EXPECT_EQ(internalErrorOf([&] { getClosureFunctor(ctx, *closure({})); }),
            u"Internal error: Match failed: [ClosureType|_]");
  EXPECT_TRUE(internalErrorOf([&] { getClosureFunctor(ctx, *closure(list(basic(&B::integerDeclaration)))); })
                  .starts_with(u"Internal error: Illegal not-functorless type '"));
}

}  // namespace
}  // namespace zrk::compiler::testing
