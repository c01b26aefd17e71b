// The innermost layer of name look-up: the member tables of a names table.
//
// memberTable: an open-addressing hash table of member declarations keyed
// by the member's name symbol (its identity), with an arity check on
// look-up, plus the list of every member in insertion order. Members are
// never removed, and each one goes to the first free slot of its probe
// chain, so members of one name are met in insertion order.
//
// memberTable_ex adds two side lists: predicates whose type ends in an
// ellipsis (kept only there) and fact variables inserted with an arity
// other than their information's (kept in both places).
//
// Enumerations (`_nd`) return their results in order; an empty result is
// the "fails" outcome.
#pragma once

#include <cstdint>
#include <vector>

#include "compiler/api/symbol.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class memberTable {
 public:
  memberTable() = default;
  virtual ~memberTable() = default;
  memberTable(const memberTable&) = delete;
  memberTable& operator=(const memberTable&) = delete;

  // Every member of the name, any arity, in insertion order.
  std::vector<const eMemberDeclaration*> find_nd(Symbol name) const;
  // The members of the name whose arity matches: either arity is -1, or
  // both are equal, or the member is a property of arity 0 declared with a
  // type variable as its type.
  virtual std::vector<const eMemberDeclaration*> find_nd(Symbol name, int32_t arity) const;
  // Every member in insertion order.
  virtual std::vector<const eMemberDeclaration*> get_data_nd() const;
  // No duplicate check: the same member inserted twice is found twice.
  // Growing past 134217728 slots raises the run time's integral overflow.
  virtual void insert(Symbol name, int32_t arity, const eMemberDeclaration* declaration);

  // Either is -1 (not given), or both are equal.
  static bool eq_arity(int32_t requested, int32_t member) {
    return requested == -1 || member == -1 || requested == member;
  }
  // The number of slots (8, 32, 128 ... after the first insertion).
  uint32_t size() const { return size_; }

 protected:
  struct member {
    Symbol name;
    int32_t arity;
    const eMemberDeclaration* declaration;
  };
  static bool arityMatches(const member& m, int32_t requested);

 private:
  uint32_t getKey(Symbol name) const;
  uint32_t next(uint32_t position) const { return (position + 73) % size_; }
  void insertMember(uint32_t index);
  template <class Produce>
  void getMember_nd(Symbol name, Produce&& produce) const;

  int32_t noElements_ = 0;
  // Each slot is 0 (free) or the position in linear_db plus one.
  std::vector<uint32_t> hash_db_;
  uint32_t size_ = 2;
  int32_t limit_ = -1;
  std::vector<member> linear_db_;
};

class memberTable_ex : public memberTable {
 public:
  // By name only: the hashed members, neither side list.
  using memberTable::find_nd;
  // The hashed members, then the ellipsis predicates whose recorded arity
  // (their fixed arguments) is at most the requested one (all of the name
  // for -1), then, for an arity other than -1, the fact variables of the
  // name recorded with exactly that arity.
  std::vector<const eMemberDeclaration*> find_nd(Symbol name, int32_t arity) const override;
  // The hashed members, then the ellipsis predicates.
  std::vector<const eMemberDeclaration*> get_data_nd() const override;
  void insert(Symbol name, int32_t arity, const eMemberDeclaration* declaration) override;

  // The declaration's current type is a predicate type with an ellipsis.
  static bool isEllipsisPredicate(const eMemberDeclaration* declaration);

 private:
  std::vector<member> ellipsisPredicates_;
  std::vector<member> predicateDomainFactVariables_;
};

}  // namespace zrk::compiler
