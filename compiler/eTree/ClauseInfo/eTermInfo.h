// The term information base classes: every eTerm alternative but noTerm is
// headed by an information object, which records what the phases learn of
// the term after the tree is built.
//
//   eBaseInfo <- eBaseTermInfo   failTerm, succeedTerm, cutTerm: flags
//             <- eFormulaInfo    control constructs: the cut mode; answers
//                                the whole term-information interface as a
//                                term without a type
//             <- eTermInfo       value-producing terms: type, context
//                                type and the properties, stored
//
// eFormulaInfo declares the term-information interface (the type and
// property operations); an eTermInfo, and every class derived from it,
// answers it with stored values. Code that takes "an eTermInfo view" of
// any term information takes an eFormulaInfo.
//
// A value a query cannot give ("fails") comes back as null (pointers) or
// empty (optionals).
#pragma once

#include <optional>
#include <span>

#include "compiler/eTree/cutMode.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class variableInfo;

// The construct in which a term stands or from which a phase made it.
enum class termContext : uint8_t {
  tctx_foreachTemplate = 1,
  tctx_calculatedBoundnessOperation,
  tctx_ifThenElseExpression,
  tctx_others
};
// A mark for code generation.
enum class optimizationKind : uint8_t { opk_None = 1, opk_SkipFactPresenceCheck, opk_SkipLineNoInfo };
// Marks a fact assertion that initialises a fact.
enum class initFactAssertionInfoType : uint8_t { ifa_none = 1, ifa_dynamic, ifa_static };
// The kinds of the language's three conversion forms.
enum class conversionKind : uint8_t { ck_Checked = 1, ck_Unchecked, ck_Try };

// The conversion a compile-time conversion gave a constant: its kind and
// the target type.
struct convertedValueInfo {
  conversionKind kind;
  const eTypeExpression* type;
  friend bool operator==(const convertedValueInfo&, const convertedValueInfo&) = default;
};

// A set of per-clause variable records, as the optimization that deletes
// variables hands it over (the information keeps its own copy).
using variableInfoSet = std::span<variableInfo* const>;

class eBaseTermInfo : public eBaseInfo {
 public:
  // needsCodesGeneration and isDiagnosticsEnabled true, termContext
  // tctx_others.
  eBaseTermInfo(eTreeContext& ctx, const syntax::cursor& c) : eBaseInfo(ctx, c) {}

  static eBaseTermInfo* _new(eTreeContext& ctx, const syntax::cursor& c);
  // For a succeed term: with diagnostics false both flags are false; with
  // true diagnostics are enabled and code is generated exactly when some
  // debug information is.
  static eBaseTermInfo* _new_succeed(eTreeContext& ctx, const syntax::cursor& c, bool diagnostics);
  static eBaseTermInfo* _new_inContext(eTreeContext& ctx, const syntax::cursor& c, bool enabled,
                                       compiler::termContext context);
  // All five flags of the source, at the source's cursor.
  static eBaseTermInfo* _new_info(eTreeContext& ctx, const eBaseTermInfo& source);

  bool needsCodesGeneration() const { return needsCodesGeneration_; }
  void needsCodesGeneration(bool value) { needsCodesGeneration_ = value; }
  bool isDiagnosticsEnabled() const { return isDiagnosticsEnabled_; }
  void isDiagnosticsEnabled(bool value) { isDiagnosticsEnabled_ = value; }
  compiler::termContext termContext() const { return termContext_; }
  void termContext(compiler::termContext value) { termContext_ = value; }
  bool cutHasGlobalEffect() const { return cutHasGlobalEffect_; }
  void cutHasGlobalEffect(bool value) { cutHasGlobalEffect_ = value; }
  bool isMovedByOptimization() const { return isMovedByOptimization_; }
  void isMovedByOptimization(bool value) { isMovedByOptimization_ = value; }

 protected:
  void copyFlags(const eBaseTermInfo& source);

 private:
  bool needsCodesGeneration_ = true;
  bool isDiagnosticsEnabled_ = true;
  compiler::termContext termContext_ = compiler::termContext::tctx_others;
  bool cutHasGlobalEffect_ = false;
  bool isMovedByOptimization_ = false;
};

class eFormulaInfo : public eBaseTermInfo {
 public:
  // No cut mode, no deleted variables, termProducesValue false.
  eFormulaInfo(eTreeContext& ctx, const syntax::cursor& c) : eBaseTermInfo(ctx, c) {}

  static eFormulaInfo* _new(eTreeContext& ctx, const syntax::cursor& c);
  // The source's five flags and its cut mode; not termProducesValue, not
  // the deleted variables.
  static eFormulaInfo* _new_info(eTreeContext& ctx, const eFormulaInfo& source);

  // --- The term-information interface. A formula has no type: the type
  // queries answer noTypeExpression or fail, the context-type changes are
  // ignored, setting a type or a property raises an internal error.

