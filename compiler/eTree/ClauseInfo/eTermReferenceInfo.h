// Term references: a sub-term needed at several places of a clause is
// wrapped once in a termReference whose information holds the shared term;
// every place holds a termReference with that same information object, so a
// change of the term (compile-time evaluation replaces it by its value) is
// seen everywhere. Code generation can emit the term once as a local
// subroutine that the places call.
#pragma once

#include <cstdint>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/eObject.h"
#include "compiler/eTree/eTree.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class eTermReferenceInfo : public eObject {
 public:
  // The term, and its cursor as the original cursor; the other facts at
  // their initial values.
  eTermReferenceInfo(eTreeContext& ctx, const eTerm* term);

  static eTermReferenceInfo* _private_new(eTreeContext& ctx, const eTerm* term) {
    return ctx.create<eTermReferenceInfo>(ctx, term);
  }

  // The cursor of the current term, computed on each call.
  syntax::cursor getCursor() const;

  bool isLocalSubroutine() const { return isLocalSubroutine_; }
  void isLocalSubroutine(bool value) { isLocalSubroutine_ = value; }
  basicTypes::continuedMode localSubroutineContinueMode() const { return continueMode_; }
  void localSubroutineContinueMode(basicTypes::continuedMode value) { continueMode_ = value; }
  bool localSubroutineCanBeCalledUnder_SEH_BT() const { return canBeCalledUnderTrap_; }
  void localSubroutineCanBeCalledUnder_SEH_BT(bool value) { canBeCalledUnderTrap_ = value; }
  uint32_t totalUsages() const { return totalUsages_; }
  void totalUsages(uint32_t value) { totalUsages_ = value; }
  const syntax::cursor& originalCursor() const { return originalCursor_; }
  void originalCursor(const syntax::cursor& value);
  // The label of the traversal that entered the term last (each visitor
  // has its own, a creation serial of the run); 0, no traversal's, while
  // unset.
  uint64_t visitLabel() const { return visitLabel_; }
  void visitLabel(uint64_t visitor) { visitLabel_ = visitor; }
  void resetVisitLabel() { visitLabel_ = 0; }
  const eTerm* term() const { return term_; }
  // Every termReference holding this object stands for the new term.
  void term(const eTerm* value) { term_ = value; }
  bool isCalculated() const { return isCalculated_; }
  void isCalculated(bool value) { isCalculated_ = value; }

 private:
  const eTerm* term_;
  uint64_t visitLabel_ = 0;
  bool isCalculated_ = false;
  uint32_t totalUsages_ = 0;
  bool isLocalSubroutine_ = false;
  basicTypes::continuedMode continueMode_ = basicTypes::continuedMode::cm_Continued;
  bool canBeCalledUnderTrap_ = false;
  syntax::cursor originalCursor_;
};

namespace eTools {

// The reference for a term: a fail or succeed term is never wrapped (a new
// node of its alternative with the same information object); any other
// term, noTerm included, becomes a termReference with new information.
const eTerm* mk_termReference(eTreeContext& ctx, const eTerm* term);

}  // namespace eTools

}  // namespace zrk::compiler
