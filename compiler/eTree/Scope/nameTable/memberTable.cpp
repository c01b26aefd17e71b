#include "compiler/eTree/Scope/nameTable/memberTable.h"

#include <limits>

#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

uint32_t memberTable::getKey(Symbol name) const {
  return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(name.identity()) / 4) % size_);
}

void memberTable::insertMember(uint32_t index) {
  uint32_t position = getKey(linear_db_[index].name);
  while (hash_db_[position] != 0) position = next(position);
  hash_db_[position] = index + 1;
}

template <class Produce>
void memberTable::getMember_nd(Symbol name, Produce&& produce) const {
  if (hash_db_.empty()) return;
  for (uint32_t position = getKey(name); hash_db_[position] != 0; position = next(position)) {
    const member& m = linear_db_[hash_db_[position] - 1];
    if (m.name == name) produce(m);
  }
}

bool memberTable::arityMatches(const member& m, int32_t requested) {
  if (eq_arity(requested, m.arity)) return true;
  if (m.arity != 0) return false;
  auto* property = m.declaration->as<eMemberDeclaration::property>();
  return property && property->info->originalType()->as<eTypeExpression::typeVariable>() != nullptr;
}

std::vector<const eMemberDeclaration*> memberTable::find_nd(Symbol name) const {
  std::vector<const eMemberDeclaration*> found;
  getMember_nd(name, [&](const member& m) { found.push_back(m.declaration); });
  return found;
}

std::vector<const eMemberDeclaration*> memberTable::find_nd(Symbol name, int32_t arity) const {
  std::vector<const eMemberDeclaration*> found;
  getMember_nd(name, [&](const member& m) {
    if (arityMatches(m, arity)) found.push_back(m.declaration);
  });
  return found;
}

std::vector<const eMemberDeclaration*> memberTable::get_data_nd() const {
  std::vector<const eMemberDeclaration*> all;
  all.reserve(linear_db_.size());
  for (const member& m : linear_db_) all.push_back(m.declaration);
  return all;
}

void memberTable::insert(Symbol name, int32_t arity, const eMemberDeclaration* declaration) {
  if (noElements_ > limit_) {
    // The slot count and the slot array's byte size (4 bytes a slot) must
    // both stay signed 32-bit numbers.
    constexpr uint64_t largest = std::numeric_limits<int32_t>::max();
    uint64_t grown = uint64_t(size_) * 4;
    if (grown > largest || grown * 4 > largest) runTimeErrors::raiseIntegralOverflow();
    size_ = static_cast<uint32_t>(grown);
    limit_ = static_cast<int32_t>(size_ / 2);
    hash_db_.assign(size_, 0);
    for (uint32_t i = 0; i < linear_db_.size(); ++i) insertMember(i);
  }
  linear_db_.push_back({name, arity, declaration});
  insertMember(static_cast<uint32_t>(linear_db_.size() - 1));
  ++noElements_;
}

bool memberTable_ex::isEllipsisPredicate(const eMemberDeclaration* declaration) {
  auto* arrow = eTools::getMemberInfo(declaration)->type()->as<eTypeExpression::arrowType>();
  return arrow && arrow->ellipsis->as<eEllipsisType::ellipsis>() != nullptr;
}

void memberTable_ex::insert(Symbol name, int32_t arity, const eMemberDeclaration* declaration) {
  if (isEllipsisPredicate(declaration)) {
    ellipsisPredicates_.push_back({name, arity, declaration});
    return;
  }
  if (auto* factVariable = declaration->as<eMemberDeclaration::factVariable>()) {
    int32_t own = factVariable->info->arity();
    if (own != arity) predicateDomainFactVariables_.push_back({name, own, declaration});
  }
  memberTable::insert(name, arity, declaration);
}

std::vector<const eMemberDeclaration*> memberTable_ex::find_nd(Symbol name, int32_t arity) const {
  std::vector<const eMemberDeclaration*> found = memberTable::find_nd(name, arity);
  for (const member& m : ellipsisPredicates_)
    if (m.name == name && (arity == -1 || m.arity <= arity)) found.push_back(m.declaration);
  if (arity != -1)
    for (const member& m : predicateDomainFactVariables_)
      if (m.name == name && m.arity == arity) found.push_back(m.declaration);
  return found;
}

std::vector<const eMemberDeclaration*> memberTable_ex::get_data_nd() const {
  std::vector<const eMemberDeclaration*> all = memberTable::get_data_nd();
  for (const member& m : ellipsisPredicates_) all.push_back(m.declaration);
  return all;
}

}  // namespace zrk::compiler
