// The terms of the tix interpreter (`termBase`) and their kinds.
//
// A term is shared (`term` is a shared pointer) and never changes, except
// a variable, which gets a value when it is bound and loses it when the
// interpreter backtracks. Terms are C++ objects of the interpreter, not of
// the language's collected heap; unification checks occurrences, so a term
// never contains itself and reference counting frees everything.
// Destroying a term walks its parts with a work list, so a list of a
// million cells or a chain of bound variables is freed without deep
// recursion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrk::tix {

enum class termKind : uint8_t {
  var,      // a variable, unbound or bound
  cmp,      // name(arguments), at least one argument
  atom,     // a name without arguments
  int_,     // 32-bit signed integer
  int64,    // 64-bit signed integer
  real,     // double
  char_,    // one UTF-16 code unit
  str,      // a string
  pointer,  // an address; made by the host only
  object,   // an object of the host
  nill,     // the empty list
  list,     // a list cell: head and tail
};

// What the host hands to scripts as `object` terms; the host's own classes
// derive from it and callers convert back with dynamic_pointer_cast.
class tixObject {
 public:
  virtual ~tixObject() = default;
};

class termBase;
using term = std::shared_ptr<termBase>;

class termBase {
 public:
  struct key {};  // terms are made by the functions below only
  termBase(key, termKind kind) : kind_(kind) {}
  ~termBase();
  termBase(const termBase&) = delete;
  termBase& operator=(const termBase&) = delete;

  termKind kind() const { return kind_; }

  // The value of a variable, following a chain of bound variables; any
  // other term is its own value.
  friend const termBase& deref(const term& t);
  friend term derefTerm(const term& t);

  // var: unbound. The name is the one the script gave ("_" for none).
  bool isUnbound() const { return kind_ == termKind::var && !binding_; }
  // var: binds the variable for good (no backtracking undoes it): how the
  // host gives a script's variables their values before the run. Raises
  // the interpreter's error when this is no unbound variable or value
  // contains it.
  void setTerm(term value);

  // Accessors; each is valid for the kinds named.
  const std::u16string& name() const { return text_; }  // var, atom, cmp (the functor)
  const std::u16string& text() const { return text_; }  // str
  int64_t integer() const { return integer_; }            // int_, int64, char_, pointer (its bits)
  double realValue() const { return real_; }              // real
  const std::vector<term>& args() const { return args_; }  // cmp; list: head and tail
  const std::shared_ptr<tixObject>& object() const { return object_; }  // object
  const term& head() const { return args_[0]; }           // list
  const term& tail() const { return args_[1]; }           // list
  const term& binding() const { return binding_; }     // var

 private:
  friend class trail;
  friend bool occurs(const termBase* variable, const term& t);
  friend term makeVar(std::u16string name, int64_t stamp);
  friend term makeCmp(std::u16string name, std::vector<term> args);
  friend term makeAtom(std::u16string name);
  friend term makeInt(int32_t value);
  friend term makeInt64(int64_t value);
  friend term makeReal(double value);
  friend term makeChar(char16_t value);
  friend term makeStr(std::u16string text);
  friend term makePointer(uintptr_t address);
  friend term makeObject(std::shared_ptr<tixObject> object);
  friend term makeNill();
  friend term makeList(term head, term tail);
  friend term makeNumberTerm(termKind kind, int64_t value);
  friend void detachParts(termBase& t, std::vector<term>& pending);

  termKind kind_;
  std::u16string text_;   // var, atom, cmp, str
  int64_t integer_ = 0;   // int_, int64, char_, pointer; var: its stamp
  double real_ = 0;       // real
  std::vector<term> args_;  // cmp, list
  std::shared_ptr<tixObject> object_;  // object
  term binding_;          // var
};

term makeVar(std::u16string name = u"_");
// A variable the interpreter makes while it runs, stamped with its clock:
// backtracking need not unbind a variable made after the latest choice.
term makeVar(std::u16string name, int64_t stamp);
term makeCmp(std::u16string name, std::vector<term> args);  // no arguments: an atom
term makeAtom(std::u16string name);
term makeInt(int32_t value);
term makeInt64(int64_t value);
// The smallest integer kind that holds value: int_ when it fits 32 bits.
term makeInteger(int64_t value);
term makeReal(double value);
term makeChar(char16_t value);
term makeStr(std::u16string text);
term makePointer(uintptr_t address);
term makeObject(std::shared_ptr<tixObject> object);
term makeNill();
term makeList(term head, term tail);
// A proper list of the given elements.
term makeList(const std::vector<term>& elements);

// The elements of a proper list (bound variables followed); nullopt for
// anything else (a partial list, a non-list).
std::optional<std::vector<term>> listElements(const term& list);

bool isInteger(const termBase& t);  // int_ or int64
inline bool isNumber(const termBase& t) { return isInteger(t) || t.kind() == termKind::real; }
// A number's value as a real.
inline double asReal(const termBase& t) {
  return t.kind() == termKind::real ? t.realValue() : static_cast<double>(t.integer());
}

// A copy of t in which bound variables are replaced by their values and
// each unbound variable by variableFor(it). Parts that hold no variable
// may be shared with t. Raises runError when t nests deeper than
// maxNesting (lists and last arguments do not count).
term renamed(const term& t, const std::function<term(const term& variable)>& variableFor);

// Whether variable is t or a part of it (bound variables followed).
bool occurs(const termBase* variable, const term& t);

}  // namespace zrk::tix
