#include "compiler/eTree/DeclInfo/eFactInfo.h"

#include <algorithm>

#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/TypeTools/pointerArguments.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeEquality.h"
#include "compiler/eTree/typeConstruction.h"

namespace zrk::compiler {

namespace {

using kind = eFactInfo::factRepresentationKind;

uint32_t checkedProduct(uint32_t a, uint32_t b) {
  uint64_t product = uint64_t(a) * b;
  if (product > UINT32_MAX) runTimeErrors::raiseIntegralOverflow();
  return static_cast<uint32_t>(product);
}

}  // namespace

eFactInfo::eFactInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                     std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                     predicateMode mode, bool isFactVariable, eMemberKind memberKind, List<attribute*> attributes)
    : ePredicateInfo(ctx, c, arity, name, originalName, ownScope, type, memberKind, attributes),
      initValue_(eTree::noTerm()),
      representation_(kind::representFactAs_data),
      factMode_(mode),
      isFactVariable_(isFactVariable) {
  if (isFactVariable) return;
  switch (mode) {
    case predicateMode::pm_procedure:
      representation_ = kind::representFactAs_data;
      break;
    case predicateMode::pm_determ:
      representation_ = kind::representFactAs_determ;
      break;
    case predicateMode::pm_nondeterm:
      representation_ = kind::representFactAs_nondeterm;
      break;
    default:
      ctx.internalError(c.where, u"Illegal fact mode: %s", {std::u16string(basicTypes::_predicateMode2String(mode))});
  }
}

eFactInfo* eFactInfo::_new(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                           std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                           predicateMode mode, eMemberKind memberKind, List<attribute*> attributes) {
  auto* fact =
      ctx.create<eFactInfo>(ctx, c, arity, name, originalName, ownScope, type, mode, false, memberKind, attributes);
  fact->functor_ = eFunctorInfo::_new_FactOrFactVariable(ctx, c, arity, name, originalName, ownScope, type, *fact);
  return fact;
}

eFactInfo* eFactInfo::_new_factVariable(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                                        std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                                        const eTerm* initValue, eMemberKind memberKind, List<attribute*> attributes) {
  auto* fact = ctx.create<eFactInfo>(ctx, c, 0, name, originalName, ownScope, type, predicateMode::pm_procedure, true,
                                     memberKind, attributes);
  fact->initValue_ = initValue;
  auto* functorType = eTools::mk_arrowType(ctx, c, eTree::makeList(ctx, {type}), eTree::noTypeExpression(),
                                           predicateMode::pm_procedure, CallingConvention::cc_zarnik);
  fact->functor_ = eFunctorInfo::_new_FactOrFactVariable(ctx, c, 1, name, originalName, ownScope, functorType, *fact);
  return fact;
}

eFunctorInfo& eFactInfo::factFunctor() const {
  if (!functor_) runTimeErrors::raiseSingleFactHasNoValue(u"factFunctor", u"eFactInfo");
  return *functor_;
}

int32_t eFactInfo::actualArity() const { return factFunctor().arity(); }

referedEntity* eFactInfo::factDataReferedEntity() {
  if (!dataSymbol_) dataSymbol_ = referedEntity::_create_unnamed(context());
  return dataSymbol_;
}

bool eFactInfo::isPlacesUsedForArguments() const {
  return representation_ == kind::representFactAs_data && memberKind() == eMemberKind::classMember;
}

uint32_t eFactInfo::_calculate_Fact(int32_t offset) {
  factDataOffset_ = offset;
  const Target& target = context().state().target();
  uint32_t element = target.factDataElementSizeInBytes();
  uint32_t size = 0;
  switch (representation_) {
    case kind::representFactAs_data:
      size = checkedProduct(static_cast<uint32_t>(actualArity()), element);
      break;
    case kind::representFactAs_erroneous:
    case kind::representFactAs_determ:
      size = element;
      break;
    case kind::representFactAs_nondeterm:
      size = 2 * element;
      break;
  }
  if (isPlacesUsedForArguments()) placeArguments();
  recordPointerChecks();
  recordArgumentTypeLibraries();
  return size;
}

void eFactInfo::placeArguments() {
  referedEntity* data = factDataReferedEntity();
  argumentPlaces_.clear();
  if (isFactVariable_ || actualArity() == 0) {
    argumentPlaces_.push_back(placeKeeper::_new_place(context(), placeKeeper::memory{data, 0}));
    return;
  }
  // The fact data holds the arguments without the functor word.
  int32_t functorWord = static_cast<int32_t>(context().state().target().functorSizeInBytes());
  for (int32_t argumentOffset : factFunctor().argumentOffsets())
    argumentPlaces_.push_back(
        placeKeeper::_new_place(context(), placeKeeper::memory{data, argumentOffset - functorWord}));
}

