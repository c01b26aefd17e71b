// The declaration information of a domain: how it was made (ordinary,
// interface, compound, inline, closure, fact database), what it stands for
// (a synonym, a subtype or a unique copy of a type) and the domain its
// representation finally comes from, its numeric properties, and the
// classification of a compound domain's representation (functorless,
// enumerated, packed, union) that its making decides.
//
// The kind and type are set by the synonym and sub-domain resolution,
// which guards against cyclic definitions with setUnfolding_dt; the layout
// (sizes, alignment, packed functor table), the type-library names and the
// run-time descriptors are computed by later phases.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include "compiler/compiler/target.h"
#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/DeclInfo/domainLayoutFacts.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/compileTimeIntSupport.h"

namespace zrk::compiler {

class eDomainInfo : public eMemberInfo {
 public:
  enum class domainKind : uint8_t { synonymTypeOf = 1, subTypeOf, uniqueOf };
  struct integralProperties {
    basicTypes::compileTimeInt_ex lowest;
    basicTypes::compileTimeInt_ex highest;
    uint32_t bitSize;
  };
  struct floatProperties {
    double lower;
    double upper;
    uint32_t digits;
    uint32_t sizeInBytes;
  };
  using numericProperties = std::variant<integralProperties, floatProperties>;

  // A class member aligned as the target aligns memory by default; a
  // predicate domain when the type is an arrow type.
  eDomainInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
              std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
              List<attribute*> attributes = {});

  static eDomainInfo* _new(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                           std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                           List<attribute*> attributes = {}) {
    return ctx.create<eDomainInfo>(ctx, c, arity, name, originalName, ownScope, type, attributes);
  }
  // The domain of an interface: a synonym of its object type applied to
  // its parameters.
  static eDomainInfo* _new_interface(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                                     std::u16string_view originalName, eScope& ownScope, const eScope& interface,
                                     List<const eTypeVariable*> parameters, List<attribute*> attributes = {});
  // The domain of class (classMember) or object (objectMember) facts.
  static eDomainInfo* _new_FactDB(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                                  std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                                  eMemberKind factKind);
  // An inline domain of the size in type elements: functorless, one
  // functor, internal for browsing.
  static eDomainInfo* _new_inline(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                                  std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                                  uint32_t size);
  // A domain of functors; classified by its compound type (any other type
  // is an internal error).
  static eDomainInfo* _new_compound(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                                    std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                                    uint32_t functorCount, List<attribute*> attributes = {});
  // The closure domain of an anonymous predicate.
  static eDomainInfo* _new_closure(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                                   std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type);

  // --- Kind and type ---
  // Replace the stored kind and type.
  void setSynonymType(const eTypeExpression* type) { kindAndType_ = {domainKind::synonymTypeOf, type}; }
  void setSuperType(const eTypeExpression* type) { kindAndType_ = {domainKind::subTypeOf, type}; }
  // Only on a domain without kind (else the run time's error of a second
  // determ fact).
  void setUniqueType(const eTypeExpression* type);
  // Null (fails) unless the stored kind is the one asked for.
  const eTypeExpression* _tryGetSynonymType() const { return typeOfKind(domainKind::synonymTypeOf); }
  const eTypeExpression* _tryGetSuperType() const { return typeOfKind(domainKind::subTypeOf); }
  // The stored type of any kind; null when none.
  const eTypeExpression* _tryGetBaseType() const { return kindAndType_ ? kindAndType_->second : nullptr; }
  // The base domain's stored type; internal error "Missing base type"
  // when it has none.
  const eTypeExpression* _getBaseType_rec();
  // Follows subtype and synonym links to named domains down to the domain
  // that defines the representation.
  eDomainInfo* _getInfoOfBaseDomain();
  // The kind and type are stored.
  bool isUnfolded_dt() const { return kindAndType_.has_value(); }
  // Fails when unfolded or being unfolded; else marks the domain as being
  // unfolded.
  bool setUnfolding_dt();

