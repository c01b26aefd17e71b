// The printer's construction and the pieces every construct shares:
// comments, names, namespace paths, scope expressions, type-argument and
// attribute lists, whole trees.
#include "compiler/parser/yTreePP/yTreePP.h"
#include "compiler/parser/yTreePP/yTreePPSymbols.h"

namespace zrk {

using namespace yTree;

yTreePP::yTreePP(ppStream::Sink sink) : own_(std::make_unique<ppStream>(std::move(sink))), stream_(own_.get()) {}

yTreePP::yTreePP(ppStream& stream) : stream_(&stream) {}

yTreePP::~yTreePP() = default;

// --- comments

void yTreePP::pp_comment(const syntax::comment* comment) {
  start(K::all);
  write(comment->text);
  write(u" \n");
  stop();
}

void yTreePP::pp_preComments(const syntax::cursor* at) {
  if (!at) return;
  for (const syntax::comment* c : at->preComments) pp_comment(c);
}

void yTreePP::pp_postComments(const syntax::cursor* at) {
  if (!at || at->postComments.empty()) return;
  write(u" \n");
  for (const syntax::comment* c : at->postComments) pp_comment(c);
}

void yTreePP::qq_preComments_nl(const syntax::cursor* at) {
  pp_preComments(at);
  if (at && !at->preComments.empty()) nl();
}

void yTreePP::pp_commentList(List<const syntax::comment*> comments) {
  for (const syntax::comment* c : comments) pp_comment(c);
}

// --- names

void yTreePP::pp_yName(const yName* name) {
  pp_preComments(name->cursor);
  write(name->text);
  pp_postComments(name->cursor);
}

void yTreePP::commentsOnly_yName(const yName* name) {
  pp_preComments(name->cursor);
  pp_postComments(name->cursor);
}

void yTreePP::pp_yNameSpace(List<const yName*> path) {
  if (!path.empty() && path.front()->identity == ySymbols::get().root) {
    write(u"\\");
    path = path.tail();
  }
  pp_yNameSpaceTail(path);
}

void yTreePP::pp_yNameSpaceTail(List<const yName*> path) {
  bool first = true;
  for (const yName* n : path) {
    if (n->identity == ySymbols::get().root) continue;
    if (!first) write(u"\\");
    first = false;
    pp_yName(n);
  }
}

void yTreePP::pp_yNameSpaceSlash(List<const yName*> path) {
  if (path.empty()) return;
  if (path.tail().empty() && path.front()->identity == ySymbols::get().root) {
    write(u"\\");
    return;
  }
  pp_yNameSpace(path);
  write(u"\\");
}

// --- scope expressions, type arguments, attributes

void yTreePP::pp_yScopeExpr(const yScopeExpr* scope) {
  if (scope->name->identity == ySymbols::get().global) {
    commentsOnly_yName(scope->name);
    return;
  }
  pp_yNameSpaceSlash(scope->namespacePath);
  if (!scope->namespacePath.empty() && scope->name->identity == ySymbols::get().root)
    commentsOnly_yName(scope->name);
  else
    pp_yName(scope->name);
  q_typeArgumentList(scope->typeArguments);
}

void yTreePP::q_typeArgumentList(List<const yTypeExpression*> arguments) {
  if (arguments.empty()) return;
  start(K::byNeed, true);
  write(u"{\n");
  join(arguments, u", \n", [this](const yTypeExpression* t) { pp_yTypeExpression(t); });
  write(u"}");
  stop();
}

void yTreePP::q_attributes(List<const yTerm*> attributes) {
  if (attributes.empty()) return;
  write(u" \n[");
  start(K::byNeed, true);
  join(attributes, u", \n", [this](const yTerm* t) { pp_yTerm(t); });
  write(u"]");
  stop();
}

// --- whole trees

void yTreePP::pp_ySyntaxTree(const ySyntaxTree* tree) {
  pp_preComments(tree->cursor);
  pp_yUnit_list(tree->units);
  pp_postComments(tree->cursor);
  flush();
}

void yTreePP::pp_yUnit_list(List<const yUnit*> units) {
  start(K::all);
  join(units, u"\n\n", [this](const yUnit* u) { pp_yUnit(u); });
  stop();
}

}  // namespace zrk
