// The declaration information that member declarations wrap, as the tree's
// own operations see it: every eMemberDeclaration alternative holds an
// object of one of these classes, which is the member's identity. Here
// the classes and what the tree reads of them (cursor, error flag, names,
// declared type, a synonym domain's definition); the declaration
// information implements them with its facts.
#pragma once

#include <string_view>

#include "compiler/api/symbol.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eMemberInfo : public eValidityInfo {
 public:
  using eValidityInfo::eValidityInfo;

  // The look-up name (folded to lower case, interned).
  virtual Symbol name() const = 0;
  // The name as written.
  virtual std::u16string_view originalName() const = 0;
  // The declared type; noTypeExpression when there is none. For a domain,
  // the type it is declared as.
  virtual const eTypeExpression* type() const = 0;
};

class eConstantInfo : public eMemberInfo {
 public:
  using eMemberInfo::eMemberInfo;
};

class ePredicateInfo : public eMemberInfo {
 public:
  using eMemberInfo::eMemberInfo;
};

class eFactInfo : public ePredicateInfo {
 public:
  using ePredicateInfo::ePredicateInfo;
};

class ePropertyInfo : public ePredicateInfo {
 public:
  using ePredicateInfo::ePredicateInfo;
};

class eFunctorInfo : public eMemberInfo {
 public:
  using eMemberInfo::eMemberInfo;
};

class eReservedTermInfo : public eMemberInfo {
 public:
  using eMemberInfo::eMemberInfo;
};

class eDomainInfo : public eMemberInfo {
 public:
  using eMemberInfo::eMemberInfo;

  // The right-hand type of a synonym domain; null (fails) for a domain of
  // any other kind.
  virtual const eTypeExpression* _tryGetSynonymType() const = 0;
};

}  // namespace zrk::compiler
