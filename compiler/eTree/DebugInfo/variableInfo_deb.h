// The debug information of one clause variable: where its value is found
// (stack offset, offsets inside a compound term, a second place of a head
// argument, where it is during a final call), the code intervals over
// which it is visible (the address-range part, whose purpose is the
// variable's name), how it was bound through functor components of other
// variables, and the constant values it had when an optimization removed
// it. Made by the variable's shared information; filled by code
// generation; read by the writer of the browse and debug information.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "compiler/eTree/DebugInfo/eAddressRange.h"
#include "compiler/eTree/eTree.h"
#include "compiler/eTree/placeKeeper.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class variableInfo;
class eFunctorInfo;
class referedEntity;

class variableInfo_deb : public eAddressRange {
 public:
  // Where the variable is while a final call runs: at the byte offset from
  // the register, over the code ranges of the range.
  struct extraAddressInfo {
    int32_t offset;
    eAddressRange* ranges;
    placeKeeper::positiveOptional registerNumber;
  };
  // The functor-component (or argument) location through which the
  // variable was bound, and the head argument's variable it descends from
  // when known.
  struct functorComponentInfo {
    const eLocation* location;
    variableInfo* headArgument;
  };
  // A value a removed variable was bound to, and where.
  struct deletedVariableInfo {
    const eTerm* value;
    std::optional<syntax::cursor> at;
  };
  // Which functors a walk from a component location to its head argument
  // may pass (see isSubtermKindForFunctor).
  enum class subTermKind : uint8_t { sbt_any = 1, sbt_withFunctor, sbt_anyNotUnionSubterm };

  // The range part with the name as purpose; every property at its
  // initial value.
  variableInfo_deb(eTreeContext& ctx, std::u16string_view name) : eAddressRange(ctx, name) {}
  static variableInfo_deb* _new(eTreeContext& ctx, std::u16string_view name) {
    return ctx.create<variableInfo_deb>(ctx, name);
  }

  // The offsets the writer stores for the variable, one 32-bit entry each:
  // the stack offset (0 when none), the offsets from the functor in order,
  // then `extra` zero entries. An `extra` beyond the signed range, or an
  // entry count or byte size beyond 32 bits, raises the run time's
  // overflow error.
  std::vector<int32_t> _getIntegerOffsets(uint32_t extra) const;
  // Writes the offsets at consecutive entries from the index (which the
  // caller sized).
  static void fillBinary(std::span<int32_t> binary, size_t index, std::span<const int32_t> offsets);

  // Records how the variable was bound through the location: the location
  // and the head argument it descends from, and the variable as a field of
  // the compound it is a component of where that compound's functor is a
  // plain functor. Changes nothing for other locations. Always succeeds.
  void maybeSetFunctorComponentInfo_onBinding(const eLocation* location, variableInfo* variable);
  // The location is a component whose walk to its head argument passes
  // only functors with a functor value.
  bool isRemovedCompoundSubterm(const eLocation* location) const;
  // The variable (whose debug information this is) stands for an input
  // head argument, or a part of one: through its same-as location, its
  // value's location, or the functor component it was bound through.
  bool canBeShownInClauseHead(const variableInfo& variable) const;

  // Puts (variable, functor) in front of the fields of the base variable's
  // debug information (made on demand).
  static void registerFunctorComponentField(variableInfo& base, eFunctorInfo* functor, variableInfo* variable);
  // The functor's information when it names a functor that is no fact's;
  // null (fails) otherwise.
  static eFunctorInfo* _isPureFunctor(const eFunctor* functor);
  // The occurrence of the head argument a location descends from, passing
  // only component functors the kind allows; null (fails) for locations
  // that lead to no argument.
  static eVariableInfo* _tryGetBaseArgumentInfoForCompoundSubterm(const eLocation* location, subTermKind kind);
  // Whether a component of the functor, whose compound is at `base`, may be
  // passed by a walk of the kind.
  static bool isSubtermKindForFunctor(subTermKind kind, const eFunctorInfo& functor, const eLocation* base);