  // --- Fact databases, lists, numbers ---
  bool isFactDB() const { return factDBKind_.has_value(); }
  bool isClassFactDB() const { return factDBKind_ == eMemberKind::classMember; }
  bool isObjectFactDB() const { return factDBKind_ == eMemberKind::objectMember; }
  // The base domain is the built-in list domain "*".
  bool isListDomain();
  // Internal error "No numeric properties for domain '%s'" when none.
  const numericProperties& _getNumericProperties() const;
  const numericProperties* _tryGetNumericProperties() const { return numeric_ ? &*numeric_ : nullptr; }
  // Once per domain (else the run time's error of a second determ fact).
  void setNumericProperties(numericProperties value);

  // The name and arity the browser and debugger show: with type parameters
  // (arity above 0) the name without its parameter text ("{...}").
  std::pair<std::u16string_view, int32_t> deb_GetNameAndArity() const;

  // --- Representation ---
  bool isFunctorlessOrUnion() const { return isFunctorless_ || isFunctorlessUnion_; }
  bool isInline() const { return inlinedSizeInTypeElements_ != 0; }
  // The one functor of a functorless compound domain; null otherwise.
  eFunctorInfo* _tryGetStructureFunctorInfo() const;
  // The domain is reached through inline arguments: a functorless
  // domain's structure functor has it as (or inside) an inline argument, a
  // functorless union's component does; every other domain fails. A circle
  // of unions through inline arguments ends where it closes (fails there).
  bool sem_hasInlineArgument(const eDomainInfo& domain) const;
  // The inline argument's domain is the domain, or a functorless union
  // one of whose components has the domain as inline argument.
  static bool isInlineArgument(const eDomainInfo& argument, const eDomainInfo& domain);

  // --- Properties ---
  bool isSemanticDone() const { return isSemanticDone_; }
  void isSemanticDone(bool value) { isSemanticDone_ = value; }
  bool isSemanticStarted() const { return isSemanticStarted_; }
  void isSemanticStarted(bool value) { isSemanticStarted_ = value; }
  bool isCompileTimeType() const { return isCompileTimeType_; }
  void isCompileTimeType(bool value) { isCompileTimeType_ = value; }
  bool isEnumeric() const { return isEnumeric_; }
  bool isDefaultFactDBDomain() const { return isDefaultFactDBDomain_; }
  void isDefaultFactDBDomain(bool value) { isDefaultFactDBDomain_ = value; }
  // -1: not a compound domain.
  int32_t functorArity() const { return functorArity_; }
  basicTypes::unifyOperationKind unifyOperationKind() const { return unifyOperationKind_; }
  void unifyOperationKind(basicTypes::unifyOperationKind value) { unifyOperationKind_ = value; }
  uint32_t inlinedSizeInTypeElements() const { return inlinedSizeInTypeElements_; }
  uint32_t effectiveAlignment() const { return effectiveAlignment_; }
  bool isUserDefinedAlignment() const { return isUserDefinedAlignment_; }
  bool isFunctorless() const { return isFunctorless_; }
  bool isFunctorlessUnion() const { return isFunctorlessUnion_; }
  void isFunctorlessUnion(bool value) { isFunctorlessUnion_ = value; }
  List<eDomainInfo*> unionComponents() const { return unionComponents_; }
  void unionComponents(List<eDomainInfo*> value) { unionComponents_ = value; }
  eDomainInfo* unionSelfDomainLinkOpt() const { return unionSelfDomainLink_; }
  void unionSelfDomainLinkOpt(eDomainInfo* value) { unionSelfDomainLink_ = value; }
  // Computed by the layout of a union.
  uint32_t unionSizeInBytes() const { return unionSizeInBytes_; }
  void unionSizeInBytes(uint32_t value) { unionSizeInBytes_ = value; }
  bool isPackedCompoundDomain() const { return isPackedCompoundDomain_; }
  ePredicateInfo* debugWriterOpt() const { return debugWriter_; }
  void debugWriterOpt(ePredicateInfo* value) { debugWriter_ = value; }
  const eTypeExpression* boxedArrowTypeSynonymOpt() const { return boxedArrowTypeSynonym_; }
  void boxedArrowTypeSynonymOpt(const eTypeExpression* value) { boxedArrowTypeSynonym_ = value; }
  const std::optional<List<const eTerm*>>& factDbGenericTypeLibraryArgumentsOpt() const {
    return factDbGenericTypeLibraryArguments_;
  }
  void factDbGenericTypeLibraryArgumentsOpt(std::optional<List<const eTerm*>> value) {
    factDbGenericTypeLibraryArguments_ = value;
  }
  bool isClosure() const { return isClosure_; }
  bool isPredicateDomain() const { return isPredicateDomain_; }
  ePredicateInfo* presenterOpt() const { return presenter_; }
  void presenterOpt(ePredicateInfo* value) { presenter_ = value; }
  // The type-library index the next type parameter gets.
  uint32_t nextIndex() const { return nextIndex_; }

