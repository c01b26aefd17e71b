// The record of one type meta-variable, a variable of type inference's
// constraint solver: the type it is bound to, its lower and upper bounds,
// the tests pending on it, its links to variables that must be its sub- or
// supertypes, the fact-type flag and the number it is printed with.
//
// Binding and the bounds are undoable: they change against an undo source
// (actionEventSource) of the caller, with which the object registers the
// listener that restores the earlier state. Bounds are saved once per undo
// source on a stack, most recent first, so undo sources must be sent in the
// reverse order in which they first changed the bounds. Tests, links, the
// flag and the print number only grow.
//
// No information object of a node: it has no cursor.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "compiler/eTree/actionEventSource.h"
#include "compiler/eTree/eObject.h"
#include "compiler/eTree/eTree.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

enum class boundKind : uint8_t { upper = 1, lower };
enum class literalSubtype : uint8_t { literal = 1, normal };
enum class boxUnbox : uint8_t { nothing = 1, box, unbox };

// One bound: its literal kind, upper or lower, the bounding type and the
// cursor of the constraint that made it.
struct bound {
  literalSubtype literal;
  boundKind kind;
  const eTypeExpression* type;
  syntax::cursor cursor;
};

// The tests pending on a variable: factType(cursor, optional named term) or
// conversionPossible(conversion, type, type, term).
struct factTypeTest {
  syntax::cursor cursor;
  eNamedTermInfo* namedTerm;  // null when absent
};
struct conversionPossibleTest {
  eConversionInfo* conversion;
  const eTypeExpression* from;
  const eTypeExpression* to;
  const eTerm* term;
};
using typeTest = std::variant<factTypeTest, conversionPossibleTest>;

// A link to a variable that must be a subtype (or supertype) of this one.
struct typeVariableLink {
  literalSubtype literal;
  boxUnbox box;
  eTypeMetaVariableInfo* variable;
  syntax::cursor cursor;
};

class eTypeMetaVariableInfo : public eObject {
 public:
  // Unbound, no bounds, tests or links; print number 0 (none).
  eTypeMetaVariableInfo(eTreeContext& ctx, std::u16string_view name, uint32_t number)
      : eObject(ctx), name_(ctx.keepText(name)), seqenceNumber_(number) {}

  static eTypeMetaVariableInfo* _new(eTreeContext& ctx, std::u16string_view name, uint32_t number) {
    return ctx.create<eTypeMetaVariableInfo>(ctx, name, number);
  }

  std::u16string_view name() const { return name_; }
  uint32_t seqenceNumber() const { return seqenceNumber_; }

  // The bound type; unbound raises "%s: Type not set (%s$%u)" at the
  // program tree's cursor.
  const eTypeExpression* _getType() const;
  // The bound type; null while unbound.
  const eTypeExpression* _tryGetType() const { return type_; }
  // Binds the unbound variable to the type, undoably; fails, changing
  // nothing, when the variable occurs in the type. Binding a bound variable
  // raises the run time's error of a second determ fact.
  bool trySetType(actionEventSource& undo, const eTypeExpression* type);
  // The bound type, or the variable's own type expression (a new node)
  // while unbound; chains of variables are not followed.
  const eTypeExpression* _mk_type();

  // Fails (empty) while no number other than 0 is set.
  std::optional<uint32_t> _tryGetPrintNumber() const;
  void setPrintNumber(uint32_t number) { printNumber_ = number; }

  // Replaces the bounds, saving the current ones for the undo source unless
  // they are saved for it already. Sending the source restores what was
  // saved for it; when another source saved later and is not yet undone,
  // the restoring raises "Incorrect undo order".
  void setBounds(actionEventSource& undo, std::vector<bound> lower, std::vector<bound> upper);
  struct boundLists {
    const std::vector<bound>& lower;
    const std::vector<bound>& upper;
  };
  // The current bounds, unchanged.
  boundLists getBounds() const { return {lower_, upper_}; }

  void addTest(const typeTest& test) { tests_.push_back(test); }
  // The pending tests in order of addition.
  const std::vector<typeTest>& _getTest_nd() const { return tests_; }
  // Removes every factType test; the others keep their order.
  void removeFactTypeTestsAll();

  // Appends the link unless it names this variable or the list holds the
  // same link (kinds, variable, an equal cursor) already.
  void addSubtypeVariable(literalSubtype literal, boxUnbox box, eTypeMetaVariableInfo* variable,
                          const syntax::cursor& at);
  void addSupertypeVariable(literalSubtype literal, boxUnbox box, eTypeMetaVariableInfo* variable,
                            const syntax::cursor& at);
  // The links in order, each variable followed along its binding chain to
  // the last unbound variable; a link whose chain ends in another type is
  // left out.
  std::vector<typeVariableLink> getSubtypeVariable_nd() const;
  std::vector<typeVariableLink> getSupertypeVariable_nd() const;

  void set_isFactTypeRepresentation() { isFactTypeRepresentation_ = true; }
  bool isFactTypeRepresentation() const { return isFactTypeRepresentation_; }

 private:
  struct savedBounds {
    actionEventSource* source;
    std::vector<bound> lower;
    std::vector<bound> upper;
  };

  // The occurs check: succeeds when this variable does not occur in the
  // type.
  bool doesNotOccurIn(const eTypeExpression* type) const;
  static void addLink(std::vector<typeVariableLink>& links, const eTypeMetaVariableInfo* self, typeVariableLink link);
  static std::vector<typeVariableLink> resolved(const std::vector<typeVariableLink>& links);
  static void unbind(void* object, actionEventSource& source);
  static void restoreBounds(void* object, actionEventSource& source);

  const eTypeExpression* type_ = nullptr;
  std::u16string_view name_;
  uint32_t seqenceNumber_;
  uint32_t printNumber_ = 0;
  std::vector<bound> lower_;
  std::vector<bound> upper_;
  std::vector<savedBounds> savedBounds_;  // most recent first
  std::vector<typeTest> tests_;
  std::vector<typeVariableLink> subtypeVariables_;
  std::vector<typeVariableLink> supertypeVariables_;
  bool isFactTypeRepresentation_ = false;
};

}  // namespace zrk::compiler
