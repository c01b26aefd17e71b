// The inline argument attribute: where it may stand, the evaluation and
// checks of its size against the argument's type, and the size it hands
// to the functor's layout.
#include <string>
#include <vector>

#include "compiler/eTree/Attribute/inlineArgumentAttribute.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/TypeTools/typeSizes.h"
#include "compiler/eTree/tests/layoutFixture.h"

namespace zrk::compiler::testing {
namespace {

using Ctx = attribute::attributeContext;

class inlineArgumentTest : public layoutTest {
 protected:
  const eTypeExpression* str() { return basic(&B::stringDeclaration); }
  const eTypeExpression* str8() { return basic(&B::string8Declaration); }
  // The functor declaration of a structure of the one argument.
  const M* structureFunctor(const eTypeExpression* argument, int32_t typeParameters = 0) {
    eFunctorInfo* functor = functorOf(u"f", list(argument));
    compound(u"s", {functor}, {}, typeParameters);
    return make<M::functor>(ctx, functor);
  }
  // inline(size) (inline without a size term) on the first argument,
  // calculated for the member.
  inlineArgumentAttribute* calculated(const M* member, const eTerm* size) {
    const eTerm* term = size ? make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at(7, 3)),
                                                           nameTerm(u"inline"), eTree::makeList(ctx, {size}))
                             : nameTerm(u"inline");
    auto* a = static_cast<inlineArgumentAttribute*>(attributeOf(term, Ctx::aCtx_argument, 1));
    a->onCalculate(member);
    return a;
  }
  const eTerm* real(double value) {
    return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at(7, 10)), make<eLiteral::float_>(ctx, value));
  }
  // A structure domain of one integer.
  eDomainInfo* structure_(std::u16string_view name) { return structure(name, list(basic(&B::integerDeclaration))); }
  size_t mark = 0;
};
ZRK_BOTH_TARGETS(inlineArgumentTest);

TEST_P(inlineArgumentTest, ASizedStringIsRecorded) {
  auto* a = calculated(structureFunctor(str()), integral(64));
  EXPECT_TRUE(codesSince(mark).empty());
  EXPECT_EQ(a->_tryGetInlineSizeOpt(), std::optional<std::optional<uint32_t>>(64u));
  EXPECT_EQ(a->_toMessage(), u"inline(64)");
  EXPECT_EQ(eTypeTools::_getTypeSize_InMemory_inlinedType(ctx, str(), 64), 128u) << "64 characters, 128 bytes";

  auto* structure = calculated(structureFunctor(nameOf(structure_(u"point"))), nullptr);
  EXPECT_TRUE(codesSince(mark).empty());
  EXPECT_EQ(structure->_tryGetInlineSizeOpt(), std::optional<std::optional<uint32_t>>(std::in_place))
      << "inline with the size of its type";
}

TEST_P(inlineArgumentTest, SizeChecks) {
  struct row {
    const char* what;
    const eTypeExpression* type;
    const eTerm* size;
    std::vector<uint32_t> codes;
    std::u16string text;
    Severity severity;
  };
  const eTypeExpression* point = nameOf(structure_(u"point"));
  std::vector<row> rows{
      {"no size for a string", str(), nullptr, {200}, u"Size for inline type '_builtIn::string' is expected", Severity::error},
      {"a string needs two bytes", str(), integral(1), {156},
       u"The 'unexpected size value 1 for the inline type '_builtIn::string'' is ignored here", Severity::error},
      {"negative", str(), signedValue(-1), {156},
       u"The 'unexpected size value -1 for the inline type '_builtIn::string'' is ignored here", Severity::error},
      {"past 32 bits", str(), integral(4294967296u), {156},
       u"The 'unexpected size value 4294967296 for the inline type '_builtIn::string'' is ignored here", Severity::error},
      {"a structure takes no size", point, integral(8), {156},
       u"The 'unexpected size value 8 for the inline type 'test::point'' is ignored here", Severity::warning},
      {"not integral", str(), real(2.5), {202}, u"Not an integral expression", Severity::error},
      {"not constant", str(), nameTerm(u"X"), {204}, u"Not a constant expression", Severity::error},
      {"an integer cannot be inlined", basic(&B::integerDeclaration), integral(4), {191},
       u"Unsupported or unexpected attribute: 'inline(4)'", Severity::warning},
      {"nor with a size past 32 bits", basic(&B::integerDeclaration), integral(4294967296u), {156},
       u"The 'unexpected integral value 4294967296' is ignored here", Severity::warning},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    auto* a = calculated(structureFunctor(r.type), r.size);
    EXPECT_EQ(codesSince(mark), r.codes);
    EXPECT_EQ(text(collected().back().text), text(r.text));
    EXPECT_EQ(collected().back().severity, r.severity);
    bool seeAlso = r.codes[0] == 200 || r.text.find(u"size value") != std::u16string::npos;
    EXPECT_EQ(collected().back().seeAlso.size(), seeAlso ? 1u : 0u) << "the type or the attribute";
    EXPECT_TRUE(a->errorFlag());
    EXPECT_FALSE(a->_tryGetInlineSizeOpt()) << "laid out as an ordinary argument";
  }
  for (const eTypeExpression* oneByte : {str8(), basic(&B::pointerDeclaration)}) {
    auto* a = calculated(structureFunctor(oneByte), integral(1));
    EXPECT_TRUE(codesSince(mark).empty());
    EXPECT_EQ(a->_tryGetInlineSizeOpt(), std::optional<std::optional<uint32_t>>(1u));
  }
}