  // --- Set by the domain representation and the type-library numbering ---
  void effectiveAlignment(uint32_t value) { effectiveAlignment_ = value; }
  void isUserDefinedAlignment(bool value) { isUserDefinedAlignment_ = value; }
  void functorArity(int32_t value) { functorArity_ = value; }
  void nextIndex(uint32_t value) { nextIndex_ = value; }
  domainLayoutFacts& layoutFacts() { return layoutFacts_; }
  const domainLayoutFacts& layoutFacts() const { return layoutFacts_; }

  // The base reset, then the generic type-library arguments go.
  void finish_compile1Source() override;
  // "<member's external name>$<arity>$domain$", made once for the run
  // (DeclInfo/domainTypeLibraries.cpp).
  std::u16string _gen_GetExternalName() const override;

 private:
  const eTypeExpression* typeOfKind(domainKind kind) const {
    return kindAndType_ && kindAndType_->first == kind ? kindAndType_->second : nullptr;
  }
  void initProperties_compoundType(uint32_t functorCount, List<const eMemberDeclaration*> functors);
  void setIsPackedCompoundFlag();

  std::optional<eMemberKind> factDBKind_;
  std::optional<numericProperties> numeric_;
  std::optional<std::pair<domainKind, const eTypeExpression*>> kindAndType_;
  bool isUnfolding_ = false;
  uint32_t nextIndex_ = 1;
  bool isSemanticDone_ = false;
  bool isSemanticStarted_ = false;
  bool isCompileTimeType_ = false;
  bool isEnumeric_ = false;
  bool isDefaultFactDBDomain_ = false;
  int32_t functorArity_ = -1;
  basicTypes::unifyOperationKind unifyOperationKind_ = basicTypes::unifyOperationKind::unifyAs_Unsigned;
  uint32_t inlinedSizeInTypeElements_ = 0;
  uint32_t effectiveAlignment_;
  bool isUserDefinedAlignment_ = false;
  bool isFunctorless_ = false;
  bool isFunctorlessUnion_ = false;
  List<eDomainInfo*> unionComponents_;
  eDomainInfo* unionSelfDomainLink_ = nullptr;
  uint32_t unionSizeInBytes_ = 0;
  bool isPackedCompoundDomain_ = false;
  ePredicateInfo* debugWriter_ = nullptr;
  const eTypeExpression* boxedArrowTypeSynonym_ = nullptr;
  std::optional<List<const eTerm*>> factDbGenericTypeLibraryArguments_;
  bool isClosure_ = false;
  bool isPredicateDomain_;
  ePredicateInfo* presenter_ = nullptr;
  domainLayoutFacts layoutFacts_;
};

}  // namespace zrk::compiler
