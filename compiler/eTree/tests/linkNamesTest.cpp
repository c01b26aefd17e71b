// Link names of predicates for x86 and x64: the mangled form (against
// llvm-undname where its pieces are not back-referenced), the A/W letter
// and the C-style forms of API calls, the choice among the forms, the
// 8-bit form and the name a DLL is searched for.
#include <string>
#include <vector>

#include "compiler/eTree/DeclInfo/apiDecoration.h"
#include "compiler/eTree/DeclInfo/predicateExternalNames.h"
#include "compiler/eTree/DeclInfo/predicateNameMangling.h"
#include "compiler/eTree/tests/layoutFixture.h"
#include "platform/tests/peerTools.h"

namespace zrk::compiler::testing {
namespace {

using namespace predicateNameMangling;
using apiDecoration::decorationKind;

class linkNamesTest : public layoutTest {
 protected:
  const eTypeExpression* str() { return basic(&B::stringDeclaration); }
  const eTypeExpression* str8() { return basic(&B::string8Declaration); }
  const eTypeExpression* integer() { return basic(&B::integerDeclaration); }
  const eTypeExpression* unsignedType() { return basic(&B::unsignedDeclaration); }
  const eFlow* in() { return make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(6, 1))); }
  const eFlow* out() { return make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(6, 1))); }
  const eFlowPattern* flows(std::vector<const eFlow*> f) {
    ListBuilder list(ctx.arena());
    for (const eFlow* flow : f) list.append(flow);
    return make<eFlowPattern::flowPattern>(ctx, list.list<const eFlow*>());
  }
  const eFlowPattern* inputs(size_t n) { return flows(std::vector<const eFlow*>(n, in())); }

  struct declaration {
    std::vector<const eTypeExpression*> arguments;
    const eTypeExpression* result = eTree::noTypeExpression();
    const eFlowPattern* flows = nullptr;  // all input when null
    CC convention = CC::cc_zarnik;
    bool isAPI = false;
  };
  // A predicate of the scope, its type normalized.
  ePredicateInfo* predicate(std::u16string_view name, eScope& scope, const declaration& d) {
    ListBuilder arguments(ctx.arena());
    for (auto* a : d.arguments) arguments.append(a);
    auto* info = eArrowTypeInfo::_new(ctx, at(8, 1), predicateMode::pm_procedure, d.convention,
                                      static_cast<int32_t>(d.arguments.size()), d.isAPI);
    auto* type = make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, arguments.list<const eTypeExpression*>()),
                                    make<eEllipsisType::noEllipsis>(ctx), d.result,
                                    d.flows ? d.flows : inputs(d.arguments.size()));
    auto* p = ePredicateInfo::_new(ctx, at(8, 1), static_cast<int32_t>(d.arguments.size()), folded(name),
                                   ctx.keepText(name), scope, type, eMemberKind::classMember);
    p->setNormalizedType(type);
    return p;
  }
  std::u16string mangled(std::u16string_view name, eScope& scope, const declaration& d) {
    return _tryGetCPPMangling(*predicate(name, scope, d)).value_or(u"<fails>");
  }
  // A domain of the name that is no structure.
  const eTypeExpression* plainDomain(std::u16string_view name) { return nameOf(domainInfo(name, integer())); }
  const eTypeExpression* listOf(const eTypeExpression* element) { return eTools::mk_listType(ctx, at(4, 1), element); }
  const eNamespaceName* namespaceName(std::u16string_view name) {
    return make<eNamespaceName>(ctx, at(1, 1), folded(name), ctx.keepText(name));
  }
  // The declarations llvm-undname reads the names as, in order; empty
  // when the tool is missing.
  std::vector<std::string> undecorated(const std::vector<std::u16string>& names) {
    auto tool = zrk::testing::findProgram("llvm-undname", "/usr/lib/llvm-14/bin/llvm-undname");
    if (!tool) return {};
    std::string command = *tool;
    for (const auto& name : names) command += " '" + text(name) + "'";
    // Per name: the name, its declaration, an empty line.
    std::string out = zrk::testing::runCommand(command).out;
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(out.substr(start, end - start));
    std::vector<std::string> declarations;
    for (size_t i = 1; i < lines.size(); i += 3) declarations.push_back(lines[i]);
    return declarations;
  }

  eScope app = scopeNamed(u"app");
  eScope shapes = scopeNamed(u"shapes");
};
ZRK_BOTH_TARGETS(linkNamesTest);