// A size whose block of bytes passes the layout's 32-bit offsets would
// overflow every layout and size computation after it: it is refused.
TEST_P(inlineArgumentTest, ABlockPastTheLayoutsOffsetsIsRefused) {
  auto* wide = calculated(structureFunctor(str()), integral(2000000000u));
  EXPECT_EQ(codesSince(mark), std::vector<uint32_t>{156});
  EXPECT_EQ(text(collected().back().text),
            "The 'unexpected size value 2000000000 for the inline type '_builtIn::string'' is ignored here");
  EXPECT_FALSE(wide->_tryGetInlineSizeOpt());
  EXPECT_TRUE(calculated(structureFunctor(str8()), integral(2000000000u))->_tryGetInlineSizeOpt());
  EXPECT_FALSE(calculated(structureFunctor(str8()), integral(4294967295u))->_tryGetInlineSizeOpt());
}

TEST_P(inlineArgumentTest, WhereItMayStand) {
  const M* generic = structureFunctor(str(), 1);
  const M* predicate = make<M::predicate>(
      ctx, ePredicateInfo::_new(ctx, at(8, 1), 1, folded(u"p"), u"p", testScope,
                                arrow(CC::cc_zarnik, list(str())), eMemberKind::classMember));
  eFunctorInfo* two = functorOf(u"a", list(str()));
  compound(u"packed", {two, functorOf(u"b", list(str()))});
  for (const M* member : {generic, predicate, static_cast<const M*>(make<M::functor>(ctx, two))}) {
    auto* a = calculated(member, integral(16));
    EXPECT_EQ(codesSince(mark), std::vector<uint32_t>{191});
    EXPECT_FALSE(a->_tryGetInlineSizeOpt());
  }
}

TEST_P(inlineArgumentTest, TheSizeIsEvaluatedAfterLinking) {
  auto* constant = eConstantInfo::_new(ctx, at(4, 1), folded(u"n"), u"n", testScope, eTree::noTypeExpression(),
                                       integral(16));
  const eTerm* size = nameTerm(u"n");
  auto* a = static_cast<inlineArgumentAttribute*>(attributeOf(
      make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at(7, 3)), nameTerm(u"inline"),
                                   eTree::makeList(ctx, {size})),
      Ctx::aCtx_argument, 1));
  EXPECT_EQ(a->_toMessage(), u"inline(n)");
  const eTerm* linked = nameTerm(u"n");
  linked->as<eTerm::namedTerm>()->selector->info->setMemberDeclaration(make<M::constant>(ctx, constant));
  a->sem_linkAttributeArguments([&](const eTerm* term, eScope&) { return term == size ? linked : nullptr; },
                                testScope);
  EXPECT_EQ(a->sizeTerm(), linked);
  a->onCalculate(structureFunctor(str()));
  EXPECT_TRUE(codesSince(mark).empty());
  EXPECT_EQ(a->_tryGetInlineSizeOpt(), std::optional<std::optional<uint32_t>>(16u));
}

}  // namespace
}  // namespace zrk::compiler::testing

