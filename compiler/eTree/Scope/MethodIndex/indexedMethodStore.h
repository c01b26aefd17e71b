// The method-table numbering of an interface (or of several interfaces
// taken as one table): each method gets a fixed index, 0, 1, 2 ... without
// gaps. The methods of the supported interfaces come first, in the order
// of the supports list, each method once (one reached through several
// supports keeps the index it got first); the interface's own ordered
// predicates follow. So a table extends the table of its first supported
// interface, and a supports order that repeats methods already numbered
// does not change the table.
//
// Two predicate informations are one method when they share their
// original predicate information. A store is complete once made and never
// changes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compiler/eTree/eObject.h"

namespace zrk::compiler {

class eInterfaceDefinition;
class ePredicateInfo;

class indexedMethodStore : public eObject {
 public:
  using vTableIndex = uint32_t;

  explicit indexedMethodStore(eTreeContext& ctx) : eObject(ctx) {}
  // The numbering of one interface (its supports' stores are made first).
  static indexedMethodStore* create(eTreeContext& ctx, eInterfaceDefinition& interface);
  // The interfaces' methods as one table, without own predicates.
  static indexedMethodStore* createFromInterfaceList(eTreeContext& ctx,
                                                     std::span<eInterfaceDefinition* const> interfaces);

  // The internal error "No VTBL index for method '%'" when the method is
  // not numbered here.
  vTableIndex getIndexByMethod(const ePredicateInfo& method) const;
  // Fails (empty) when the method is not numbered here.
  std::optional<vTableIndex> tryGetIndexByMethod(const ePredicateInfo& method) const;
  // In index order.
  std::vector<ePredicateInfo*> getIndexedMethod_nd() const;
  const std::vector<std::pair<vTableIndex, ePredicateInfo*>>& getIndexAndMethod_nd() const { return indexedMethod_nd_; }
  // The number of methods.
  vTableIndex nextVTableIndex() const { return nextVTableIndex_; }
  // The end of a source file for every method's information, in index
  // order.
  void finish_compile1Source();

 private:
  void numberMethodsOf(eInterfaceDefinition& interface);
  void methodIndex_Predicate(ePredicateInfo& method);

  std::vector<std::pair<vTableIndex, ePredicateInfo*>> indexedMethod_nd_;
  // Index by the creation serial of the method's original information.
  std::unordered_map<uint64_t, vTableIndex> byOriginal_;
  vTableIndex nextVTableIndex_ = 0;
};

}  // namespace zrk::compiler
