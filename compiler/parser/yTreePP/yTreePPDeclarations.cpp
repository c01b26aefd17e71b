// Declarations of constants, domains, predicates, facts and properties,
// their arguments, modes and flow patterns, and clauses.
#include "compiler/parser/yTreePP/yTreePP.h"

namespace zrk {

using namespace yTree;

namespace {

bool isNoTerm(const yTerm* t) { return !t || t->kind == yTerm::Kind::noTerm; }

// One flow pattern whose flows are all "i" (or none): what a predicate
// declared without a flow pattern has.
bool isDefaultFlowPattern(List<const yFlowPatternItem*> items) {
  if (items.empty()) return true;
  if (items.size() != 1) return false;
  auto* pattern = items.front()->as<yFlowPatternItem::flowPattern>();
  if (!pattern) return false;
  for (const yFlow* f : pattern->flows) {
    auto* s = f->as<yFlow::simple>();
    if (!s || s->text != u"i") return false;
  }
  return true;
}

std::u16string_view modeText(predicateMode m) {
  switch (m) {
    case predicateMode::pm_erroneous: return u"erroneous";
    case predicateMode::pm_failure: return u"failure";
    case predicateMode::pm_procedure: return u"procedure";
    case predicateMode::pm_determ: return u"determ";
    case predicateMode::pm_multi: return u"multi";
    case predicateMode::pm_nondeterm: return u"nondeterm";
  }
  return {};
}

}  // namespace

void yTreePP::q_declaration_start(const syntax::cursor* at, K kind) {
  pp_preComments(at);
  start(kind, true);
}

void yTreePP::q_declaration_end(const syntax::cursor* at) {
  stop();
  write(u".");
  pp_postComments(at);
}

void yTreePP::pp_yConstantDeclaration(const yConstantDeclaration* c) {
  q_declaration_start(c->cursor, K::byNeed);
  pp_yName(c->name);
  if (c->type->kind != yTypeExpression::Kind::noneTypeExpression) {
    write(u" : \n");
    pp_yTypeExpression(c->type);
  }
  write(u" = \n");
  pp_yTerm(c->value);
  q_attributes(c->attributes);
  q_declaration_end(c->cursor);
}

void yTreePP::pp_yPredicateDeclaration(const yPredicateDeclaration* declaration) {
  if (auto* p = declaration->as<yPredicateDeclaration::predicate>()) {
    q_declaration_start(p->cursor, K::byNeed);
    pp_yName(p->name);
    start(K::byNeed);
    write(u" : ");
    q_formalArgumentList(p->arguments);
    if (auto* r = p->returnValue->as<yReturnValue::returnValue>()) {
      write(u" \n-> ");
      pp_yFormalArgument(r->argument);
    }
    stop();
    start(K::allOrNone);
    join(p->properties, {}, [this](const yPredicateProperty* x) { pp_yPredicateProperty(x); });
    q_attributes(p->attributes);
    stop();
    q_declaration_end(p->cursor);
    return;
  }
  auto* p = declaration->as<yPredicateDeclaration::predicateDomainInstance>();
  q_declaration_start(p->cursor, K::byNeed);
  pp_yName(p->name);
  write(u" : \n");
  pp_yTypeExpression(p->type);
  q_linkname(p->linkName);
  q_attributes(p->attributes);
  q_declaration_end(p->cursor);
}

void yTreePP::pp_yFactDeclaration(const yFactDeclaration* declaration) {
  if (auto* f = declaration->as<yFactDeclaration::ordinaryFact>()) {
    q_declaration_start(f->cursor, K::allOrNone);
    pp_yName(f->name);
    write(u" : \n(");
    join(f->arguments, u", \n", [this](const yFormalArgument* a) { pp_yFormalArgument(a); });
    write(u")");
    pp_yFactModeWithCursor(f->mode);
    q_attributes(f->attributes);
    q_declaration_end(f->cursor);
    return;
  }
  auto* f = declaration->as<yFactDeclaration::factVariable>();
  q_declaration_start(f->cursor, K::byNeed);
  pp_yName(f->name);
  write(u" : \n");
  pp_yTypeExpression(f->type);
  if (!isNoTerm(f->initialValue)) {
    write(u" := \n");
    pp_yTerm(f->initialValue);
  }
  q_attributes(f->attributes);
  q_declaration_end(f->cursor);
}

void yTreePP::pp_yPropertyDeclaration(const yPropertyDeclaration* p) {
  q_declaration_start(p->cursor, K::byNeed);
  pp_yName(p->name);
  write(u" : \n");
  pp_yTypeExpression(p->type);
  start(K::byNeed, true);
  for (const yFlowPatternItem* f : p->flowPatterns) {
    write(u" \n");
    pp_yFlowPatternItem(f);
  }
  stop();
  q_attributes(p->attributes);
  q_declaration_end(p->cursor);
}

void yTreePP::pp_yDomainDeclaration(const yDomainDeclaration* d) {
  q_declaration_start(d->cursor, K::allOrNone);
  pp_yDomainName(d->name);
  write(u" =");
  if (auto* c = d->definition->as<yDomainDefinition::compound>(); c && !isNoTerm(c->alignment)) {
    write(u" align ");
    pp_yTerm(c->alignment);
  }
  write(u" \n");
  pp_yDomainDefinition(d->definition);
  q_attributes(d->attributes);
  q_declaration_end(d->cursor);
}

// --- arguments, modes, flows

void yTreePP::q_formalArgumentList(List<const yFormalArgument*> arguments) {
  if (arguments.empty()) {
    write(u"()");
    return;
  }
  write(u"(\n");
  join(arguments, u", \n", [this](const yFormalArgument* a) { pp_yFormalArgument(a); });
  write(u")");
}

void yTreePP::q_linkname(const yTerm* linkName) {
  if (isNoTerm(linkName)) return;
  write(u" \nas ");
  pp_yTerm(linkName);
}

void yTreePP::pp_yFormalArgument(const yFormalArgument* argument) {
  if (auto* a = argument->as<yFormalArgument::argument>()) {
    start(K::byNeed, true);
    pp_yTypeExpression(a->type);
    pp_yParameterName(a->parameterName);
    q_attributes(a->attributes);
    stop();
    return;
  }
  auto* e = argument->as<yFormalArgument::ellipsisArg>();
  pp_preComments(e->cursor);
  write(u"...");
  pp_postComments(e->cursor);
}

void yTreePP::pp_yParameterName(const yParameterName* name) {
  auto* n = name->as<yParameterName::parameterName>();
  if (!n) return;
  write(u" \n");
  pp_preComments(n->cursor);
  write(n->text);
}

void yTreePP::pp_yReturnValue(const yReturnValue* value) {
  auto* r = value->as<yReturnValue::returnValue>();
  if (!r) return;
  write(u" \n-> ");
  pp_yFormalArgument(r->argument);
}

void yTreePP::pp_yPredicateProperty(const yPredicateProperty* property) {
  pp_yModeWithCursor(property->mode);
  start(K::byNeed);
  if (!isDefaultFlowPattern(property->flowPatterns)) {
    write(u" \n");
    join(property->flowPatterns, u" \n", [this](const yFlowPatternItem* f) { pp_yFlowPatternItem(f); });
  }
  pp_yCallingConvention(property->callingConvention);
  if (!isNoTerm(property->linkName)) {
    write(u" \nas ");
    pp_yTerm(property->linkName);
  }
  stop();
}

void yTreePP::q_mode(const yModeWithCursor* mode, bool isFact) {
  auto* m = mode->as<yModeWithCursor::mode>();
  if (!m) return;
  pp_preComments(m->cursor);
  write(u" \n");
  write(isFact && m->value == predicateMode::pm_procedure ? u"single" : modeText(m->value));
  pp_postComments(m->cursor);
}

void yTreePP::pp_yModeWithCursor(const yModeWithCursor* mode) { q_mode(mode, false); }

void yTreePP::pp_yFactModeWithCursor(const yModeWithCursor* mode) { q_mode(mode, true); }

void yTreePP::pp_yFlowPatternItem(const yFlowPatternItem* item) {
  if (auto* p = item->as<yFlowPatternItem::flowPattern>()) {
    pp_preComments(p->cursor);
    pp_yFlowPattern(p->flows);
    pp_postComments(p->cursor);
    return;
  }
  auto* a = item->as<yFlowPatternItem::anyFlowPattern>();
  pp_preComments(a->cursor);
  write(u"anyflow");
  pp_postComments(a->cursor);
}

void yTreePP::pp_yFlowPattern(List<const yFlow*> flows) {
  start(K::byNeed, true);
  write(u"(");
  join(flows, u",", [this](const yFlow* f) { pp_yFlow(f); });
  write(u")");
  stop();
}

void yTreePP::pp_yFlow(const yFlow* flow) {
  if (auto* f = flow->as<yFlow::simple>()) {
    write(f->text);
  } else if (flow->as<yFlow::ellipsisFlow>()) {
    write(u"...");
  } else if (auto* f = flow->as<yFlow::compoundFlow>()) {
    start(K::byNeed, true);
    pp_yTerm(f->functor);
    pp_yFlowPattern(f->flows);
    stop();
  } else if (auto* f = flow->as<yFlow::listFlow>()) {
    start(K::byNeed, true);
    write(u"[");
    join(f->flows, u",\n", [this](const yFlow* x) { pp_yFlow(x); });
    pp_yListFlowTail(f->tail);
    write(u"]");
    stop();
  }
}

void yTreePP::pp_yListFlowTail(const yListFlowTail* tail) {
  auto* f = tail->as<yListFlowTail::flow>();
  if (!f) return;
  write(u"|\n");
  pp_yFlow(f->value);
}

void yTreePP::pp_yCallingConvention(const yCallingConvention* convention) {
  auto* c = convention->as<yCallingConvention::callConvention>();
  if (!c) return;
  write(u" \nlanguage ");
  write(c->text);
}

// --- domains

void yTreePP::pp_yDomainName(const yDomainName* name) {
  if (auto* n = name->as<yDomainName::domainName>()) {
    pp_yName(n->name);
    return;
  }
  auto* a = name->as<yDomainName::domainApplication>();
  pp_preComments(a->cursor);
  pp_yDomainName(a->base);
  q_typeArgumentList(a->parameters);
  pp_postComments(a->cursor);
}

void yTreePP::pp_yDomainDefinition(const yDomainDefinition* definition) {
  if (auto* t = definition->as<yDomainDefinition::typeExpression>()) {
    pp_yTypeExpression(t->type);
    return;
  }
  auto* c = definition->as<yDomainDefinition::compound>();
  bool enumeration = true;
  for (const yFunctorDeclaration* f : c->functors) enumeration = enumeration && f->arguments.empty();
  pp_preComments(c->cursor);
  start(enumeration ? K::byNeed : K::all);
  if (c->functors.size() == 1 && enumeration) {
    pp_yName(c->functors.front()->name);
    write(u"()");
  } else {
    join(c->functors, u"; \n", [this](const yFunctorDeclaration* f) { pp_yFunctorDeclaration(f); });
  }
  pp_postComments(c->cursor);
  stop();
}

void yTreePP::pp_yFunctorDeclaration(const yFunctorDeclaration* functor) {
  pp_preComments(functor->cursor);
  pp_yName(functor->name);
  if (functor->arguments.empty()) return;
  start(K::allOrNone, true);
  write(u"(\n");
  join(functor->arguments, u", \n", [this](const yFormalArgument* a) { pp_yFormalArgument(a); });
  write(u")");
  stop();
}

// --- clauses

void yTreePP::pp_yClause(const yClause* clause) {
  if (isNoTerm(clause->body)) {
    pp_yClauseExBody(clause->head, clause->value);
    pp_yEndClause(clause->end);
    return;
  }
  start(K::all, true);
  pp_yClauseExBody(clause->head, clause->value);
  write(u" :- \n");
  pp_formula(clause->body);
  pp_yEndClause(clause->end);
  stop();
}

void yTreePP::pp_yClauseExBody(const yClauseHead* head, const yTerm* value) {
  if (isNoTerm(value)) {
    pp_yClauseHead(head);
    return;
  }
  start(K::allOrNone, true);
  pp_yClauseHead(head);
  write(u" = \n");
  pp_yTerm(value);
  stop();
}

void yTreePP::pp_yClauseHead(const yClauseHead* head) {
  if (auto* h = head->as<yClauseHead::clauseHead>()) {
    if (h->arguments.empty()) {
      pp_yName(h->name);
      write(u"()");
      return;
    }
    start(K::byNeed, true);
    pp_yName(h->name);
    write(u"(");
    join(h->arguments, u", \n", [this](const yTerm* t) { pp_yTerm(t); });
    write(u")");
    stop();
  } else if (auto* h = head->as<yClauseHead::clauseHeadWithoutArguments>()) {
    pp_yName(h->name);
  } else if (auto* h = head->as<yClauseHead::clauseHead_asGuardDeclaration>()) {
    pp_yName(h->name);
    start(K::byNeed, true);
    write(u" guard  \n");
    start(K::byNeed, true);
    pp_yTerm(h->guard);
    stop();
    stop();
  }
}

void yTreePP::pp_yEndClause(const yEndClause* end) {
  write(u". ");
  if (auto* d = end->as<yEndClause::dot>()) {
    pp_commentList(d->cursor->preComments);
    pp_commentList(d->cursor->postComments);
  }
}

}  // namespace zrk
