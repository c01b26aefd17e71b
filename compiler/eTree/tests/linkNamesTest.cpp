// Link names of predicates for x86 and x64: the mangled form, the A/W letter
// and the C-style forms of API calls, the choice among the forms, the
// 8-bit form and the name a DLL is searched for.
#include "compiler/eTree/tests/linkNamesFixture.h"

namespace zrk::compiler::testing {
namespace {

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