  // The type, synonyms unfolded.
  virtual const eTypeExpression* _getType() { return eTree::noTypeExpression(); }
  virtual void setType(const eTypeExpression* type);
  virtual void resetType(const eTypeExpression* type) { setType(type); }
  // The type as recorded; null when none.
  virtual const eTypeExpression* _tryGetType() const { return nullptr; }
  virtual const eTypeExpression* _getContextType() { return eTree::noTypeExpression(); }
  virtual void setContextType(const eTypeExpression*) {}
  virtual void resetContextType(const eTypeExpression*) {}
  virtual const eTypeExpression* _tryGetContextType() const { return nullptr; }
  virtual void setTypeAndContextType(const eTypeExpression* type) { setType(type); }
  virtual void resetTypeAndContextType(const eTypeExpression* type) { setType(type); }
  virtual void removeTypeAndContextType() {}

  virtual compiler::optimizationKind optimizationKind() const { return compiler::optimizationKind::opk_None; }
  virtual void optimizationKind(compiler::optimizationKind);
  virtual std::optional<convertedValueInfo> convertedValueInfoOpt() const { return std::nullopt; }
  virtual void convertedValueInfoOpt(std::optional<convertedValueInfo>);
  virtual eConstantInfo* constantSubstitutionOpt() const { return nullptr; }
  virtual void constantSubstitutionOpt(eConstantInfo*);
  virtual bool isImplicitQualificationWithTHIS() const { return false; }
  virtual void isImplicitQualificationWithTHIS(bool);
  virtual variableInfo* valueOfReducedVariableOpt() const { return nullptr; }
  virtual void valueOfReducedVariableOpt(variableInfo*);
  virtual eScope* scopeReferenceOpt() const { return nullptr; }
  virtual void scopeReferenceOpt(eScope*);
  virtual initFactAssertionInfoType initFactAssertionInfo() const { return initFactAssertionInfoType::ifa_none; }
  virtual void initFactAssertionInfo(initFactAssertionInfoType);
  virtual bool isImplicitArgumentTHIS() const { return false; }
  virtual void isImplicitArgumentTHIS(bool);
  virtual const eTypeExpression* fixedReturnTypeOpt() const { return nullptr; }
  virtual void fixedReturnTypeOpt(const eTypeExpression*);

  bool termProducesValue() const { return termProducesValue_; }
  void termProducesValue(bool value) { termProducesValue_ = value; }

  // --- Cut mode and deleted variables (every formula and term).

  // The cached mode; null when none.
  const cutMode::mode* _tryGetCutMode() const { return mode_; }
  // Records the mode; a different mode where one is recorded raises the run
  // time's error of a second determ fact (the mode is never replaced).
  void setCutMode(const cutMode::mode& mode);

  // Records the variables deleted in a branch (by the branch's source
  // range), unless the set is empty or a recorded range already holds the
  // branch.
  void deb_maybeAddDeletedVariablesForBranch(const eTerm* branch, const variableInfoSet& variables);
  // The variables of the first recorded range that holds the branch; empty
  // when none does.
  std::optional<variableInfoSet> _deb_tryGetDeletedVariablesForBranch(const eTerm* branch) const;

 protected:
  [[noreturn]] void cannotSet(std::u16string_view property) const;

 private:
  // Deleted variables per branch range, in insertion order (cells in the
  // arena: the information objects stay trivially destructible).
  struct branchVariables {
    syntax::shortCursor range;
    variableInfoSet variables;
  };
  List<const branchVariables*> deletedVariables_;
  // Kept in the arena once set: most terms never get one.
  const cutMode::mode* mode_ = nullptr;
  bool termProducesValue_ = false;
};

class eTermInfo : public eFormulaInfo {
 public:
  // No type, no context type, the properties at their initial values.
  eTermInfo(eTreeContext& ctx, const syntax::cursor& c) : eFormulaInfo(ctx, c) {}

  static eTermInfo* _new(eTreeContext& ctx, const syntax::cursor& c);
  static eTermInfo* _new(eTreeContext& ctx, const syntax::cursor& c, const eTypeExpression* type,
                         const eTypeExpression* contextType);
  // At the source's cursor with its types and properties; the base flags,
  // the cut mode, termProducesValue and the deleted variables are those of
  // a new object.
  static eTermInfo* _new_info(eTreeContext& ctx, const eTermInfo& source);
  static eTermInfo* _new_infoWithCursor(eTreeContext& ctx, const syntax::cursor& c, const eTermInfo& source);
  static eTermInfo* _copyWithoutTypeInfo(eTreeContext& ctx, const eTermInfo& source);
  static eTermInfo* _copyWithNewTypeInfo(eTreeContext& ctx, const eTermInfo& source, const eTypeExpression* type,
                                         const eTypeExpression* contextType);

