// The browse items of a scope's members other than clauses: predicates
// (constructors and properties among them), functors of domains, facts
// (functors of fact database domains), domains and constants.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "symbolAtlas/itemInfo.h"

namespace zrk {

// An argument of a predicate or of a predicate domain.
struct flowArgument {
  std::u16string name;
  browseCommonTypes::typeExpression type;
  browseCommonTypes::flowKind flow = 0;
  bool operator==(const flowArgument&) const = default;
};

class debPredicateInfo : public virtual itemInfo {
 public:
  virtual void addArgument(std::u16string_view name, const browseCommonTypes::typeExpression& type,
                           browseCommonTypes::flowKind flow) = 0;
  virtual std::vector<flowArgument> getArgument_nd() const = 0;
  virtual bool isReadAndWriteProperty() const = 0;
  // A second call raises 311 naming synonymType_det.
  virtual void addSynonymType(const browseCommonTypes::typeExpression& type) = 0;
  virtual std::optional<browseCommonTypes::typeExpression> _tryGetSynonymType() const = 0;
};

class debFunctorInfo : public virtual itemInfo {
 public:
  struct argument {
    std::u16string name;
    browseCommonTypes::typeExpression type;
    bool operator==(const argument&) const = default;
  };

  // Null when the domain has gone.
  virtual std::shared_ptr<debDomainInfo> _getDomain() const = 0;
  virtual uint32_t _getFNo() const = 0;
  // The name of the argument of that index (from 0); empty without one.
  virtual std::u16string _getArgumentName(browseCommonTypes::positiveOptional index) const = 0;
  virtual std::optional<browseCommonTypes::typeExpression> _tryGetArgumentType(
      browseCommonTypes::positiveOptional index) const = 0;
  // Raises the integral overflow error, adding nothing, when the arity
  // would pass the largest 32-bit integer.
  virtual void addArgument(std::u16string_view name, const browseCommonTypes::typeExpression& type) = 0;
  virtual std::vector<argument> getArgument_nd() const = 0;
};

class debFactInfo : public virtual debFunctorInfo {
 public:
  virtual browseCommonTypes::factMode factMode() const = 0;
  virtual bool isFactVariable() const = 0;
};

class debDomainInfo : public virtual itemInfo {
 public:
  virtual uint8_t _getDomainKind() const = 0;
  // isObject false: a class fact database (kind 2); true: an object fact
  // database (kind 4).
  virtual bool isDatabaseDom(bool isObject) const = 0;
  // Which of the two fact databases; nothing for another kind.
  virtual std::optional<bool> isDatabaseDom() const = 0;
  // Numbers the functor with the domain's next number (from 1). Raises the
  // integral overflow error, adding nothing, when the numbers are used up.
  virtual void addFunctor(const std::shared_ptr<debFunctorInfo>& functor) = 0;
  virtual std::vector<std::shared_ptr<debFunctorInfo>> _getFunctor_nd() const = 0;
  virtual std::shared_ptr<debFunctorInfo> _tryGetFunctor(uint32_t number) const = 0;
  // The first functor whose name equals name, letter case ignored.
  virtual std::shared_ptr<debFunctorInfo> _tryGetNamedFunctor(std::u16string_view name) const = 0;
  // Raises 306 on reaching a functor that is not a fact.
  virtual std::vector<std::shared_ptr<debFactInfo>> _getFact_nd() const = 0;
  virtual std::vector<browseCommonTypes::typeParameter> _getTypeParameters() const = 0;
  virtual void addSynonymDomain2(const browseCommonTypes::typeExpression& type) = 0;
  virtual std::optional<browseCommonTypes::typeExpression> _tryGetSynonymDomain() const = 0;
  // The named type behind the domain: its synonym when that is a type
  // name; without a synonym, the domain itself in its scope.
  virtual std::optional<browseCommonTypes::typeName> tryGetBasicDomain() const = 0;
  virtual void addPredicateDomainArgument(std::u16string_view name, const browseCommonTypes::typeExpression& type,
                                          browseCommonTypes::flowKind flow) = 0;
  virtual std::vector<flowArgument> getPredicateDomainArgument_nd() const = 0;
  virtual bool isPredicateDomain() const = 0;
  virtual bool isZarnikPredicateDomain() const = 0;
};

class debConstantInfo : public virtual itemInfo {
 public:
  virtual browseCommonTypes::typeExpression _getTypeInfo() const = 0;
};

}  // namespace zrk