void eFactInfo::recordPointerChecks() {
  argument2PointerCheck_.clear();
  if (!context().state().isCheckFacts() || !isSingleUserObjectFact()) return;
  eFunctorInfo& functor = factFunctor();
  bool dataVariable = isFactVariable_ && representation_ == kind::representFactAs_data;
  uint32_t number = 0;
  for (const eTypeExpression* type : functor._getArgumentTypes()) {
    ++number;
    if (!eTypeTools::isFunctorArgumentTreatedAsPointer(context(), type, functor.isBoxingRequired())) continue;
    if (dataVariable && eTypeTools::is_PointerType(type)) continue;
    argument2PointerCheck_.push_back(number);
  }
}

bool eFactInfo::gen_IsFactArgumentNeedRunTimePointerCheck(uint32_t argument) const {
  return std::find(argument2PointerCheck_.begin(), argument2PointerCheck_.end(), argument) !=
         argument2PointerCheck_.end();
}

void eFactInfo::recordArgumentTypeLibraries() {
  if (isInternal()) return;
  const eScope* implementation = ownScope()._tryGetClassImplementation();
  uint32_t number = 0;
  for (const eTypeExpression* type : factFunctor()._getArgumentTypes()) {
    ++number;
    const eTypeVariable* variable = eTypeTools::_tryGetTypeVariable(type);
    if (!variable) continue;
    const eTerm* typeLibrary = implementation ? implementation->_tryGetTypeLibraryTerm(variable) : nullptr;
    if (!typeLibrary)
      context().internalError(eTools::getCursor_eTypeExpression(type).where,
                              u"No type library for fact '%s' argument '%s'",
                              {eTools::member2Message(eTree::make<eMemberDeclaration::predicate>(context(), this)),
                               eTools::typeExpression2Message(type)});
    argumentTypeLibraries_.emplace_back(number, typeLibrary);
  }
}

placeKeeper* eFactInfo::_gen_GetFactArgumentPlaceKeeper(uint32_t argument) const {
  std::size_t index = actualArity() == 0 ? 0 : argument - 1;
  return index < argumentPlaces_.size() ? argumentPlaces_[index] : nullptr;
}

placeKeeper* eFactInfo::_gen_TryGetFactArgumentPlaceKeeper(uint32_t argument) const {
  return isPlacesUsedForArguments() ? _gen_GetFactArgumentPlaceKeeper(argument) : nullptr;
}

void eFactInfo::setPropertyImplementation_withClauseOpt(ePropertyInfo& property, typeSubstitution* substitution,
                                                        eClauseInfo* clause) {
  properties_.push_back({&property, substitution, clause});
  if (!property.isRetired() || !property.isLocal()) return;
  context().messages().errorAndContinue(
      property.getCursor().where,
      message(MessageKind::implementationForRetiredEntity,
              {eTools::member2Message(eTree::make<eMemberDeclaration::property>(context(), &property))}));
  context().messages().seeAlso(getCursor().where);
}

bool eFactInfo::isPropertyImplementation(const ePropertyInfo& property) const {
  return std::any_of(properties_.begin(), properties_.end(),
                     [&](const propertyImplementation& p) { return p.property == &property; });
}

void eFactInfo::registerFactInitializationCheck(bool everywhere, eClauseInfo& clause) {
  if (!context().state().isCheckFacts() || !isSingleUserObjectFact() || checkEverywhere_) return;
  if (everywhere) {
    checkEverywhere_ = true;
    checkedClauses_.clear();
  } else if (std::find(checkedClauses_.begin(), checkedClauses_.end(), &clause) == checkedClauses_.end()) {
    checkedClauses_.insert(checkedClauses_.begin(), &clause);
  }
}

bool eFactInfo::needFactInitializationCheckInClause(const eClauseInfo& clause) const {
  if (!context().state().isCheckFacts() || !isSingleUserObjectFact()) return false;
  return checkEverywhere_ ||
         std::find(checkedClauses_.begin(), checkedClauses_.end(), &clause) != checkedClauses_.end();
}

const eTerm* eFactInfo::_gen_TryGetArgumentTypeLibrary(uint32_t argument) const {
  for (auto& [number, typeLibrary] : argumentTypeLibraries_)
    if (number == argument) return typeLibrary;
  return nullptr;
}

bool eFactInfo::canBeStaticallyInitialized() const {
  return memberKind() == eMemberKind::classMember && representation_ != kind::representFactAs_nondeterm &&
         argumentTypeLibraries_.empty();
}

const eMemberDeclaration* eScope::_tryGetFactVariableByName(Symbol name) const {
  for (const eMemberDeclaration* member : factVariables)
    if (eTools::getMemberInfo(member)->name() == name) return member;
  return nullptr;
}

const eTerm* eScope::_tryGetTypeLibraryTerm(const eTypeVariable* typeVariable) const {
  for (auto& [variable, term] : typeLibraryTerms)
    if (eTools::isEqual_eTypeVariable(variable, typeVariable)) return term;
  return nullptr;
}

}  // namespace zrk::compiler
