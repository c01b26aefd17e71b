# Writes the syntax-tree domains (yTree.h) and their dump (yTreeDump.cpp)
# from the domain table yTreeDomains.txt; run by the build.
#
# Table lines: "R name: field:type, ..." for a record, "D name: alt(field:type,
# ...) | ..." for a domain with alternatives in declaration order. Types: C
# cursor, B boolean, S symbol, T text, CH character, M predicate mode, L X
# list of X, O X optional X, OL X optional list of X, else a domain.
import re
import sys
source, outdir = sys.argv[1], sys.argv[2]
# A file is written only when its text changes, so that the build (which
# checks the outputs' times again) does not recompile every reader of the
# tree for a change to the dump alone.
def writeIfChanged(name, text):
    try:
        if open(name).read() == text: return
    except OSError:
        pass
    open(name,'w').write(text)
lines=[l.strip() for l in open(source) if l.strip() and not l.startswith('#')]
doms=[]
def parse_fields(s):
    out=[]
    s=s.strip()
    if not s: return out
    for f in s.split(','):
        n,t=f.strip().split(':')
        out.append((n.strip(),t.strip()))
    return out
for l in lines:
    kind,rest=l.split(' ',1)
    name,body=rest.split(':',1)
    name=name.strip()
    if kind=='R':
        doms.append((name,True,[(None,parse_fields(body))]))
    else:
        alts=[]
        for a in body.split('|'):
            m=re.match(r'\s*(\w+)\((.*)\)\s*$',a)
            alts.append((m.group(1),parse_fields(m.group(2))))
        doms.append((name,False,alts))
def ctype(t):
    if t=='C': return 'syntax::cursor*'
    if t=='B': return 'bool'
    if t=='S': return 'Symbol'
    if t=='T': return 'std::u16string_view'
    if t=='CH': return 'char16_t'
    if t=='M': return 'predicateMode'
    if t.startswith('OL '): return 'std::optional<List<const %s*>>'%t[3:]
    if t.startswith('L '): return 'List<const %s*>'%t[2:]
    if t.startswith('O '): return 'const %s*'%t[2:]
    return 'const %s*'%t
h=[]
h.append('''// Generated from yTreeDomains.txt by genYTree.py: edit those, not this.
//
// The syntax tree: the parser's output for one source file and the input of
// every compiler phase that works on the source form.
//
// 50 domains. A record domain is a plain struct. A domain with alternatives
// is a base struct holding the alternative's kind; each alternative is a
// struct nested in its domain and derived from it, with the kind as its tag.
// Alternatives stand in declaration order (alternatives without fields
// first), which is the order term comparison gives them. Values of a domain
// are pointers to const nodes; nodes are immutable, shared freely and live in
// the arena of their tree. Only the comment lists of cursors change after
// construction (cursors are held by non-const pointer for that reason).
//
// Absent terms are yTerm::noTerm, absent type expressions
// yTypeExpression::noneTypeExpression; an absent optional node (the base of
// an integral or float type) is the null pointer. The alternative yLiteral's
// `float` is spelled float_ (a C++ keyword); fields that would share their
// alternative's name are called value.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/arena.h"
#include "compiler/api/basicTypes.h"
#include "foundation/list.h"
#include "foundation/syntaxCursor.h"
#include "compiler/api/symbol.h"

namespace zrk::yTree {

using syntax::cursor;
''')
for d,_,_ in doms: h.append('struct %s;'%d)
h.append('')
h.append('''// Every alternative of every domain, in domain order and then declaration
// order; X(domain, alternative).
#define ZRK_YTREE_ALTERNATIVES(X) \\''')
altlines=[]
for d,rec,alts in doms:
    if rec: continue
    for a,_ in alts: altlines.append('  X(%s, %s)'%(d,a))
h.append(' \\\n'.join(altlines))
h.append('')
for d,rec,alts in doms:
    if rec:
        h.append('struct %s {'%d)
        for n,t in alts[0][1]: h.append('  %s %s;'%(ctype(t),n))
        h.append('};\n')
    else:
        h.append('struct %s {'%d)
        h.append('  enum class Kind : uint8_t { %s };'%', '.join(a for a,_ in alts))
        h.append('  Kind kind;')
        h.append('  template <class A>')
        h.append('  const A* as() const { return kind == A::tag ? static_cast<const A*>(this) : nullptr; }')
        for a,_ in alts: h.append('  struct %s;'%a)
        h.append('};\n')
for d,rec,alts in doms:
    if rec: continue
    for a,fs in alts:
        h.append('struct %s::%s : %s {'%(d,a,d))
        h.append('  using domain = %s;'%d)
        h.append('  static constexpr Kind tag = Kind::%s;'%a)
        for n,t in fs: h.append('  %s %s;'%(ctype(t),n))
        h.append('};')
    h.append('')
h.append('''// A new node of alternative A with the given fields, in the tree's arena.
template <class A, class... Fields>
const A* make(Arena& arena, Fields&&... fields) {
  return arena.make<A>(typename A::domain{A::tag}, std::forward<Fields>(fields)...);
}

}  // namespace zrk::yTree''')
writeIfChanged(outdir+'/yTree.h','\n'.join(h)+'\n')

