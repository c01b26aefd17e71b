// The declaration information of a fact or fact variable of a class or
// object fact database. A fact is also a predicate; on top of that it
// holds its mode and how its data is represented, the functor of its term
// form, where its data lies in the fact data and the places of its
// data-represented arguments, the properties a fact variable implements,
// the clauses in which a single object fact needs an initialisation check,
// and the static initial values of a class fact.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/DeclInfo/referedEntity.h"
#include "compiler/eTree/placeKeeper.h"

namespace zrk::compiler {

class eFunctorInfo;
class ePropertyInfo;

class eFactInfo : public ePredicateInfo {
 public:
  // How the fact's data is stored (the run-time class descriptions and the
  // debugger share the order).
  enum class factRepresentationKind : uint8_t {
    representFactAs_data = 1,
    representFactAs_erroneous,
    representFactAs_determ,
    representFactAs_nondeterm
  };
  struct propertyImplementation {
    ePropertyInfo* property;
    typeSubstitution* substitution;
    eClauseInfo* clause;
  };

  // A fact of the mode (procedure for single, determ, nondeterm; another
  // mode is the internal error "Illegal fact mode: %s"), with its functor.
  static eFactInfo* _new(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                         std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                         predicateMode mode, eMemberKind memberKind, List<attribute*> attributes = {});
  // A fact variable of the type with its initial value, represented as
  // data, with its functor of one argument.
  static eFactInfo* _new_factVariable(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                                      std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                                      const eTerm* initValue, eMemberKind memberKind, List<attribute*> attributes = {});

  eFactInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name, std::u16string_view originalName,
            eScope& ownScope, const eTypeExpression* type, predicateMode mode, bool isFactVariable,
            eMemberKind memberKind, List<attribute*> attributes);

  // --- Data ---
  // Places the data at the offset and gives its size: the arity times the
  // target's fact data element for data, one element for an erroneous
  // value or a determ fact, two for a nondeterm one. A class fact
  // represented as data gets one place per argument in the data symbol.
  // With fact checking on, a single user object fact records the
  // arguments held as pointers in the functor's terms for a run-time
  // pointer check (not a pointer-typed fact variable represented as data).
  // Unless the fact is internal, each argument whose type is a type
  // variable gets the type-library term of that variable in the owner's
  // class implementation (none there: the internal error "No type library
  // for fact '%s' argument '%s'").
  uint32_t _calculate_Fact(int32_t offset);
  int32_t factDataOffset() const { return factDataOffset_; }
  // The unnamed data symbol, made on the first request.
  referedEntity* factDataReferedEntity();
  // Represented as data, and a class member.
  bool isPlacesUsedForArguments() const;
  // The argument's place (the first for arity 0); null unless places are
  // used for arguments.
  placeKeeper* _gen_TryGetFactArgumentPlaceKeeper(uint32_t argument) const;
  placeKeeper* _gen_GetFactArgumentPlaceKeeper(uint32_t argument) const;
  // The argument (counted from 1) is checked as a pointer at run time.
  bool gen_IsFactArgumentNeedRunTimePointerCheck(uint32_t argument) const;
  // Those arguments, ascending.
  const std::vector<uint32_t>& argument2PointerCheck() const { return argument2PointerCheck_; }

  // --- Properties implemented by a fact variable ---
  // Records the implementation; a retired local property is reported
  // (c305, with a see-also at the fact).
  void setPropertyImplementation_withClauseOpt(ePropertyInfo& property, typeSubstitution* substitution,
                                               eClauseInfo* clause);
  bool isPropertyImplementation(const ePropertyInfo& property) const;
  const std::vector<propertyImplementation>& tryGetImplementedProperty_nd() const { return properties_; }

  // --- Initialisation checks of single object facts (fact checking on) ---
  // Everywhere, or in the clause (once); nothing after everywhere.
  void registerFactInitializationCheck(bool everywhere, eClauseInfo& clause);
  bool needFactInitializationCheckInClause(const eClauseInfo& clause) const;
  bool isSingleUserFact() const { return factMode_ == predicateMode::pm_procedure && !isInternal(); }
  bool isSingleUserObjectFact() const { return isSingleUserFact() && memberKind() == eMemberKind::objectMember; }

  // --- Type libraries and static initialization ---
  // The first recorded for the argument; null when none.
  const eTerm* _gen_TryGetArgumentTypeLibrary(uint32_t argument) const;
  bool gen_IsInlinedFactVariableCheck() const { return !_gen_TryGetArgumentTypeLibrary(1); }
  void addFactStaticInitialization(const eTerm* value) { staticInitialization_.push_back(value); }
  const std::vector<const eTerm*>& _getFactStaticInitialization_nd() const { return staticInitialization_; }
  // A class fact, not nondeterm, without argument type libraries.
  bool canBeStaticallyInitialized() const;

  // --- Properties ---
  const eTerm* initValue() const { return initValue_; }
  void initValue(const eTerm* value) { initValue_ = value; }
  factRepresentationKind getFactRepresentationKind() const { return representation_; }
  void setFactRepresentationKind(factRepresentationKind value) { representation_ = value; }
  predicateMode factMode() const { return factMode_; }
  // Reading it unassigned raises the run time's error of a single fact
  // without value (329).
  eFunctorInfo& factFunctor() const;
  void factFunctor(eFunctorInfo& functor) { functor_ = &functor; }
  bool isFactVariable() const { return isFactVariable_; }
  // The functor's arity (1 for a fact variable).
  int32_t actualArity() const;
  bool isCheckedForErroneousValue() const { return isCheckedForErroneousValue_; }
  void isCheckedForErroneousValue(bool value) { isCheckedForErroneousValue_ = value; }

 private:
  void placeArguments();
  void recordPointerChecks();
  void recordArgumentTypeLibraries();

  const eTerm* initValue_;
  factRepresentationKind representation_;
  predicateMode factMode_;
  eFunctorInfo* functor_ = nullptr;
  bool isFactVariable_;
  int32_t factDataOffset_ = 0;
  bool isCheckedForErroneousValue_ = false;
  referedEntity* dataSymbol_ = nullptr;
  std::vector<placeKeeper*> argumentPlaces_;
  std::vector<uint32_t> argument2PointerCheck_;
  std::vector<propertyImplementation> properties_;
  bool checkEverywhere_ = false;
  std::vector<eClauseInfo*> checkedClauses_;
  std::vector<std::pair<uint32_t, const eTerm*>> argumentTypeLibraries_;
  std::vector<const eTerm*> staticInitialization_;
};

}  // namespace zrk::compiler