  // The recorded type, synonyms unfolded; with none, a new meta-variable
  // "T" becomes the type (and is returned as it is).
  const eTypeExpression* _getType() override;
  // Records the type; where one is recorded, an equal type changes nothing
  // and another raises "Type already set: % (new: %)", the first kept.
  void setType(const eTypeExpression* type) override;
  void resetType(const eTypeExpression* type) override { type_ = type; }
  const eTypeExpression* _tryGetType() const override { return type_; }
  // The recorded context type as it is; with none, a new meta-variable
  // "CT" becomes the context type.
  const eTypeExpression* _getContextType() override;
  // As setType, with "Context Type already set: % (new: %)".
  void setContextType(const eTypeExpression* type) override;
  void resetContextType(const eTypeExpression* type) override { contextType_ = type; }
  const eTypeExpression* _tryGetContextType() const override { return contextType_; }
  void setTypeAndContextType(const eTypeExpression* type) override;
  void resetTypeAndContextType(const eTypeExpression* type) override;
  void removeTypeAndContextType() override;

  compiler::optimizationKind optimizationKind() const override { return get(&properties::optimizationKind); }
  void optimizationKind(compiler::optimizationKind value) override { set(&properties::optimizationKind, value); }
  std::optional<convertedValueInfo> convertedValueInfoOpt() const override {
    return get(&properties::convertedValue);
  }
  void convertedValueInfoOpt(std::optional<convertedValueInfo> value) override {
    set(&properties::convertedValue, value);
  }
  eConstantInfo* constantSubstitutionOpt() const override { return get(&properties::constantSubstitution); }
  void constantSubstitutionOpt(eConstantInfo* value) override { set(&properties::constantSubstitution, value); }
  bool isImplicitQualificationWithTHIS() const override { return get(&properties::isImplicitQualificationWithTHIS); }
  void isImplicitQualificationWithTHIS(bool value) override { set(&properties::isImplicitQualificationWithTHIS, value); }
  variableInfo* valueOfReducedVariableOpt() const override { return get(&properties::valueOfReducedVariable); }
  void valueOfReducedVariableOpt(variableInfo* value) override { set(&properties::valueOfReducedVariable, value); }
  eScope* scopeReferenceOpt() const override { return get(&properties::scopeReference); }
  void scopeReferenceOpt(eScope* value) override { set(&properties::scopeReference, value); }
  initFactAssertionInfoType initFactAssertionInfo() const override { return get(&properties::initFactAssertionInfo); }
  void initFactAssertionInfo(initFactAssertionInfoType value) override { set(&properties::initFactAssertionInfo, value); }
  bool isImplicitArgumentTHIS() const override { return get(&properties::isImplicitArgumentTHIS); }
  void isImplicitArgumentTHIS(bool value) override { set(&properties::isImplicitArgumentTHIS, value); }
  const eTypeExpression* fixedReturnTypeOpt() const override { return get(&properties::fixedReturnType); }
  void fixedReturnTypeOpt(const eTypeExpression* value) override { set(&properties::fixedReturnType, value); }

 protected:
  // Copies from the source: its types one by one when asked and present,
  // then always its properties.
  void copyData(const eTermInfo& source, bool withTypes);

  // The constructions every class of term information shares: a new
  // object of class Info at the cursor with the two types, or at the
  // source's cursor with the source's data (its types when asked).
  template <class Info>
  static Info* makeTyped(eTreeContext& ctx, const syntax::cursor& c, const eTypeExpression* type,
                         const eTypeExpression* contextType) {
    auto* info = ctx.create<Info>(ctx, c);
    info->setType(type);
    info->setContextType(contextType);
    return info;
  }
  template <class Info>
  static Info* makeCopy(eTreeContext& ctx, const eTermInfo& source, bool withTypes) {
    auto* info = ctx.create<Info>(ctx, source.getCursor());
    info->copyData(source, withTypes);
    return info;
  }

 private:
  [[noreturn]] void alreadySet(std::u16string_view format, const eTypeExpression* recorded,
                               const eTypeExpression* given) const;

  const eTypeExpression* type_ = nullptr;
  const eTypeExpression* contextType_ = nullptr;
  // The properties, out of line: most terms keep them all at their initial
  // values, and the block is made only when one is set to another value.
  struct properties {
    compiler::optimizationKind optimizationKind = compiler::optimizationKind::opk_None;
    std::optional<compiler::convertedValueInfo> convertedValue;
    eConstantInfo* constantSubstitution = nullptr;
    bool isImplicitQualificationWithTHIS = false;
    variableInfo* valueOfReducedVariable = nullptr;
    eScope* scopeReference = nullptr;
    initFactAssertionInfoType initFactAssertionInfo = initFactAssertionInfoType::ifa_none;
    bool isImplicitArgumentTHIS = false;
    const eTypeExpression* fixedReturnType = nullptr;
  };
  template <class V>
  V get(V properties::*field) const {
    return properties_ ? properties_->*field : properties{}.*field;
  }
  template <class V>
  void set(V properties::*field, V value) {
    if (!properties_) {
      if (value == properties{}.*field) return;
      properties_ = context().arena().make<properties>();
    }
    properties_->*field = value;
  }

  properties* properties_ = nullptr;
};

}  // namespace zrk::compiler