# dump printer
p=[]
p.append('''// Generated from yTreeDomains.txt by genYTree.py: edit those, not this.
#include "compiler/parser/yTreeDump.h"

#include <charconv>

#include "foundation/ustring.h"

namespace zrk::yTree {

namespace {

// Writes into out_; with a writer, out_ is handed over whenever it grows
// past a chunk, all but its last character (close() looks back at it).
class Dump {
 public:
  Dump(const DumpOptions& options, const DumpWriter* write = nullptr) : options_(options), write_(write) {}
  std::string text() { return std::move(out_); }
  void finish() {
    if (!out_.empty()) (*write_)(out_);
    out_.clear();
  }
''')
for d,rec,alts in doms:
    p.append('  void put(const %s* n);'%d)
p.append('''
 private:
  // Fixed texts go in with their length known; source texts are copied
  // unit by unit while they are ASCII (names nearly always are), the rest
  // through the lossy conversion.
  template <std::size_t N>
  void literal(const char (&text)[N]) { out_.append(text, N - 1); }
  void utf8(std::u16string_view t) {
    std::size_t ascii = 0;
    while (ascii < t.size() && t[ascii] < 0x80) ++ascii;
    for (std::size_t i = 0; i < ascii; ++i) out_ += static_cast<char>(t[i]);
    if (ascii < t.size()) out_ += toUtf8Lossy(t.substr(ascii));
  }
  void number(uint32_t n) {
    char digits[10];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
  }
  void put(bool b) { if (b) literal("true"); else literal("false"); }
  void put(Symbol s) { out_ += '#'; utf8(s.text()); }
  void put(std::u16string_view t) { out_ += '"'; utf8(t); out_ += '"'; }
  void put(char16_t c) { out_ += '\\''; utf8(std::u16string_view(&c, 1)); out_ += '\\''; }
  void put(predicateMode m) { utf8(basicTypes::_predicateMode2String(m)); }
  void put(const cursor* c) {
    out_ += '@';
    number(syntax::lineOf(c->start()));
    out_ += ':';
    number(syntax::columnOf(c->start()));
    out_ += '-';
    number(syntax::lineOf(c->end()));
    out_ += ':';
    number(syntax::columnOf(c->end()));
    for (auto* k : c->preComments) { literal(" pre"); put(k->text); }
    for (auto* k : c->postComments) { literal(" post"); put(k->text); }
  }
  void put(syntax::cursor* c) { put(static_cast<const cursor*>(c)); }
  template <class T>
  void put(List<T> list) {
    out_ += '[';
    bool first = true;
    for (T x : list) {
      field(first);
      put(x);
    }
    out_ += ']';
  }
  template <class T>
  void put(const std::optional<List<T>>& list) {
    if (list) { literal("some("); put(*list); out_ += ')'; } else literal("none");
  }
  template <std::size_t N>
  void open(const char (&name)[N]) { literal(name); out_ += '('; }
  void field(bool& first) {
    if (!first) literal(", ");
    first = false;
    if (write_ && out_.size() >= chunk) {
      (*write_)(std::string_view(out_).substr(0, out_.size() - 1));
      out_.erase(0, out_.size() - 1);
    }
  }
  // An alternative without fields prints as its bare name.
  void close() {
    if (out_.back() == '(') out_.pop_back(); else out_ += ')';
  }
  template <class T>
  void putOpt(const T* n) { if (n) { literal("some("); put(n); out_ += ')'; } else literal("none"); }

  static constexpr std::size_t chunk = 64 * 1024;
  const DumpOptions& options_;
  const DumpWriter* write_;
  std::string out_;
};
''')
for d,rec,alts in doms:
    p.append('void Dump::put(const %s* n) {'%d)
    def fields(fs, var):
        r=['  bool first = true;'] if fs else []
        for i,(fn,t) in enumerate(fs):
            if t=='C': r.append('  if (options_.cursors) { field(first); put(%s->%s); }'%(var,fn))
            elif t.startswith('O '): r.append('  field(first); putOpt(%s->%s);'%(var,fn))
            else: r.append('  field(first); put(%s->%s);'%(var,fn))
        return r
    if rec:
        p.append('  open("%s");'%d)
        p+=fields(alts[0][1],'n')
        p.append('  close();')
    else:
        p.append('  switch (n->kind) {')
        for a,fs in alts:
            p.append('    case %s::Kind::%s: {'%(d,a))
            if fs: p.append('      auto* a = n->as<%s::%s>();'%(d,a))
            p.append('      open("%s");'%a)
            p+=['    '+x for x in fields(fs,'a')]
            p.append('      close();')
            p.append('      return;')
            p.append('    }')
        p.append('  }')
    p.append('}\n')
p.append('''}  // namespace

std::string dump(const ySyntaxTree* tree, const DumpOptions& options) {
  Dump d(options);
  d.put(tree);
  return d.text();
}

void dump(const ySyntaxTree* tree, const DumpWriter& write, const DumpOptions& options) {
  Dump d(options, &write);
  d.put(tree);
  d.finish();
}
''')
for d in ['yUnit','yTerm','yTypeExpression','ySection','yClause','yFormalArgument','yDeclarationExprOpt']:
    p.append('''std::string dump(const %s* node, const DumpOptions& options) {
  Dump d(options);
  d.put(node);
  return d.text();
}
'''%d)
p.append('}  // namespace zrk::yTree')
writeIfChanged(outdir+'/yTreeDump.cpp','\n'.join(p)+'\n')
