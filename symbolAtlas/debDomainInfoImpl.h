// The browse item of a domain: its kind (the low four bits of kind_dom), its
// type parameters, its functors or facts numbered from 1 in order of
// addition, its synonym and, for a predicate domain, its arguments.
//
// Its section follows from the whole kind_dom: a fact database domain
// (exactly 2 or 4) is in s_facts, an internal one (bit 0x80) in s_others,
// any other in s_domains.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "symbolAtlas/debMemberInfo.h"
#include "symbolAtlas/itemInfoImpl.h"

namespace zrk {

class debDomainInfoImpl final : public itemInfoImpl, public debDomainInfo {
 public:
  static std::shared_ptr<debDomainInfo> _new(std::u16string name,
                                             std::vector<browseCommonTypes::typeParameter> parameters,
                                             browseCommonTypes::kind_dom kind,
                                             const browseCommonTypes::cursorRange& range,
                                             const std::shared_ptr<debScopeInfo>& scope);

  static browseZarnikSection _domainKind2Section(browseCommonTypes::kind_dom kind);

  bitMaps bitMap() const override;
  // The number of type parameters.
  browseCommonTypes::arity arity() const override;

  uint8_t _getDomainKind() const override { return kind_; }
  bool isDatabaseDom(bool isObject) const override { return kind_ == (isObject ? objectFacts : classFacts); }
  std::optional<bool> isDatabaseDom() const override;
  void addFunctor(const std::shared_ptr<debFunctorInfo>& functor) override;
  std::vector<std::shared_ptr<debFunctorInfo>> _getFunctor_nd() const override;
  std::shared_ptr<debFunctorInfo> _tryGetFunctor(uint32_t number) const override;
  std::shared_ptr<debFunctorInfo> _tryGetNamedFunctor(std::u16string_view name) const override;
  std::vector<std::shared_ptr<debFactInfo>> _getFact_nd() const override;
  std::vector<browseCommonTypes::typeParameter> _getTypeParameters() const override { return parameters_; }
  void addSynonymDomain2(const browseCommonTypes::typeExpression& type) override { synonymDomain_ = type; }
  std::optional<browseCommonTypes::typeExpression> _tryGetSynonymDomain() const override { return synonymDomain_; }
  std::optional<browseCommonTypes::typeName> tryGetBasicDomain() const override;
  void addPredicateDomainArgument(std::u16string_view name, const browseCommonTypes::typeExpression& type,
                                  browseCommonTypes::flowKind flow) override {
    argument_nd_.push_back({std::u16string(name), type, flow});
  }
  std::vector<flowArgument> getPredicateDomainArgument_nd() const override { return argument_nd_; }
  bool isPredicateDomain() const override { return kind_ == ownPredicates || kind_ == otherPredicates; }
  bool isZarnikPredicateDomain() const override { return kind_ == ownPredicates; }

  debDomainInfoImpl(std::u16string name, std::vector<browseCommonTypes::typeParameter> parameters,
                    browseCommonTypes::kind_dom kind, const browseCommonTypes::cursorRange& range,
                    const std::shared_ptr<debScopeInfo>& scope);

 private:
  // The kinds that the domain tests.
  static constexpr uint8_t classFacts = 2;
  static constexpr uint8_t objectFacts = 4;
  static constexpr uint8_t ownPredicates = 6;    // the language's own calling convention
  static constexpr uint8_t otherPredicates = 7;  // another calling convention

  uint8_t kind_;
  std::vector<browseCommonTypes::typeParameter> parameters_;
  uint32_t functorIndex_ = 1;
  std::vector<std::pair<uint32_t, std::shared_ptr<debFunctorInfo>>> functor_db_;
  std::optional<browseCommonTypes::typeExpression> synonymDomain_;
  std::vector<flowArgument> argument_nd_;
};

}  // namespace zrk