TEST_P(linkNamesTest, MangledNames) {
  declareListDomain();
  EXPECT_EQ(mangled(u"run", app, {}), u"?run@app@@SAXXZ");
  EXPECT_EQ(mangled(u"new_point", shapes, {{plainDomain(u"point")}}), u"?new_point@shapes@@SAXPBU2@@Z")
      << "a piece that ends another name is back-referenced";
  EXPECT_EQ(mangled(u"texts", shapes, {{str(), str()}, eTree::noTypeExpression(), flows({out(), out()})}),
            u"?texts@shapes@@SAXPAPB_W0@Z");
  const eTypeExpression* integers = listOf(integer());
  EXPECT_EQ(mangled(u"fill", shapes, {{integers, listOf(integer())}, str()}),
            u"?fill@shapes@@SAPB_WPAU?$__packedList_struct@Uinteger@@@@PAU?$__packedList_struct@U2@@@@Z")
      << "index 0 is 11 times (the first string's position - 1): written out again";
  EXPECT_EQ(mangled(u"fill", shapes, {{integers, listOf(integer())}}),
            u"?fill@shapes@@SAXPAU?$__packedList_struct@Uinteger@@@@0@Z");
  EXPECT_EQ(mangled(u"nested", shapes, {{listOf(listOf(integer()))}}),
            u"?nested@shapes@@SAXPAU?$__packedList_struct@PAU?$__packedList_struct@Uinteger@@@@@@@Z");
  EXPECT_EQ(mangled(u"three", shapes, {{str(), str(), str8()}, integer()}), u"?three@shapes@@SAHPB_W1PAD@Z")
      << "the second input string refers to the first's position (2, after the result)";
}

TEST_P(linkNamesTest, ScopesAndNamespaces) {
  eScope inner = scopeNamed(u"c");
  inner.eNamespace = {namespaceName(u"a"), namespaceName(u"b")};
  const eTypeExpression* x = plainDomain(u"x");
  EXPECT_EQ(mangled(u"p", inner, {{x, x}, eTree::noTypeExpression(), flows({in(), out()})}),
            u"?p@c@b@a@@SAXPBUx@@AAU5@@Z")
      << "the path a\\b records a@, b@, a@: x@ is recorded as 5";

  eScope rooted = scopeNamed(u"r");
  rooted.eNamespace = {make<eNamespaceName>(ctx, at(1, 1), intern(u"\\"), u"\\")};
  EXPECT_EQ(mangled(u"run", rooted, {}), u"?run@r@@SAXXZ");

  eScope array = scopeNamed(u"array");
  auto* scopeExpression = make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(2, 1)), List<const eNamespaceName*>{},
                                           folded(u"array"), u"array", eTree::makeList(ctx, {integer()}));
  auto* index = make<T::typeName>(
      ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(2, 1)), make<eScopeExprOpt::scope>(ctx, scopeExpression),
                           folded(u"index"), u"index"));
  EXPECT_EQ(mangled(u"at", app, {{index}}), u"?at@app@@SAXPBUindex@array@/1@@Z");

  eScope shape = scopeNamed(u"shape");
  shape.isInterface = true;
  EXPECT_EQ(mangled(u"draw", shape, {{objectOf(shape)}}), u"?draw@shape@@QAAXQAV1@@@Z");
  EXPECT_EQ(mangled(u"api", app, {{integer()}, eTree::noTypeExpression(), nullptr, CC::cc_stdcall, true}),
            u"?api@app@@SGXH@Z");
  EXPECT_EQ(mangled(u"any", app, {{integer()}, eTree::noTypeExpression(), make<eFlowPattern::anyFlowPattern>(
                                                                         ctx, eAnyflowInfo::_new(ctx, at(1, 1)))}),
            u"<fails>");
}

TEST_P(linkNamesTest, StructuresAreWrittenWithTheirDeclaringScope) {
  auto* point = structure(u"point", list(integer()));
  EXPECT_EQ(mangled(u"move", shapes, {{nameOf(point), nameOf(point)}, eTree::noTypeExpression(), flows({in(), out()})}),
            u"?move@shapes@@SAXPAUpoint_struct@test@@PAPAU23@@Z");
}

