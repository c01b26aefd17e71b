// The shared information of one clause variable: every occurrence of the
// variable (an eVariableInfo at an eLocation) points to the same object.
// It holds the variable's name and kind, its type, the facts the analysis
// and optimization phases record, the occurrences (newest first), the
// same-as and type-library locations, the value or substitution a
// reduction found, and where the value lives (placeKeeper).
//
// Made by the variable environment as the bind analysis meets names, by
// the clause information for its argument, result and functor-component
// variables, and by code generation for its temporaries. A clause-owned
// variable registers itself with its clause.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "compiler/eTree/DebugInfo/variableInfo_deb.h"
#include "compiler/eTree/eObject.h"
#include "compiler/eTree/eTree.h"
#include "compiler/eTree/placeKeeper.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class variableInfo : public eObject, public placeKeeper {
 public:
  enum class variableKind : uint8_t { vk_UserDefined = 1, vk_Internal, vk_TempForGeneration };

  // A compiler-made variable of the clause, registered with it.
  static variableInfo* _new(eTreeContext& ctx, const syntax::cursor& c, Symbol name, std::u16string_view originalName,
                            eClauseInfo& clause);
  // A user variable of the clause, registered with it; under full debug
  // information (and unless it is "_") it is described in the debug
  // information, which is made at once.
  static variableInfo* _newUserVariable(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                                        std::u16string_view originalName, eClauseInfo& clause);
  // A temporary of code generation, at the predefined cursor, in no clause.
  static variableInfo* _newTemporaryLocalVariable(eTreeContext& ctx, std::u16string_view name);

  variableInfo(eTreeContext& ctx, const syntax::cursor& c, Symbol name, std::u16string_view originalName,
               variableKind kind);

  // --- Place ---
  // A stack place also becomes the debug information's stack offset.
  void setPlace(place at) override;

  // --- Type ---
  // Setting a recorded type again is an internal error.
  void setType(const eTypeExpression* type);
  // Replaces the type; noTypeExpression leaves none.
  void resetType(const eTypeExpression* type);
  // The type; without one, a new meta-variable named after the variable,
  // recorded, so every later call gives the same.
  const eTypeExpression* _getType();
  const eTypeExpression* _tryGetType() const { return type_; }

  // --- Locations ---
  // Records the first location only.
  void setSameAsLocation(const eLocation* location) {
    if (!sameAsLocation_) sameAsLocation_ = location;
  }
  const eLocation* _tryGetSameAsLocation() const { return sameAsLocation_; }
  // The same-as location goes, and isLocationBoundToArgument becomes false.
  void breakSameAsLocationLink_IfAny();
  // Once (a second raises the run time's error of a second determ fact).
  void setTypeLibLocation(const eLocation* location);
  // The recorded one, else that of the variable owning the same-as
  // location, recursively; null when none.
  const eLocation* _tryGetTypeLibLocation() const;

  // --- Debug information ---
  // Made on first demand.
  variableInfo_deb* _getDebugInfo();
  // The debug information when the variable is described in it and it
  // exists; null otherwise. Never makes it.
  variableInfo_deb* _needs2DebugInfo() const { return needs2DebugInfo_ ? debugInfo_ : nullptr; }
  // For a variable described in the debug information: the term becomes
  // its value when it has none, and a constant-data term is recorded as a
  // value it had when it was removed (with the cursor of that binding).
  void updateDeletedVariable(const eTerm* term, std::optional<syntax::cursor> at);
  // The debug information's binding record, for a described variable.
  void deb_maybeSetFunctorComponentInfo_onBinding(const eLocation* location);
  // The debug information (made on demand) can show the variable in the
  // clause head.
  bool deb_canBeShownInClauseHead();
  // A removed, described variable whose value is a component location
  // that stands for a removed compound subterm.
  bool deb_isRemovedCompoundSubterm() const;
  // The value is a component location of exactly the functor whose base
  // location equals the location.
  bool deb_isCompoundSubtermMatch(const eLocation* location, const eFunctorInfo* functor) const;
  // The value, when it is the only one the variable ever had (bound at
  // most once, at most one removed value); null (fails) otherwise.
  const eTerm* _deb_tryGetUniqueValue() const;
  // The debug information of a described variable each of whose bindings
  // left a removed value; null (fails) otherwise.
  variableInfo_deb* _deb_needsCodeRangeForDeletedVariable() const;

  // --- Occurrences ---
  // Adds the occurrence as the newest; a variable described in the debug
  // information keeps its source cursor at the earliest occurrence.
  void addUsage(eVariableInfo* occurrence);
  // The occurrences in the order they were added; the newest is the last.
  const std::vector<eVariableInfo*>& usagesOldestFirst() const { return usages_; }

  // --- Value or substitution ---
  void setValue(const eTerm* term) { value_ = {valueKind::value, term}; }
  void setSubstitution(const eTerm* term) { value_ = {valueKind::substitution, term}; }
  void removeValueOrSubstitution() { value_ = {valueKind::none, nullptr}; }
  const eTerm* _tryGetValue() const { return value_.kind == valueKind::value ? value_.term : nullptr; }
  const eTerm* _tryGetSubstitution() const { return value_.kind == valueKind::substitution ? value_.term : nullptr; }
  bool noValueOrSubstitution() const { return value_.kind == valueKind::none; }
  // Only for a variable described in the debug information: the source
  // cursor becomes the given one, for good.
  void forceValueCursor(const syntax::cursor& c);

  // --- Properties ---
  Symbol name() const { return name_; }
  std::u16string_view originalName() const { return originalName_; }
  variableKind kind() const { return kind_; }
  const syntax::cursor& sourceCursor() const { return sourceCursor_; }
  bool isFixedByValueCursor() const { return isFixedByValueCursor_; }
  bool isUnusedVariable() const { return isUnusedVariable_; }
  void isUnusedVariable(bool value) { isUnusedVariable_ = value; }
  bool isVariableReduced() const { return isVariableReduced_; }
  void isVariableReduced(bool value) { isVariableReduced_ = value; }
  bool isConverted2FunctorComponent() const { return isConverted2FunctorComponent_; }
  void isConverted2FunctorComponent(bool value) { isConverted2FunctorComponent_ = value; }
  bool needsNoAllocation() const { return needsNoAllocation_; }
  void needsNoAllocation(bool value) { needsNoAllocation_ = value; }
  bool isOutputArgument() const { return isOutputArgument_; }
  void isOutputArgument(bool value) { isOutputArgument_ = value; }
  bool isByValueArgument() const { return isByValueArgument_; }
  void isByValueArgument(bool value) { isByValueArgument_ = value; }
  bool isStackReusingEnabled() const { return isStackReusingEnabled_; }
  void isStackReusingEnabled(bool value) { isStackReusingEnabled_ = value; }
  variableInfo* sharedVariableOpt() const { return sharedVariable_; }
  void sharedVariableOpt(variableInfo* value) { sharedVariable_ = value; }
  bool isRemovedByOptimization() const { return isRemovedByOptimization_; }
  void isRemovedByOptimization(bool value) { isRemovedByOptimization_ = value; }
  bool isLocationBoundToArgument() const { return isLocationBoundToArgument_; }
  void isLocationBoundToArgument(bool value) { isLocationBoundToArgument_ = value; }
  const eTerm* resultLocationValueOpt() const { return resultLocationValue_; }
  void resultLocationValueOpt(const eTerm* value) { resultLocationValue_ = value; }
  variableInfo* resultLocationInfoOpt() const { return resultLocationInfo_; }
  void resultLocationInfoOpt(variableInfo* value) { resultLocationInfo_ = value; }
  uint32_t preGen_useCount() const { return preGenUseCount_; }
  void preGen_useCount(uint32_t value) { preGenUseCount_ = value; }
  bool errorFlag() const { return errorFlag_; }
  void errorFlag(bool value) { errorFlag_ = value; }
  uint32_t bindCount() const { return bindCount_; }
  void bindCount(uint32_t value) { bindCount_ = value; }

 private:
  enum class valueKind : uint8_t { none, value, substitution };
  struct valueOrSubstitution {
    valueKind kind = valueKind::none;
    const eTerm* term = nullptr;
  };

  Symbol name_;
  std::u16string_view originalName_;
  variableKind kind_;
  syntax::cursor sourceCursor_;
  bool isFixedByValueCursor_ = false;
  bool needs2DebugInfo_ = false;
  bool isUnusedVariable_ = false;
  bool isVariableReduced_ = false;
  bool isConverted2FunctorComponent_ = false;
  bool needsNoAllocation_ = true;
  bool isOutputArgument_ = false;
  bool isByValueArgument_ = false;
  bool isStackReusingEnabled_ = true;
  bool isRemovedByOptimization_ = false;
  bool isLocationBoundToArgument_ = false;
  bool errorFlag_ = false;
  variableInfo* sharedVariable_ = nullptr;
  valueOrSubstitution value_;
  const eTerm* resultLocationValue_ = nullptr;
  variableInfo* resultLocationInfo_ = nullptr;
  uint32_t preGenUseCount_ = 0;
  uint32_t bindCount_ = 0;
  const eTypeExpression* type_ = nullptr;
  variableInfo_deb* debugInfo_ = nullptr;
  const eLocation* sameAsLocation_ = nullptr;
  const eLocation* typeLibLocation_ = nullptr;
  std::vector<eVariableInfo*> usages_;
};

}  // namespace zrk::compiler