  // --- Properties ---
  bool makeVisibleAtClauseEnd() const { return makeVisibleAtClauseEnd_; }
  void makeVisibleAtClauseEnd(bool value) { makeVisibleAtClauseEnd_ = value; }
  const eLocation* unboxedArgumentOpt() const { return unboxedArgument_; }
  void unboxedArgumentOpt(const eLocation* value) { unboxedArgument_ = value; }
  const std::optional<extraAddressInfo>& extraAddressInfoOnFinalCallOpt() const { return extraAddressInfo_; }
  void extraAddressInfoOnFinalCallOpt(std::optional<extraAddressInfo> value) { extraAddressInfo_ = value; }
  std::optional<int32_t> stackOffset() const { return stackOffset_; }
  void stackOffset(std::optional<int32_t> value) { stackOffset_ = value; }
  const std::vector<int32_t>& offsetsFromFunctor() const { return offsetsFromFunctor_; }
  void offsetsFromFunctor(std::vector<int32_t> value) { offsetsFromFunctor_ = std::move(value); }
  const std::optional<functorComponentInfo>& functorComponentInfoOpt() const { return functorComponent_; }
  void functorComponentInfoOpt(std::optional<functorComponentInfo> value) { functorComponent_ = value; }
  // Newest first.
  const std::vector<std::pair<variableInfo*, eFunctorInfo*>>& functorComponentFields() const { return fields_; }
  void functorComponentFields(std::vector<std::pair<variableInfo*, eFunctorInfo*>> value) {
    fields_ = std::move(value);
  }
  bool isAccessibleAfterMatch() const { return isAccessibleAfterMatch_; }
  void isAccessibleAfterMatch(bool value) { isAccessibleAfterMatch_ = value; }
  const std::vector<std::u16string>& variableValueExternalNameList() const { return externalNames_; }
  void variableValueExternalNameList(std::vector<std::u16string> value) { externalNames_ = std::move(value); }
  referedEntity* variableUniqueValueRE_opt() const { return uniqueValue_; }
  void variableUniqueValueRE_opt(referedEntity* value) { uniqueValue_ = value; }
  // 0 unless the variable came from a later clause of a merged family.
  uint32_t ownUserClauseIndex() const { return ownUserClauseIndex_; }
  void ownUserClauseIndex(uint32_t value) { ownUserClauseIndex_ = value; }
  const std::optional<placeKeeper::place>& alternateHeadArgumentPlaceOpt() const { return alternatePlace_; }
  void alternateHeadArgumentPlaceOpt(std::optional<placeKeeper::place> value) { alternatePlace_ = value; }
  bool isGroundedFlow() const { return isGroundedFlow_; }
  void isGroundedFlow(bool value) { isGroundedFlow_ = value; }
  // Newest first.
  const std::vector<deletedVariableInfo>& deletedVariableInfoList() const { return deleted_; }
  void deletedVariableInfoList(std::vector<deletedVariableInfo> value) { deleted_ = std::move(value); }
  // Puts the value in front (its cursor kept in the run's arena).
  void addDeletedVariableInfo(deletedVariableInfo value);
  bool functorComponentFieldsAreStarted() const { return fieldsAreStarted_; }
  void functorComponentFieldsAreStarted(bool value) { fieldsAreStarted_ = value; }
  bool isBound2functorComponent() const { return isBound2functorComponent_; }
  void isBound2functorComponent(bool value) { isBound2functorComponent_ = value; }

 private:
  bool makeVisibleAtClauseEnd_ = false;
  const eLocation* unboxedArgument_ = nullptr;
  std::optional<extraAddressInfo> extraAddressInfo_;
  std::optional<int32_t> stackOffset_;
  std::vector<int32_t> offsetsFromFunctor_;
  std::optional<functorComponentInfo> functorComponent_;
  std::vector<std::pair<variableInfo*, eFunctorInfo*>> fields_;
  bool isAccessibleAfterMatch_ = false;
  std::vector<std::u16string> externalNames_;
  referedEntity* uniqueValue_ = nullptr;
  uint32_t ownUserClauseIndex_ = 0;
  std::optional<placeKeeper::place> alternatePlace_;
  bool isGroundedFlow_ = false;
  std::vector<deletedVariableInfo> deleted_;
  bool fieldsAreStarted_ = false;
  bool isBound2functorComponent_ = false;
};

}  // namespace zrk::compiler
