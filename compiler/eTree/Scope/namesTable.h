// The name store of every scope object and of the compilation unit: the
// scopes the owner contains, its domains, its other members, and its
// delayed members (predicates and fact variables whose type is written as
// a name that linking must resolve before their arity is known).
//
// Enumeration orders: every member is the non-domain members, then the
// domains, then the delayed ones; the non-domain members are the hashed
// ones, then the ellipsis predicates (and, by arity, the fact variables of
// predicate type). Delayed members are matched with the arity their
// information holds at the time.
#pragma once

#include <optional>
#include <vector>

#include "compiler/eTree/Scope/nameTable/memberTable.h"
#include "compiler/eTree/Scope/nameTable/scopeTable.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eMemberInfo;
class eTreeContext;

class namesTable {
 public:
  explicit namesTable(eTreeContext& ctx) : ctx_(ctx) {}
  virtual ~namesTable() = default;
  namesTable(const namesTable&) = delete;
  namesTable& operator=(const namesTable&) = delete;

  // Takes every delayed predicate out of the delayed list, in order: each
  // gets its type unfolded through synonyms (c200 "Predicate domain is
  // expected" when that is no predicate type) and its arity from it, and
  // unless the conflict check refuses it goes into the member table.
  // Returns the added ones in reverse order.
  std::vector<const eMemberDeclaration*> addDelayedPredicates();
  // Takes every delayed fact variable out and adds it with the arity its
  // information held before its type was unfolded. Raises the internal
  // error "All delayed should be added by now" when delayed members remain.
  void addDelayedFacts();
  // A predicate or fact variable whose type is no predicate type is
  // delayed; a domain goes to the domains, anything else to the members.
  void addMember(const eMemberDeclaration* declaration);
  // Only a domain; anything else is the internal error "Domain declaration
  // is expected: '%'".
  virtual void addDomain(const eMemberDeclaration* declaration);
  void addScope(eScopeSupport& scope) { scopesTree_.insert(scope); }
  std::vector<eScopeSupport*> findScope_nd(Symbol name) const { return scopesTree_.find_nd(name); }
  std::vector<const eMemberDeclaration*> getMemberDeclaration_nd() const;
  std::vector<const eMemberDeclaration*> getMemberDeclaration_nd(Symbol name, int32_t arity) const;
  std::vector<const eMemberDeclaration*> getDomain_nd() const { return domainsTree_.get_data_nd(); }
  std::vector<const eMemberDeclaration*> getDomain_nd(Symbol name) const { return domainsTree_.find_nd(name); }
  std::vector<const eMemberDeclaration*> getDomain_nd(Symbol name, int32_t arity) const {
    return domainsTree_.find_nd(name, arity);
  }
  std::vector<const eMemberDeclaration*> getNonDomain_nd() const;
  // The hashed members of the name (no ellipsis predicates), then the
  // delayed ones.
  std::vector<const eMemberDeclaration*> getNonDomain_nd(Symbol name) const;
  std::vector<const eMemberDeclaration*> getNonDomain_nd(Symbol name, int32_t arity) const;
  const std::vector<const eMemberDeclaration*>& getDelayed_nd() const { return delayedMember_; }
  void deleteScope(eScopeSupport& scope) { scopesTree_.delete_(scope); }

  static bool ifMemberShouldBeDelayed(const eMemberDeclaration* declaration);
  // The argument count of a predicate type; -1 for any other type.
  static int32_t calcArity(const eTypeExpression* type);
  static bool matchArity(int32_t a, int32_t b) { return a == -1 || b == -1 || a == b; }

 protected:
  eTreeContext& treeContext() const { return ctx_; }

 private:
  // The delayed members of the alternative, taken out in order.
  template <class Alternative>
  std::vector<const eMemberDeclaration*> takeOutDelayed();
  void predicateDomainExpectedError(eMemberInfo& info);
  int32_t updateTypeAndArity(eMemberInfo& info, bool isPredicate);
  // The delayed members of the name; of a matching arity when one is given.
  void delayedOfName(Symbol name, std::optional<int32_t> arity, std::vector<const eMemberDeclaration*>& out) const;

  eTreeContext& ctx_;
  scopeTable scopesTree_;
  memberTable_ex declarationsTree_;
  memberTable domainsTree_;
  std::vector<const eMemberDeclaration*> delayedMember_;
};

}  // namespace zrk::compiler
