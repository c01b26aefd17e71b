// How a debugger-side tool describes the domains (types) of the program it
// inspects, and the routines that read those descriptions: the base data
// of a domain, its name with or without type-argument count and scope,
// whether it is a list, a structure or a union, a functor's name and
// arity. The debugger's reflection reader builds the descriptions from the
// type descriptors in the inspected program's memory; nothing here builds
// them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "commonTools/debugger/reflectionEx/reflectionEx.h"

namespace zrk::debug::support::reflection {

using typeKind = ZRK::RunTime::descriptors::TypeKind;

// The reader's scope: its name, its number of type parameters, its kind.
class scopeDescriptorEx {
 public:
  virtual ~scopeDescriptorEx() = default;
  virtual std::u16string name() const = 0;
  virtual uint32_t numberOfTypeArguments() const = 0;
  virtual uint32_t kind() const = 0;
};

// The reader's information about a domain: first the scope that declares it.
class baseDomainInfo {
 public:
  virtual ~baseDomainInfo() = default;
  virtual const scopeDescriptorEx& ownScopeDescriptor() const = 0;
};

struct baseDomainDescriptor {
  typeKind kind;
  std::u16string name;
  std::shared_ptr<const baseDomainInfo> info;
};

struct predicateDetails {
  uint32_t argumentBytes;
  uint32_t argumentCount;
  callingConvention convention;
  bool flag;
};

struct functorArgumentLibrary {
  uint64_t word;  // the argument-library word as the reader found it
};

// A functor of a domain.
struct enumericFunctor {
  std::u16string name;
};
struct baseFunctor {
  std::u16string name;
  uint32_t arity;
  std::vector<functorArgumentLibrary> arguments;
};
struct factFunctor {
  std::u16string name;
  uint32_t arity;
  reflectionEx::factRepresentationKind representation;
  std::variant<int32_t, uint64_t> data;  // objectFact(offset) | classFact(address)
  std::vector<functorArgumentLibrary> arguments;
};
using functorDescriptor = std::variant<enumericFunctor, baseFunctor, factFunctor>;

struct domainDescriptorValue;

// One alternative per family of type kinds.
struct baseDomain {
  baseDomainDescriptor base;
};
struct binaryDomain {
  baseDomainDescriptor base;
  bool atomic;
};
struct predicateDomain {
  baseDomainDescriptor base;
  uint32_t typeArgumentCount;
  predicateDetails details;
};
struct interfaceDomain {
  baseDomainDescriptor base;
  std::shared_ptr<const scopeDescriptorEx> scope;
};
struct signedIntegralDomain {
  baseDomainDescriptor base;
  uint32_t size;
  int64_t minimum, maximum;
};
struct unsignedIntegralDomain {
  baseDomainDescriptor base;
  uint32_t size;
  uint64_t minimum, maximum;
};
struct realDomain {
  baseDomainDescriptor base;
  uint32_t size;
  double minimum, maximum;
  uint32_t digits;
};
struct compoundDomain {  // compound, functorless, aligned functorless and inline kinds
  baseDomainDescriptor base;
  uint32_t typeArgumentCount;
  std::vector<functorDescriptor> functors;
  std::optional<uint32_t> elementCount;  // inline domains only
};
struct unionDomain {
  baseDomainDescriptor base;
  std::vector<domainDescriptorValue> alternatives;
};
struct packedCompoundDomain {
  baseDomainDescriptor base;
  uint32_t typeArgumentCount;
  uint32_t constantFunctorCount;
  uint32_t nonConstantFunctorCount;
  std::vector<functorDescriptor> functors;
};

struct domainDescriptorValue
    : std::variant<baseDomain, binaryDomain, predicateDomain, interfaceDomain, signedIntegralDomain,
                   unsignedIntegralDomain, realDomain, compoundDomain, unionDomain, packedCompoundDomain> {
  using variant::variant;
};

namespace domainDescriptor {

const baseDomainDescriptor& _getBaseDomainDescriptor(const domainDescriptorValue& d);
// A predicate domain counts its type arguments only when asked; a packed
// compound domain without functors that have arguments has none.
uint32_t _getNumberOfDomainTypeArguments(const domainDescriptorValue& d, bool countPredicateDomains);
bool compoundDomainCanHaveTypeArguments(typeKind kind);
// The name, with "/" and the type-argument count when asked and not 0.
std::u16string _getDomainName(const domainDescriptorValue& d, bool withArity);
// The name qualified "scope::name", plain for the scopes _global and
// _builtIn (compared without regard to case).
std::u16string _getQualifiedDomainName(const domainDescriptorValue& d, bool withArity);
bool isListDomain(const domainDescriptorValue& d);
bool isStructure(const domainDescriptorValue& d);
bool isUnion(const domainDescriptorValue& d);
// Name and arity (0 for an enumeration functor).
std::pair<std::u16string, uint32_t> getFunctorNameAndArity(const functorDescriptor& f);

}  // namespace domainDescriptor
}  // namespace zrk::debug::support::reflection
