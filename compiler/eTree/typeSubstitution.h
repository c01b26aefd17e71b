// A type substitution: maps the type parameters of a generic scope to
// actual types and applies the map to type expressions (substitute), and
// instantiates a polymorphic type (instance): each local type variable gets
// one fresh meta-variable per instantiation, each anonymous one its own,
// each solved meta-variable is replaced by its solution, and an unsolved
// one is reported (c520, once per meta-variable and instantiation).
//
// The tree carries substitutions in declSubst and memberAndTypeInstance
// records and in type-name information. A substitution is a value: its map
// never changes after construction and many holders share it; the scratch
// facts of an instantiation are reset by every instantiation. The run has
// one shared empty substitution (null).
//
// The map is ordered by the parameters' names as text, so getAll_nd's
// order never depends on addresses.
#pragma once

#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/eTree/eObject.h"
#include "compiler/eTree/eTree.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class typeSubstitution : public eObject {
 public:
  // The empty substitution.
  explicit typeSubstitution(eTreeContext& ctx);
  // Each formal type parameter (a prefixed named variable) maps to the
  // boxed form of the actual at its position; local and anonymous formals
  // drop their actuals. Lists of different lengths raise "Wrong number of
  // actual parameters" (c098) at the cursor.
  static typeSubstitution* _new(eTreeContext& ctx, const syntax::cursor& at, List<const eTypeVariable*> formals,
                                List<const eTypeExpression*> actuals);
  // As _new with the actuals substituted by the other substitution first.
  static typeSubstitution* _new_compose(eTreeContext& ctx, const syntax::cursor& at,
                                        List<const eTypeVariable*> formals, List<const eTypeExpression*> actuals,
                                        typeSubstitution& other);
  // The first's names, each mapped to the second's substitution of the
  // first's type; the second's other names are not taken.
  static typeSubstitution* _new_composeSubst(eTreeContext& ctx, const typeSubstitution& first,
                                             const typeSubstitution& second);

  // The shared empty substitution of the run.
  static typeSubstitution* null(eTreeContext& ctx) { return ctx.nullSubstitution(); }
  // null's instance of the type.
  static const eTypeExpression* getInstanceAndVariableTypes(eTreeContext& ctx, const eTypeExpression* type,
                                                            List<const eTypeExpression*>& variableTypes);

  // The type with this substitution's parameters replaced. Solved
  // meta-variables are not followed; numeric, compound and built-in types
  // are shared; a box is re-made through the boxing rule; an arrow type's
  // argument list becomes a new fixed list (a free one raises its error);
  // a type name gets a new information carrying the composed substitution
  // (an unqualified name under the empty map stays the same object).
  const eTypeExpression* substitute(const eTypeExpression* type) const;
  List<const eTypeExpression*> substitute_list(List<const eTypeExpression*> types) const;
  // The instance of the type; variableTypes receives the fresh
  // meta-variables in the order their variables were first met. A compound
  // type raises "Compound domains cannot be 'instanced'".
  const eTypeExpression* instance(const eTypeExpression* type, List<const eTypeExpression*>& variableTypes);
  // The entries of the map in key order.
  std::vector<std::pair<Symbol, const eTypeExpression*>> getAll_nd() const;

 private:
  struct byText {
    bool operator()(Symbol a, Symbol b) const { return a.text() < b.text(); }
  };

  void insertList2(const syntax::cursor& at, List<const eTypeVariable*> formals, List<const eTypeExpression*> actuals);
  const eTypeName* substitute_typeName(const eTypeName* name) const;
  const eTypeExpression* substitute_variable(const eTypeVariable* variable) const;
  const eTypeExpression* getInstance(const eTypeExpression* type);
  List<const eTypeExpression*> getInstance_list(List<const eTypeExpression*> types);
  const eTypeName* getInstance_typeName(const eTypeName* name);
  const eTypeExpression* getInstance_typeVariable(const eTypeVariable* variable);
  const eTypeExpression* localInstance(Symbol symbol, std::u16string_view string);
  const eTypeExpression* getInstance_typeMetaVariable(eTypeMetaVariableInfo* info);

  std::map<Symbol, const eTypeExpression*, byText> substMap_;
  std::vector<std::pair<Symbol, const eTypeExpression*>> localMap_;
  syntax::cursor cursor_getInstance_;
  std::vector<const eTypeMetaVariableInfo*> erroneousMetaVariables_;
};

}  // namespace zrk::compiler
