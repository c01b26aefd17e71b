// The declaration information of a functor: one alternative of a compound
// domain, the functor the compiler makes for a fact or fact variable, or
// one it invents. It links the functor to its domain and (for a fact
// functor) to its fact, holds its value as the run time sees it (plain, or
// encoded for packed domains), the layout of its terms (argument offsets,
// size, gap, alignment, allocation descriptor: the term layout sets them),
// whether its value-type arguments are boxed, and the type libraries of
// the arguments of a generic domain's functor.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "compiler/eTree/DeclInfo/eMemberInfo.h"

namespace zrk::compiler {

class eFunctorInfo : public eMemberInfo {
 public:
  // A value of the machine's word width; all bits set: not assigned.
  using functorValue = uint64_t;
  static constexpr functorValue unassigned = ~functorValue(0);

  // Boxing decided from the type, the target's default alignment.
  eFunctorInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name, std::u16string_view originalName,
               eScope& ownScope, const eTypeExpression* type, eMemberKind memberKind, eFactInfo* fact = nullptr);
  static eFunctorInfo* _new(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                            std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                            eMemberKind memberKind = eMemberKind::classMember) {
    return ctx.create<eFunctorInfo>(ctx, c, arity, name, originalName, ownScope, type, memberKind);
  }
  // The functor of a fact or fact variable, linked to it.
  static eFunctorInfo* _new_FactOrFactVariable(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                                               std::u16string_view originalName, eScope& ownScope,
                                               const eTypeExpression* type, eFactInfo& fact) {
    return ctx.create<eFunctorInfo>(ctx, c, arity, name, originalName, ownScope, type, eMemberKind::classMember, &fact);
  }

  // --- Functor values ---
  // The value that tells the functor apart in its domain: empty without a
  // domain, in a functorless or union domain, and in a domain of one
  // functor that is no fact database.
  std::optional<functorValue> _hasFunctor() const;
  // The value of a term's functor word: empty when the terms have none
  // (as above, and in an enumerated domain; for a packed representation,
  // when termHasFunctor is false).
  std::optional<functorValue> _termContainsFunctor() const;
  // encodedFunctorValue is assigned.
  bool isPackedRepresentation() const { return encodedFunctorValue_ != unassigned; }
  // The tag a term pointer of the functor carries: empty unless packed,
  // for an enumerant and for encoded value 0; the encoded value without a
  // functor word, the target's largest functorless compound index with one.
  std::optional<functorValue> _isMaskedTermAddress() const;
  // The immediate value of a term: functorValue in an enumerated domain,
  // the encoded value of a packed enumerant; empty otherwise.
  std::optional<functorValue> _tryGetEnumericOrEnumerantTermValue() const;
  bool isEnumerant() const { return arity() == 0; }
  bool isListFunctor() const { return originalName() == u"|"; }
  bool isNilFunctor() const { return originalName() == u"[]"; }

  // --- Domain and fact ---
  // Once: a second link is the internal error "Domain reference already
  // asserted: '%s'".
  void setDomain(eDomainInfo& domain);
  // Internal error "Domain reference not asserted" without a domain.
  eDomainInfo& _getDomain() const;
  eDomainInfo* _tryGetDomain() const { return domain_; }
  // The functor declarations of the domain's compound type; null when the
  // domain's type is no compound type or there is no domain.
  const List<const eMemberDeclaration*>* _tryGetFunctorList() const;
  eFactInfo* _tryGet_FactInfo() const { return fact_; }
  // Internal error "getFactInfo: Not a database functor" for an ordinary
  // functor.
  eFactInfo& _getFactInfo() const;
  // The argument types of the functor's (normalized) arrow type; another
  // type is the internal error "Match failed: arrowType(_, ArgumentTypes,
  // _, _, _)".
  List<const eTypeExpression*> _getArgumentTypes() const;
  void addArgLibDescriptor(uint32_t argument, const eArgumentLibraryDescriptor* descriptor) {
    argLibDescriptors_.emplace_back(argument, descriptor);
  }
  const std::vector<std::pair<uint32_t, const eArgumentLibraryDescriptor*>>& _getArgLibDescriptor_nd() const {
    return argLibDescriptors_;
  }
  // The functor becomes the structure of a union component: its type is
  // the given one, its arguments are not boxed.
  void sem_unionComponentUpdate(const eTypeExpression* type);
  // The inline arguments' types replaced: the type becomes a new arrow
  // type with these argument types (same information, ellipsis, result
  // and flows), whose calling convention is reset to the C one; the
  // arguments are not boxed. A type that is no arrow type is the internal
  // error "Match failed: arrowType(AT_info, _, EllipsisType, ReturnType,
  // FlowPattern)".
  void sem_updateTypeWithInlineArguments(List<const eTypeExpression*> arguments);

