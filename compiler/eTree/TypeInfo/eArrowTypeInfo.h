// The information of a predicate type (arrowType): its mode, its declared
// calling convention and the one actually used on the target, the arity it
// was declared with, the predicate domain it was made from, and the flags of
// program-point support, API types and function-to-predicate conversion.
//
// Mode and calling convention may be unknown when an inferred type is made;
// type inference fills them in with tryUnify, which copies what one side
// knows to the other or links an object without a mode to another one
// (eqInfo), after which mode and calling-convention questions and changes
// follow the link. Everything tryUnify changes is undoable through the
// caller's undo source; an undone mode or calling convention becomes
// unknown again (it is not restored to an earlier value).
//
// Invariant: storing a calling convention stores the target's mapping of it
// as the actual calling convention.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/target.h"
#include "compiler/eTree/actionEventSource.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class argumentAttribute;

class eArrowTypeInfo : public eBaseInfo {
 public:
  eArrowTypeInfo(eTreeContext& ctx, const syntax::cursor& c) : eBaseInfo(ctx, c) {}

  // The information of a declared predicate type, with the attributes of
  // its arguments (in argument order).
  static eArrowTypeInfo* _new(eTreeContext& ctx, const syntax::cursor& c, predicateMode mode,
                              CallingConvention convention, int32_t arity, bool isAPI = false,
                              List<argumentAttribute*> attributes = {});
  // The information type inference makes for an inferred type: with nothing
  // known, or with the calling convention, or with both.
  static eArrowTypeInfo* _new_instance(eTreeContext& ctx, const syntax::cursor& c);
  static eArrowTypeInfo* _new_instance(eTreeContext& ctx, const syntax::cursor& c, CallingConvention convention);
  static eArrowTypeInfo* _new_instance(eTreeContext& ctx, const syntax::cursor& c, CallingConvention convention,
                                       predicateMode mode);
  // The other's cursor, its mode and calling convention as read through
  // its links, and its declared data (argument attributes included); not
  // its instance flag, not its link.
  static eArrowTypeInfo* _new_info(eTreeContext& ctx, const eArrowTypeInfo& other);

  bool isInstance() const { return isInstance_; }

  // The mode: this object's, else the linked object's; empty when neither.
  std::optional<predicateMode> _tryGetMode() const;
  // Raises "%s: Mode is not set" when there is none.
  predicateMode _getMode() const;
  // The same mode changes nothing; else a linked object passes it on;
  // else it is set (another mode already set raises the run time's error
  // of a second determ fact).
  void setMode(predicateMode mode);
  // Sets this object's unset mode (the link is not followed); the undo
  // source unsets it.
  void setMode_undo(actionEventSource& undo, predicateMode mode);

  std::optional<CallingConvention> _tryGetCallingConvention() const;
  // Raises "%s: Calling convention is not set" when there is none.
  CallingConvention _getCallingConvention() const;
  // The same convention changes nothing; else a linked object passes it
  // on; else it replaces this object's, and the undo source unsets it.
  void setCallingConvention_undo(actionEventSource& undo, CallingConvention convention);
  // Replaces the calling convention, for good and on this object only.
  void resetCallingConvention(CallingConvention convention);
  // With a calling convention it must equal the other's (else fails); with
  // none, takes the other's (undoably).
  bool tryUnifyOrSetCallingConvention(actionEventSource& undo, eArrowTypeInfo& other);
  // A linked object passes it on; else sets the flag, which the undo source
  // sets back to false.
  void setHasImplicitProgramPointArgument_undo(actionEventSource& undo, bool value);
  // Unifies this predicate type's information with the other's (the mode
  // of this one must come before or equal the other's); fails without a
  // message.
  bool tryUnify(actionEventSource& undo, eArrowTypeInfo& other);

  int32_t originalArity() const { return originalArity_; }
  void originalArity(int32_t value) { originalArity_ = value; }
  // Null when absent.
  const eMemberDeclaration* originalPredicateDomainOpt() const { return originalPredicateDomain_; }
  void originalPredicateDomainOpt(const eMemberDeclaration* value) { originalPredicateDomain_ = value; }
  bool isAPI() const { return isAPI_; }
  // This object's, else the linked object's; raises "%s: Actual calling
  // convention is not set" when neither has one.
  CallingConvention actualCallingConvention() const;
  bool hasImplicitProgramPointArgument() const { return hasImplicitProgramPointArgument_; }
  void hasImplicitProgramPointArgument(bool value) { hasImplicitProgramPointArgument_ = value; }
  bool isExtendedWithProgramPoint() const { return isExtendedWithProgramPoint_; }
  void isExtendedWithProgramPoint(bool value) { isExtendedWithProgramPoint_ = value; }
  bool isFunctionToPredicate() const { return isFunctionToPredicate_; }
  void isFunctionToPredicate(bool value) { isFunctionToPredicate_ = value; }
  // Succeeds for a type that takes the program point, implicitly or as
  // its explicit first argument.
  bool isSpeciallyHandledTypeWithProgramPoint() const {
    return hasImplicitProgramPointArgument_ || isExtendedWithProgramPoint_;
  }

  List<argumentAttribute*> attributes() const { return attributes_; }
  // The initial semantics of every argument attribute for the member that
  // has this type.
  void initialAttributesSemantic(const eMemberDeclaration* member);
  // calculate: each argument attribute's calculation; otherwise each one's
  // post-semantics (x64 targets, after the domains' sizes are known).
  void attributesSemantic(const eMemberDeclaration* member, bool calculate);
  // Hands one call's argument terms, with the called member's type, to
  // every argument attribute.
  void onGenerateUse_Arguments(const eTypeExpression* memberType, List<const eTerm*> arguments);
  // The inline size option of the first attribute of the argument that
  // makes it inline; empty (fails) when none does.
  std::optional<std::optional<uint32_t>> _tryGetArgumentInlineSizeOpt(uint32_t argumentNumber) const;
  // The argument's attributes that are not erroneous, in list order.
  std::vector<argumentAttribute*> _getArgumentValidAttribute_nd(uint32_t argumentNumber) const;

  // Succeeds when mode a comes before or equals mode b in the determinism
  // order (erroneous < failure, procedure; failure, procedure < determ;
  // procedure < multi; determ, multi < nondeterm).
  static bool modeLessThan(predicateMode a, predicateMode b);

 private:
  void storeCallingConvention(CallingConvention convention);
  void setEqInfo(actionEventSource& undo, eArrowTypeInfo& other);
  static void unsetMode(void* object, actionEventSource& source);
  static void unsetCallingConvention(void* object, actionEventSource& source);
  static void clearProgramPointFlag(void* object, actionEventSource& source);
  static void unlink(void* object, actionEventSource& source);

  bool isInstance_ = false;
  std::optional<predicateMode> mode_;
  std::optional<CallingConvention> callingConvention_;
  eArrowTypeInfo* eqInfo_ = nullptr;
  int32_t originalArity_ = 0;
  const eMemberDeclaration* originalPredicateDomain_ = nullptr;
  bool isAPI_ = false;
  std::optional<CallingConvention> actualCallingConvention_;
  bool hasImplicitProgramPointArgument_ = false;
  bool isExtendedWithProgramPoint_ = false;
  bool isFunctionToPredicate_ = false;
  List<argumentAttribute*> attributes_;
};

}  // namespace zrk::compiler
