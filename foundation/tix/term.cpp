#include "foundation/tix/term.h"

#include "foundation/tix/tixError.h"

#include <limits>
#include <utility>

namespace zrk::tix {

// Moves the parts only this term holds into pending, so that they are
// destroyed by the loop of ~termBase rather than by nested destructors.
void detachParts(termBase& t, std::vector<term>& pending) {
  if (t.binding_ && t.binding_.use_count() == 1) pending.push_back(std::move(t.binding_));
  for (term& arg : t.args_)
    if (arg && arg.use_count() == 1) pending.push_back(std::move(arg));
}

termBase::~termBase() {
  // Parts moved out by an enclosing destructor's loop leave empty pointers.
  bool owned = binding_ && binding_.use_count() == 1;
  for (const term& arg : args_) owned = owned || (arg && arg.use_count() == 1);
  if (!owned) return;
  std::vector<term> pending;
  detachParts(*this, pending);
  while (!pending.empty()) {
    term next = std::move(pending.back());
    pending.pop_back();
    detachParts(*next, pending);
  }
}

const termBase& deref(const term& t) { return *derefTerm(t); }

term derefTerm(const term& t) {
  const term* current = &t;
  while ((*current)->kind_ == termKind::var && (*current)->binding_) current = &(*current)->binding_;
  return *current;
}

bool occurs(const termBase* variable, const term& t) {
  std::vector<const termBase*> pending{t.get()};
  while (!pending.empty()) {
    const termBase* current = pending.back();
    pending.pop_back();
    if (current == variable) return true;
    if (current->binding()) pending.push_back(current->binding().get());
    for (const term& arg : current->args()) pending.push_back(arg.get());
  }
  return false;
}

void termBase::setTerm(term value) {
  if (!isUnbound()) throw runError(u"setTerm on a term that is no unbound variable", name());
  if (occurs(this, value)) throw runError(u"A variable cannot contain itself", name());
  binding_ = std::move(value);
}

term makeVar(std::u16string name) { return makeVar(std::move(name), 0); }

term makeVar(std::u16string name, int64_t stamp) {
  auto t = std::make_shared<termBase>(termBase::key{}, termKind::var);
  t->text_ = std::move(name);
  t->integer_ = stamp;
  return t;
}

term makeCmp(std::u16string name, std::vector<term> args) {
  if (args.empty()) return makeAtom(std::move(name));
  auto t = std::make_shared<termBase>(termBase::key{}, termKind::cmp);
  t->text_ = std::move(name);
  t->args_ = std::move(args);
  return t;
}

term makeAtom(std::u16string name) {
  auto t = std::make_shared<termBase>(termBase::key{}, termKind::atom);
  t->text_ = std::move(name);
  return t;
}

term makeNumberTerm(termKind kind, int64_t value) {
  auto t = std::make_shared<termBase>(termBase::key{}, kind);
  t->integer_ = value;
  return t;
}

term makeInt(int32_t value) { return makeNumberTerm(termKind::int_, value); }
term makeInt64(int64_t value) { return makeNumberTerm(termKind::int64, value); }
term makeInteger(int64_t value) {
  bool fits = value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
  return makeNumberTerm(fits ? termKind::int_ : termKind::int64, value);
}
term makeChar(char16_t value) { return makeNumberTerm(termKind::char_, value); }
term makePointer(uintptr_t address) { return makeNumberTerm(termKind::pointer, static_cast<int64_t>(address)); }

term makeReal(double value) {
  auto t = std::make_shared<termBase>(termBase::key{}, termKind::real);
  t->real_ = value;
  return t;
}

term makeStr(std::u16string text) {
  auto t = std::make_shared<termBase>(termBase::key{}, termKind::str);
  t->text_ = std::move(text);
  return t;
}

term makeObject(std::shared_ptr<tixObject> object) {
  auto t = std::make_shared<termBase>(termBase::key{}, termKind::object);
  t->object_ = std::move(object);
  return t;
}

term makeNill() { return std::make_shared<termBase>(termBase::key{}, termKind::nill); }

term makeList(term head, term tail) {
  auto t = std::make_shared<termBase>(termBase::key{}, termKind::list);
  t->args_ = {std::move(head), std::move(tail)};
  return t;
}

term makeList(const std::vector<term>& elements) {
  term result = makeNill();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) result = makeList(*it, std::move(result));
  return result;
}

std::optional<std::vector<term>> listElements(const term& list) {
  std::vector<term> elements;
  term current = derefTerm(list);
  while (current->kind() == termKind::list) {
    elements.push_back(current->head());
    current = derefTerm(current->tail());
  }
  if (current->kind() != termKind::nill) return std::nullopt;
  return elements;
}

namespace {
term renamedAt(const term& t, const std::function<term(const term&)>& variableFor, unsigned depth) {
  if (depth > maxNesting) throw runError(u"Terms nest too deeply", u"");
  // The chain of last arguments is walked in a loop and rebuilt from its
  // end; only the other arguments recurse.
  std::vector<term> spine;
  term current = derefTerm(t);
  while (current->kind() == termKind::cmp || current->kind() == termKind::list) {
    spine.push_back(current);
    current = derefTerm(current->args().back());
  }
  term result = current->kind() == termKind::var ? variableFor(current) : current;
  for (auto node = spine.rbegin(); node != spine.rend(); ++node) {
    const auto& args = (*node)->args();
    std::vector<term> copies;
    copies.reserve(args.size());
    for (size_t i = 0; i + 1 < args.size(); ++i) copies.push_back(renamedAt(args[i], variableFor, depth + 1));
    copies.push_back(std::move(result));
    result = (*node)->kind() == termKind::list ? makeList(std::move(copies[0]), std::move(copies[1]))
                                               : makeCmp((*node)->name(), std::move(copies));
  }
  return result;
}
}  // namespace

term renamed(const term& t, const std::function<term(const term& variable)>& variableFor) {
  return renamedAt(t, variableFor, 0);
}

bool isInteger(const termBase& t) { return t.kind() == termKind::int_ || t.kind() == termKind::int64; }

}  // namespace zrk::tix