// Names without back-references read back as the declarations they code.
TEST_P(linkNamesTest, TheMangledNamesDemangle) {
  struct row {
    std::u16string name;
    const char* declaration;
  };
  eScope shape = scopeNamed(u"shape");
  shape.isInterface = true;
  declareListDomain();
  std::vector<row> rows{
      {mangled(u"run", app, {}), "public: static void __cdecl app::run(void)"},
      {mangled(u"f", app, {{integer(), integer()}, eTree::noTypeExpression(), flows({in(), out()})}),
       "public: static void __cdecl app::f(int, int *)"},
      {mangled(u"g", app, {{str(), str8()}, unsignedType()}),
       "public: static unsigned int __cdecl app::g(wchar_t const *, char *)"},
      {mangled(u"h", shape, {{basic(&B::real32Declaration)}, basic(&B::realDeclaration)}),
       "public: double __cdecl shape::h(float)"},
      {mangled(u"s", app, {{integer()}, eTree::noTypeExpression(), nullptr, CC::cc_stdcall}),
       "public: static void __stdcall app::s(int)"},
      {mangled(u"l", app, {{listOf(integer())}}),
       "public: static void __cdecl app::l(struct __packedList_struct<struct integer> *)"},
  };
  std::vector<std::u16string> names;
  for (const row& r : rows) names.push_back(r.name);
  std::vector<std::string> declarations = undecorated(names);
  if (declarations.empty()) ZRK_MISSING_PEER("llvm-undname not found: install clang (scripts/setup)");
  ASSERT_EQ(declarations.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(declarations[i], rows[i].declaration) << text(rows[i].name);
}

TEST_P(linkNamesTest, DecorationLetters) {
  apiDecoration::functorsInProgress none;
  auto kind = [&](std::vector<const eTypeExpression*> types) {
    ListBuilder list(ctx.arena());
    for (auto* t : types) list.append(t);
    return apiDecoration::_getDecorationType_ByList(ctx, list.list<const eTypeExpression*>(), none);
  };
  EXPECT_EQ(kind({str(), unsignedType()}), decorationKind::decorationW);
  EXPECT_EQ(kind({str8()}), decorationKind::decorationA);
  EXPECT_EQ(kind({str(), str8()}), decorationKind::decorationAW);
  EXPECT_EQ(kind({inlineOf(str8(), 8)}), decorationKind::noDecoration) << "an inline 8-bit text is bytes";
  EXPECT_EQ(kind({nameOf(structure(u"rect", list(integer(), str8()), CC::cc_c))}), decorationKind::decorationA)
      << "the fields of a structure";

  // A structure whose functor holds the structure again.
  eDomainInfo* self = domainInfo(u"chain", integer());
  eFunctorInfo* link = functorOf(u"link", list(nameOf(self), basic(&B::characterDeclaration)), CC::cc_c);
  self->type(make<T::compoundType>(ctx, declarations({link}), eTree::noTerm()));
  EXPECT_EQ(kind({nameOf(self)}), decorationKind::decorationW) << "met again: no decoration";

  using K = decorationKind;
  const K all[] = {K::decorationA, K::decorationW, K::decorationAW, K::noDecoration};
  const K joined[4][4] = {{K::decorationA, K::decorationAW, K::decorationAW, K::decorationA},
                          {K::decorationAW, K::decorationW, K::decorationAW, K::decorationW},
                          {K::decorationAW, K::decorationAW, K::decorationAW, K::decorationAW},
                          {K::decorationA, K::decorationW, K::decorationAW, K::noDecoration}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(apiDecoration::_solveDecorationKind(all[i], all[j]), joined[i][j]);

  EXPECT_EQ(apiDecoration::_getDecorationSymbolByArguments(*predicate(u"r", app, {{}, str()})), u"W")
      << "a return value counts";
}

TEST_P(linkNamesTest, ApiAndCStyleNames) {
  declaration api{{}, eTree::noTypeExpression(), nullptr, CC::cc_stdcall, true};
  ePredicateInfo* tick = predicate(u"getTickCount64", app, api);
  EXPECT_EQ(tick->_gen_GetExternalName(), x64() ? u"GetTickCount64" : u"_GetTickCount64@0");
  EXPECT_EQ(tick->externalName_ForLoadingFromDLL(), "GetTickCount64");
  EXPECT_EQ(tick->_gen_GetExternalName(), tick->_gen_GetExternalName());

  ePredicateInfo* named = predicate(u"ticks", app, api);
  named->setLinkName(stringTerm(u"GetTickCount"));
  EXPECT_EQ(named->_gen_GetExternalName(), x64() ? u"GetTickCount" : u"_GetTickCount@0");
  for (std::u16string_view kept : {u"MessageBoxW", u"?f@g@@SAXXZ", u"f@4"}) {
    ePredicateInfo* p = predicate(u"p", app, api);
    p->setLinkName(stringTerm(kept));
    EXPECT_EQ(p->_gen_GetExternalName(), kept) << "already decorated";
  }

  declaration twoArguments{{str(), integer()}, eTree::noTypeExpression(), nullptr, CC::cc_stdcall, true};
  ePredicateInfo* setText = predicate(u"setWindowText", app, twoArguments);
  setText->setLinkName(nameTerm(u"decoratedA"));
  EXPECT_EQ(setText->_gen_GetExternalName(), x64() ? u"SetWindowTextA" : u"_SetWindowTextA@8")
      << "the letter of the key, not of the arguments";
  EXPECT_EQ(setText->externalName_ForLoadingFromDLL(), "SetWindowTextA");
  ePredicateInfo* box = predicate(u"messageBox", app, twoArguments);
  box->setLinkName(nameTerm(u"decoratedW"));
  EXPECT_EQ(box->_gen_GetExternalName(), x64() ? u"MessageBoxW" : u"_MessageBoxW@8");
  ePredicateInfo* wide = predicate(u"textOut", app, twoArguments);
  EXPECT_EQ(wide->_gen_GetExternalName(), x64() ? u"TextOutW" : u"_TextOutW@8");

  declaration variadic{{str8()}, eTree::noTypeExpression(), nullptr, CC::cc_stdcall, true};
  auto* withEllipsis = make<eFlowPattern::flowPatternWithEllipsis>(ctx, eTree::makeList(ctx, {in()}));
  variadic.flows = withEllipsis;
  EXPECT_EQ(predicate(u"printf", app, variadic)->_gen_GetExternalName(), x64() ? u"PrintfA" : u"_PrintfA@8")
      << "an ellipsis counts one address more";

  ePredicateInfo* c = predicate(u"strlen", app, {{str8()}, integer(), nullptr, CC::cc_c});
  EXPECT_EQ(c->_gen_GetExternalName(), u"_strlen");
}

TEST_P(linkNamesTest, IllegalLinkNamesAndTheOwnForm) {
  size_t mark = 0;
  ePredicateInfo* qualified = predicate(u"p", app, {{integer()}, eTree::noTypeExpression(), nullptr, CC::cc_c});
  auto* scopeExpression = make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(2, 1)), List<const eNamespaceName*>{},
                                           folded(u"x"), u"x", List<const eTypeExpression*>{});
  qualified->setLinkName(make<eTerm::namedTerm>(
      ctx, eTermInfo::_new(ctx, at(7, 3)), make<eScopeExprOpt::scope>(ctx, scopeExpression),
      make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(7, 3)), folded(u"decorated"), u"decorated")));
  EXPECT_EQ(qualified->_gen_GetExternalName(), u"_p") << "named as if it had no link name";
  EXPECT_EQ(codesSince(mark), std::vector<uint32_t>{311});
  EXPECT_EQ(text(collected().back().text), "Illegal external name 'decorated' for predicate 'p'");

  ePredicateInfo* wrong = predicate(u"w", app, {});
  wrong->setLinkName(integral(1));
  EXPECT_EQ(text(internalErrorOf([&] { wrong->_gen_GetExternalName(); })), "Internal error: Wrong link name: 1");

  eScope implementation = scopeNamed(u"impl");
  implementation.isImplement = true;
  auto* anyflow = make<eFlowPattern::anyFlowPattern>(ctx, eAnyflowInfo::_new(ctx, at(1, 1)));
  std::vector<ePredicateInfo*> members;
  for (std::u16string_view name : {u"first", u"second", u"third"}) {
    members.push_back(predicate(name, implementation, {{integer()}, eTree::noTypeExpression(), anyflow}));
    implementation.addMember(make<M::predicate>(ctx, members.back()));
  }
  EXPECT_EQ(members[0]->_gen_GetExternalName(), u"$first$impl_implement$predicate$anyflow$c$");
  EXPECT_EQ(members[2]->_gen_GetExternalName(), u"$third$impl_implement$predicate$anyflow$c$_m3");
  useOptions(x64() ? u"/MACH:x64 /DEBUG:NONE" : u"/MACH:x86 /DEBUG:NONE");
  EXPECT_FALSE(members[2]->hasExternalName()) << "local";
  useOptions(x64() ? u"/MACH:x64 /DEBUG:FULL" : u"/MACH:x86 /DEBUG:FULL");
  EXPECT_TRUE(members[2]->hasExternalName()) << "with debug information";
}

TEST_P(linkNamesTest, EightBitNames) {
  size_t mark = 0;
  ePredicateInfo* accented = predicate(u"p", app, {});
  accented->setLinkName(stringTerm(u"caf\u00E9"));
  EXPECT_EQ(accented->externalName_ANSI(), "caf\xC3\xA9") << "the run time's fixed 8-bit code page";
  ePredicateInfo* broken = predicate(u"q", app, {});
  broken->setLinkName(stringTerm(std::u16string(u"bad") + char16_t(0xD800)));
  EXPECT_EQ(broken->externalName_ANSI(), "ILLEGAL_NAME");
  EXPECT_EQ(codesSince(mark), std::vector<uint32_t>{311});
}

}  // namespace
}  // namespace zrk::compiler::testing