namespace zrk::compiler::testing {
namespace {

class inlineDomainsTest : public inlineArgumentTest {
 protected:
  // A structure domain whose one argument, of the type, is held inline.
  eDomainInfo* holder(std::u16string_view name, const eTypeExpression* argument) {
    auto* inlined = static_cast<argumentAttribute*>(attributeOf(nameTerm(u"inline"), Ctx::aCtx_argument, 1));
    auto* info = eArrowTypeInfo::_new(ctx, at(8, 1), predicateMode::pm_procedure, CC::cc_zarnik, 1, false,
                                      eTree::makeList<argumentAttribute*>(ctx, {inlined}));
    auto* type = make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, list(argument)),
                                    make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(),
                                    make<eFlowPattern::allIn>(ctx, at(8, 1)));
    auto* functor = eFunctorInfo::_new(ctx, at(8, 1), 1, folded(name), ctx.keepText(name), testScope, type);
    eDomainInfo* domain = compound(name, {functor});
    inlined->onCalculate(make<M::functor>(ctx, functor));
    functor->sem_startFunctor();
    return domain;
  }
  eDomainInfo* unionOf(std::u16string_view name, std::initializer_list<eDomainInfo*> components) {
    // Two alternatives: no structure of its own.
    eDomainInfo* domain =
        compound(name, {functorOf(std::u16string(name) + u"a", list()), functorOf(std::u16string(name) + u"b", list())});
    domain->isFunctorlessUnion(true);
    domain->unionComponents(eTree::makeList<eDomainInfo*>(ctx, components));
    return domain;
  }
};
ZRK_BOTH_TARGETS(inlineDomainsTest);

TEST_P(inlineDomainsTest, InlineArgumentsReachTheirDomainsThroughUnions) {
  eDomainInfo* point = structure_(u"point");
  eDomainInfo* other = structure_(u"other");
  eDomainInfo* box = holder(u"box", nameOf(point));
  eFunctorInfo* structure = box->_tryGetStructureFunctorInfo();
  ASSERT_NE(structure, nullptr);
  EXPECT_TRUE(structure->hasInlineArguments());
  ASSERT_EQ(structure->inlineArgumentMap().size(), 1u);
  EXPECT_EQ(structure->inlineArgumentMap().at(1).domain, point);
  EXPECT_TRUE(structure->sem_isInlineArgument(*point));
  EXPECT_TRUE(box->sem_hasInlineArgument(*point));
  EXPECT_FALSE(box->sem_hasInlineArgument(*other));
  EXPECT_FALSE(point->sem_hasInlineArgument(*point));
  EXPECT_FALSE(point->_tryGetStructureFunctorInfo()->hasInlineArguments());

  // Through a union held inline: its components' inline arguments count.
  eDomainInfo* shapes = unionOf(u"shapes", {box, other});
  EXPECT_TRUE(shapes->sem_hasInlineArgument(*point));
  eDomainInfo* outer = holder(u"outer", nameOf(shapes));
  EXPECT_TRUE(outer->sem_hasInlineArgument(*shapes));
  EXPECT_TRUE(outer->sem_hasInlineArgument(*point));
  EXPECT_FALSE(outer->sem_hasInlineArgument(*other));
}

TEST_P(inlineDomainsTest, ACircleOfInlineUnionsEndsTheSearch) {
  eDomainInfo* point = structure_(u"point");
  eDomainInfo* loop = unionOf(u"loop", {});
  eDomainInfo* inner = holder(u"inner", nameOf(loop));
  loop->unionComponents(eTree::makeList<eDomainInfo*>(ctx, {inner}));
  EXPECT_TRUE(inner->sem_hasInlineArgument(*loop));
  EXPECT_FALSE(loop->sem_hasInlineArgument(*point));
  EXPECT_FALSE(inner->sem_hasInlineArgument(*point));
}

TEST_P(inlineDomainsTest, AFunctorOfAnotherTypeIsAnInternalError) {
  auto* functor = eFunctorInfo::_new(ctx, at(8, 1), 0, folded(u"odd"), u"odd", testScope, basic(&B::integerDeclaration));
  EXPECT_EQ(text(internalErrorOf([&] { functor->sem_startFunctor(); })),
            "Internal error: Match failed: arrowType(AT_info, AT_list, _, _, _)");
}

}  // namespace
}  // namespace zrk::compiler::testing
