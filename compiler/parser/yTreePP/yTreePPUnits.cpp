// Units, conditional compilation, compiler directives, scope bodies and
// sections, scope qualifiers, resolutions and delegations.
#include "compiler/parser/yTreePP/yTreePP.h"

namespace zrk {

using namespace yTree;

namespace {

syntax::cursor* kindCursor(const yScopeKind* kind) {
  if (auto* k = kind->as<yScopeKind::interfaceKind>()) return k->cursor;
  if (auto* k = kind->as<yScopeKind::classKind>()) return k->cursor;
  return kind->as<yScopeKind::implementKind>()->cursor;
}

const yScopeExpr* definedScope(const yScopeExprOpt* scope) {
  auto* defined = scope ? scope->as<yScopeExprOpt::definedScopeExpr>() : nullptr;
  return defined ? defined->scope : nullptr;
}

bool hasOneDeclaration(const ySection* section) {
  if (auto* s = section->as<ySection::predicatesSection>()) return s->declarations.size() == 1;
  if (auto* s = section->as<ySection::constructorsSection>()) return s->declarations.size() == 1;
  return false;
}

}  // namespace

// --- units

void yTreePP::pp_yUnit(const yUnit* unit) {
  if (auto* u = unit->as<yUnit::scope>()) {
    syntax::cursor* kc = kindCursor(u->beginKind);
    qq_preComments_nl(kc);
    start(K::all);
    start(K::all, true);
    pp_yScopeKind_begin(u->beginKind);
    write(u" ");
    pp_postComments(kc);
    pp_yScopeExpr(u->name);
    start(K::byNeed);
    if (const yScopeExpr* construction = definedScope(u->constructionType)) {
      write(u" : \n");
      pp_yScopeExpr(construction);
    }
    stop();
    for (const yScopeQualifier* q : u->qualifiers) {
      write(u" \n");
      pp_yScopeQualifier(q);
    }
    q_attributes(u->attributes);
    stop();
    nl();
    pp_yScopeBody(u->sections);
    nl();
    pp_yScopeKind_end(u->endKind);
    if (const yScopeExpr* endName = definedScope(u->endName)) {
      write(u" ");
      pp_yScopeExpr(endName);
    }
    stop();
  } else if (auto* u = unit->as<yUnit::zarnikGoal>()) {
    qq_preComments_nl(u->cursor);
    start(K::all, true);
    write(u"goal\n");
    pp_formula(u->body);
    pp_yEndClause(u->end);
    pp_postComments(u->cursor);
    stop();
  } else if (auto* u = unit->as<yUnit::directiveOutsideScope>()) {
    qq_preComments_nl(u->cursor);
    pp_yCompilerDirective(u->directive);
    pp_postComments(u->cursor);
  } else if (auto* u = unit->as<yUnit::conditionalUnit>()) {
    qq_preComments_nl(u->cursor);
    write(u"#if ");
    q_conditionalUnit(u->condition, u->thenUnits, u->elseUnits);
    write(u"\n#endif");
    pp_postComments(u->cursor);
  } else if (auto* u = unit->as<yUnit::namespaceDeclaration>()) {
    qq_preComments_nl(u->cursor);
    write(u"namespace ");
    pp_yNameSpace(u->path);
    pp_postComments(u->cursor);
  }
}

void yTreePP::pp_yScopeKind(const yScopeKind* kind) {
  if (kind->as<yScopeKind::interfaceKind>()) write(u"interface");
  else if (kind->as<yScopeKind::classKind>()) write(u"class");
  else write(u"implement");
}

void yTreePP::pp_yScopeKind_begin(const yScopeKind* kind) {
  auto* i = kind->as<yScopeKind::interfaceKind>();
  auto* c = kind->as<yScopeKind::classKind>();
  if ((i && i->monitor) || (c && c->monitor)) write(u"monitor ");
  pp_yScopeKind(kind);
}

void yTreePP::pp_yScopeKind_end(const yScopeKind* kind) {
  syntax::cursor* kc = kindCursor(kind);
  write(u"end ");
  pp_preComments(kc);
  pp_yScopeKind(kind);
  pp_postComments(kc);
}

// --- conditional units

void yTreePP::q_conditionalUnit(const yConditionalUnitExpression* condition, List<const yUnit*> thenUnits,
                                List<const yUnit*> elseUnits) {
  start(K::allOrNone, true);
  nl();
  pp_yConditionalUnitExpression(condition);
  write(u" \n");
  stop();
  write(u"#then");
  start(K::all, true);
  nl();
  pp_yUnit_list(thenUnits);
  stop();
  q_conditionalUnitElse(elseUnits);
}

void yTreePP::q_conditionalUnitElse(List<const yUnit*> units) {
  if (units.empty()) return;
  if (units.tail().empty()) {
    if (auto* u = units.front()->as<yUnit::conditionalUnit>()) {
      pp_preComments(u->cursor);
      write(u"\n#elseif ");
      q_conditionalUnit(u->condition, u->thenUnits, u->elseUnits);
      pp_postComments(u->cursor);
      return;
    }
  }
  nl();
  write(u"\n#else ");
  start(K::all, true);
  pp_yUnit_list(units);
  stop();
}

void yTreePP::pp_yConditionalUnitExpression(const yConditionalUnitExpression* condition) {
  if (auto* f = condition->as<yConditionalUnitExpression::ifFormula>())
    q_condition(f->condition);
  else
    pp_yCompilerDirective(condition->as<yConditionalUnitExpression::ifDirective>()->directive);
}

// --- directives

void yTreePP::q_keywordTerm(std::u16string_view keyword, const yTerm* term) {
  write(keyword);
  write(u" ");
  pp_yTerm(term);
}

void yTreePP::pp_yCompilerDirective(const yCompilerDirective* directive) {
  if (auto* d = directive->as<yCompilerDirective::directiveInclude>()) {
    q_keywordTerm(u"#include", d->file);
  } else if (auto* d = directive->as<yCompilerDirective::directiveRequire>()) {
    q_keywordTerm(u"#requires", d->file);
    for (const yTerm* more : d->alternatives) q_keywordTerm(u"\n#orrequires", more);
  } else if (auto* d = directive->as<yCompilerDirective::directiveError>()) {
    q_keywordTerm(u"#error", d->text);
  } else if (auto* d = directive->as<yCompilerDirective::directiveMessage>()) {
    q_keywordTerm(u"#message", d->text);
  } else if (auto* d = directive->as<yCompilerDirective::directiveExport>()) {
    write(u"#export ");
    join(d->scopes, u", \n", [this](const yScopeExpr* s) { pp_yScopeExpr(s); });
  } else if (auto* d = directive->as<yCompilerDirective::directiveExternally>()) {
    pp_preComments(d->cursor);
    write(u"#externally ");
    join(d->subjects, u", \n", [this](const yDirectiveExternallySubject* s) { pp_yDirectiveExternallySubject(s); });
    pp_postComments(d->cursor);
  } else if (auto* d = directive->as<yCompilerDirective::directiveOptions>()) {
    q_keywordTerm(u"#options", d->options);
  }
}

void yTreePP::pp_yDirectiveExternallySubject(const yDirectiveExternallySubject* subject) {
  if (auto* s = subject->as<yDirectiveExternallySubject::externalScope>()) {
    pp_yScopeExpr(s->scope);
    return;
  }
  auto* s = subject->as<yDirectiveExternallySubject::externalScopeFromComponent>();
  start(K::byNeed, true);
  pp_yScopeExpr(s->scope);
  write(u" \n#from ");
  pp_yTerm(s->component);
  stop();
}

// --- scope bodies and sections

void yTreePP::pp_yScopeBody(List<const ySection*> sections) { q_scopeBodyRest(sections, u"\n"); }

void yTreePP::q_scopeBodyRest(List<const ySection*> sections, std::u16string_view end) {
  if (sections.empty()) return;
  const ySection* previous = nullptr;
  for (const ySection* s : sections) {
    nl();
    if (previous && !(hasOneDeclaration(previous) && s->as<ySection::clausesSection>())) nl();
    pp_ySection(s);
    previous = s;
  }
  write(end);
}

template <class T, class Writer>
void yTreePP::q_QS(const syntax::cursor* at, std::u16string_view qualifier, std::u16string_view keyword,
                   std::u16string_view separator, List<T> list, Writer writer) {
  pp_preComments(at);
  auto header = [&] {
    if (!qualifier.empty()) {
      write(qualifier);
      write(u" ");
    }
    write(keyword);
  };
  if (!list.empty()) {
    start(K::all, true);
    header();
    write(u"\n");
    join(list, separator, writer);
    stop();
  } else if (at && !at->postComments.empty()) {
    header();
  }
  pp_postComments(at);
}

std::u16string_view yTreePP::_getQualifier_ySection(const ySectionQualifier* qualifier) {
  auto* q = qualifier->as<ySectionQualifier::classSectionQualifier>();
  if (!q) return {};
  pp_preComments(q->cursor);
  pp_postComments(q->cursor);
  return u"class";
}

void yTreePP::pp_ySection(const ySection* section) {
  if (auto* s = section->as<ySection::domainsSection>()) {
    q_QS(s->cursor, {}, u"domains", u"\n", s->declarations,
         [this](const yDomainDeclaration* d) { pp_yDomainDeclaration(d); });
  } else if (auto* s = section->as<ySection::constantsSection>()) {
    q_QS(s->cursor, {}, u"constants", u"\n", s->declarations,
         [this](const yConstantDeclaration* d) { pp_yConstantDeclaration(d); });
  } else if (auto* s = section->as<ySection::factsSection>()) {
    std::u16string keyword = u"facts";
    if (auto* n = s->name->as<ySectionName::sectionName>()) {
      keyword += u" - ";
      keyword += n->name->text;
    }
    q_QS(s->cursor, _getQualifier_ySection(s->qualifier), keyword, u"\n", s->declarations,
         [this](const yFactDeclaration* d) { pp_yFactDeclaration(d); });
  } else if (auto* s = section->as<ySection::predicatesSection>()) {
    q_QS(s->cursor, _getQualifier_ySection(s->qualifier), u"predicates", u"\n", s->declarations,
         [this](const yPredicateDeclaration* d) { pp_yPredicateDeclaration(d); });
  } else if (auto* s = section->as<ySection::constructorsSection>()) {
    q_QS(s->cursor, {}, u"constructors", u"\n", s->declarations,
         [this](const yPredicateDeclaration* d) { pp_yPredicateDeclaration(d); });
  } else if (auto* s = section->as<ySection::clausesSection>()) {
    q_QS(s->cursor, {}, u"clauses", u"\n\n", s->clauses, [this](const yClause* c) { pp_yClause(c); });
  } else if (auto* s = section->as<ySection::propertiesSection>()) {
    q_QS(s->cursor, _getQualifier_ySection(s->qualifier), u"properties", u"\n", s->declarations,
         [this](const yPropertyDeclaration* d) { pp_yPropertyDeclaration(d); });
  } else if (auto* s = section->as<ySection::predicatesFrom>()) {
    fromResolution(s->cursor, u"predicates", s->source, s->predicates);
  } else if (auto* s = section->as<ySection::propertiesFrom>()) {
    fromResolution(s->cursor, u"properties", s->source, s->properties);
  } else if (auto* s = section->as<ySection::resolutions>()) {
    q_QS(s->cursor, {}, u"resolve", u", \n", s->resolutions, [this](const yResolution* r) { pp_yResolution(r); });
  } else if (auto* s = section->as<ySection::delegations>()) {
    q_QS(s->cursor, {}, u"delegate", u", \n", s->delegations, [this](const yDelegation* d) { pp_yDelegation(d); });
  } else if (auto* s = section->as<ySection::directiveInScope>()) {
    pp_preComments(s->cursor);
    pp_yCompilerDirective(s->directive);
    pp_postComments(s->cursor);
  } else if (auto* s = section->as<ySection::conditionalBlock>()) {
    pp_preComments(s->cursor);
    write(u"#if ");
    q_conditionalBlock(s->condition, s->thenSections, s->elseSections);
    write(u"\n#endif");
    pp_postComments(s->cursor);
  }
}

void yTreePP::pp_ySectionName(const ySectionName* name) {
  if (auto* n = name->as<ySectionName::sectionName>()) pp_yName(n->name);
}

void yTreePP::fromResolution(const syntax::cursor* at, std::u16string_view keyword, const yScopeExpr* scope,
                             List<const yPredicateResolution*> resolutions) {
  pp_preComments(at);
  start(K::all, true);
  write(keyword);
  write(u" from ");
  pp_yScopeExpr(scope);
  nl();
  start(K::byNeed);
  join(resolutions, u", \n", [this](const yPredicateResolution* r) { pp_yPredicateResolution(r); });
  stop();
  stop();
  pp_postComments(at);
}

void yTreePP::q_conditionalBlock(const yTerm* condition, List<const ySection*> thenSections,
                                 List<const ySection*> elseSections) {
  start(K::allOrNone, true);
  nl();
  q_condition(condition);
  stop();
  write(u" #then");
  start(K::all, true);
  q_scopeBodyRest(thenSections, {});
  stop();
  q_conditionalBlockElse(elseSections);
}

void yTreePP::q_conditionalBlockElse(List<const ySection*> sections) {
  if (sections.empty()) return;
  if (sections.tail().empty()) {
    if (auto* s = sections.front()->as<ySection::conditionalBlock>()) {
      pp_preComments(s->cursor);
      write(u"\n#elseif ");
      q_conditionalBlock(s->condition, s->thenSections, s->elseSections);
      pp_postComments(s->cursor);
      return;
    }
  }
  write(u"\n#else ");
  start(K::all, true);
  q_scopeBodyRest(sections, {});
  stop();
}

// --- scope qualifiers

void yTreePP::q_SQ(const syntax::cursor* at, std::u16string_view keyword, List<const yScopeExpr*> scopes) {
  pp_preComments(at);
  start(K::allOrNone, true);
  write(keyword);
  write(u" \n");
  join(scopes, u", \n", [this](const yScopeExpr* s) { pp_yScopeExpr(s); });
  stop();
  pp_postComments(at);
}

void yTreePP::pp_yScopeQualifier(const yScopeQualifier* qualifier) {
  if (auto* q = qualifier->as<yScopeQualifier::supportedInterfaces>()) q_SQ(q->cursor, u"supports", q->scopes);
  else if (auto* q = qualifier->as<yScopeQualifier::inheritedClasses>()) q_SQ(q->cursor, u"inherits", q->scopes);
  else if (auto* q = qualifier->as<yScopeQualifier::openedScopes>()) q_SQ(q->cursor, u"open", q->scopes);
}

// --- resolutions and delegations

void yTreePP::pp_yPredicateResolution(const yPredicateResolution* resolution) {
  pp_preComments(resolution->cursor);
  pp_yName(resolution->name);
  pp_yPredicateResolutionProperties(resolution->properties);
  pp_postComments(resolution->cursor);
}

void yTreePP::pp_yPredicateResolutionProperties(const yPredicateResolutionProperties* properties) {
  auto* p = properties->as<yPredicateResolutionProperties::predicateResolutionProperties>();
  if (!p) return;
  pp_preComments(p->cursor);
  write(u"/");
  pp_yResolveArity(p->arity);
  pp_yEllipsis(p->ellipsis);
  if (p->function) write(u"->");
  pp_postComments(p->cursor);
}

void yTreePP::pp_yResolveArity(const yResolveArity* arity) {
  auto* a = arity->as<yResolveArity::arity>();
  if (!a) return;
  pp_preComments(a->cursor);
  write(a->digits);
  pp_postComments(a->cursor);
}

void yTreePP::pp_yEllipsis(const yEllipsis* ellipsis) {
  auto* e = ellipsis->as<yEllipsis::ellipsis>();
  if (!e) return;
  pp_preComments(e->cursor);
  write(u"...");
  pp_postComments(e->cursor);
}

void yTreePP::pp_yResolution(const yResolution* resolution) {
  // The forms "X \nfrom S" and their kin share one frame.
  auto framed = [this](const syntax::cursor* at, auto body) {
    pp_preComments(at);
    start(K::byNeed, true);
    body();
    stop();
    pp_postComments(at);
  };
  if (auto* r = resolution->as<yResolution::interfaceResolution>()) {
    framed(r->cursor, [&] {
      write(u"interface ");
      pp_yScopeExpr(r->interface);
      write(u" \nfrom ");
      pp_yScopeExpr(r->source);
    });
  } else if (auto* r = resolution->as<yResolution::externalPredicateResolution>()) {
    pp_preComments(r->cursor);
    pp_yPredicateResolution(r->predicate);
    write(u" externally");
    pp_postComments(r->cursor);
  } else if (auto* r = resolution->as<yResolution::externalFromPredicateResolution>()) {
    framed(r->cursor, [&] {
      pp_yPredicateResolution(r->predicate);
      write(u" \nexternally from ");
      pp_yTerm(r->library);
    });
  } else if (auto* r = resolution->as<yResolution::fromScopePredicateResolution>()) {
    framed(r->cursor, [&] {
      pp_yPredicateResolution(r->predicate);
      write(u" \nfrom ");
      pp_yScopeExpr(r->source);
    });
  } else if (auto* r = resolution->as<yResolution::renamePredicateResolution>()) {
    framed(r->cursor, [&] {
      pp_yPredicateResolution(r->predicate);
      write(u" \nfrom ");
      pp_yScopeExpr(r->source);
      write(u"::");
      pp_yName(r->sourceName);
    });
  }
}

void yTreePP::pp_yDelegation(const yDelegation* delegation) {
  const syntax::cursor* at;
  if (auto* d = delegation->as<yDelegation::interfaceDelegation>()) at = d->cursor;
  else at = delegation->as<yDelegation::predicateDelegation>()->cursor;
  pp_preComments(at);
  start(K::byNeed, true);
  if (auto* d = delegation->as<yDelegation::interfaceDelegation>()) {
    write(u"interface ");
    pp_yScopeExpr(d->interface);
    write(u" \nto ");
    pp_yName(d->target);
  } else {
    auto* p = delegation->as<yDelegation::predicateDelegation>();
    pp_yPredicateResolution(p->predicate);
    write(u" \nto ");
    pp_yName(p->target);
  }
  stop();
  pp_postComments(at);
}

}  // namespace zrk