  // --- Uses and names ---
  // "<member's external name>$functor$".
  std::u16string _gen_GetExternalName() const override;
  // Marks the argument types (not the whole type) and gives the domain the
  // used state; a fact functor, or one whose arguments are not known yet,
  // is marked as any member.
  void setUsed(isUsedState state) override;
  // Then the domain's reactions when it has attributes.
  void onUse(const eMemberDeclaration* member, const eBaseInfo& useSite,
             std::span<const attributeKind> ignored) override;
  bool needs_onUse() const override { return false; }
  bool isRetired() const override;
  attribute* _isDeprecated() const override;
  std::vector<attributeKind> ignoredAttributes_forOnUseCheck() const override;

  // --- Layout (set by the term layout) ---
  uint32_t sizeInBytes() const { return sizeInBytes_; }
  void sizeInBytes(uint32_t value) { sizeInBytes_ = value; }
  const std::vector<int32_t>& argumentOffsets() const { return argumentOffsets_; }
  void argumentOffsets(std::vector<int32_t> value) { argumentOffsets_ = std::move(value); }
  uint32_t gapSizeInBytes() const { return gapSizeInBytes_; }
  void gapSizeInBytes(uint32_t value) { gapSizeInBytes_ = value; }
  uint32_t argumentMaxAlignment() const { return argumentMaxAlignment_; }
  void argumentMaxAlignment(uint32_t value) { argumentMaxAlignment_ = value; }
  uint16_t functorAllocationDescriptor() const { return allocationDescriptor_; }
  void functorAllocationDescriptor(uint16_t value) { allocationDescriptor_ = value; }
  bool hasTypeVariables() const { return hasTypeVariables_; }
  void hasTypeVariables(bool value) { hasTypeVariables_ = value; }

  // --- Properties ---
  bool isBoxingRequired() const { return isBoxingRequired_; }
  functorValue getFunctorValue() const { return functorValue_; }
  void setFunctorValue(functorValue value) { functorValue_ = value; }
  functorValue encodedFunctorValue() const { return encodedFunctorValue_; }
  void encodedFunctorValue(functorValue value) { encodedFunctorValue_ = value; }
  bool termHasFunctor() const { return termHasFunctor_; }
  void termHasFunctor(bool value) { termHasFunctor_ = value; }
  bool isUnionComponent() const { return isUnionComponent_; }
  bool hasInlineArguments() const { return hasInlineArguments_; }

  // --- Inline arguments ---
  // Records, by argument number from 1, each argument an attribute makes
  // inline whose type has a base domain, with its size option; the
  // functor has inline arguments when any is recorded. A type that is no
  // arrow type is the internal error "Match failed: arrowType(AT_info,
  // AT_list, _, _, _)".
  void sem_startFunctor();
  // A recorded inline argument's domain is the domain, or lies inside it
  // (eDomainInfo::isInlineArgument).
  bool sem_isInlineArgument(const eDomainInfo& domain) const;
  struct inlineArgument {
    eDomainInfo* domain;
    std::optional<uint32_t> size;
  };
  const std::map<uint32_t, inlineArgument>& inlineArgumentMap() const { return inlineArgumentMap_; }

 private:
  // The values both functor queries share: the domain's value unless it
  // has no functor word to tell alternatives apart.
  bool domainTellsFunctorsApart() const;

  eDomainInfo* domain_ = nullptr;
  eFactInfo* fact_;
  std::vector<std::pair<uint32_t, const eArgumentLibraryDescriptor*>> argLibDescriptors_;
  uint16_t allocationDescriptor_ = 0;
  bool hasTypeVariables_ = false;
  uint32_t sizeInBytes_ = 0;
  std::vector<int32_t> argumentOffsets_;
  bool isBoxingRequired_;
  bool hasInlineArguments_ = false;
  std::map<uint32_t, inlineArgument> inlineArgumentMap_;
  functorValue functorValue_ = unassigned;
  uint32_t gapSizeInBytes_ = 0;
  bool isUnionComponent_ = false;
  uint32_t argumentMaxAlignment_;
  functorValue encodedFunctorValue_ = unassigned;
  bool termHasFunctor_ = false;
};

}  // namespace zrk::compiler
