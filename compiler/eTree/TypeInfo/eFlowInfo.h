// The information objects of flows: eFlowInfo heads one input or output
// flow; eAnyflowInfo heads the pattern anyflow and makes, per distinct
// call flow, an instance of the anyflow predicate: a copy of its
// declaration whose type carries the concrete flow pattern, added to its
// scope, with a copy of its clause family bound to the copy and analysed.
// At most 1000 instances per predicate.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eFlowInfo : public eBaseInfo {
 public:
  eFlowInfo(eTreeContext& ctx, const syntax::cursor& c, bool canBeUnifiedWithGroundedOutputFlow = false)
      : eBaseInfo(ctx, c), canBeUnifiedWithGroundedOutputFlow_(canBeUnifiedWithGroundedOutputFlow) {}

  static eFlowInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eFlowInfo>(ctx, c); }
  // A flow that may be unified with a grounded output flow.
  static eFlowInfo* _new_specialOutput(eTreeContext& ctx, const syntax::cursor& c) {
    return ctx.create<eFlowInfo>(ctx, c, true);
  }
  // The other's cursor and flag.
  static eFlowInfo* _new_info(eTreeContext& ctx, const eFlowInfo& other) {
    return ctx.create<eFlowInfo>(ctx, other.getCursor(), other.canBeUnifiedWithGroundedOutputFlow_);
  }
  // The run's one flow information of compiler-made flows, at the
  // predefined cursor, made on the first request.
  static eFlowInfo* _getPredefinedFlowInfo(eTreeContext& ctx);

  bool canBeUnifiedWithGroundedOutputFlow() const { return canBeUnifiedWithGroundedOutputFlow_; }

 private:
  bool canBeUnifiedWithGroundedOutputFlow_;
};

class eAnyflowInfo : public eFlowInfo {
 public:
  // A flow reduced to what distinguishes instances: an all-input compound
  // counts as input.
  struct indexableFlow {
    enum class kind : uint8_t { compound = 1, input, output };
    kind what;
    Symbol functor;
    std::vector<indexableFlow> components;
    // The language's term order: by alternative, then functor name, then
    // components.
    friend bool operator<(const indexableFlow& a, const indexableFlow& b);
  };
  using flowKey = std::vector<indexableFlow>;
  // The bind analysis of a clause family in the implementation; the
  // analysed family goes to the instance's callback.
  using bindAnalysis = std::function<void(eScope& implementation, List<const eClause*> clauses)>;
  using onNewInstance = std::function<void(List<const eClause*> clauses)>;

  using eFlowInfo::eFlowInfo;
  static eAnyflowInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eAnyflowInfo>(ctx, c); }
  // The flow part only: no declaration, clauses or instances.
  static eAnyflowInfo* _new_info(eTreeContext& ctx, const eAnyflowInfo& other) {
    return ctx.create<eAnyflowInfo>(ctx, other.getCursor(), other.canBeUnifiedWithGroundedOutputFlow());
  }

  // The implementation holding the clauses, the predicate's declaration
  // and its clauses; the scope is the declaration's own.
  void setClauseFamily(eScope& implementation, const eMemberDeclaration* declaration, List<const eClause*> clauses);
  // The instance for the call's flows: the one made before for the same
  // key; else, below 1000 instances, a new one (the bind analysis runs on
  // its clauses and the callback gets them); at 1000 an internal-error
  // report (message 98) at the call and the first instance in key order.
  const eMemberDeclaration* _getFlowInstance(const eNamedTermInfo& call, List<const eFlow*> flows,
                                             const bindAnalysis& analyse, const onNewInstance& onNew);
  uint32_t totalClones() const { return totalClones_; }

  static constexpr uint32_t maximalInstances = 1000;

 private:
  List<const eFlow*> rebuildFlows(const flowKey& key, List<const eFlow*> flows);
  const eFlow* rebuildFlow(const indexableFlow& key, const eFlow* flow);
  const eMemberDeclaration* cloneDeclaration(const eFlowPattern* pattern);
  // Reading a field before setClauseFamily raises the run time's error of
  // a single fact without value.
  void requireClauseFamily() const;

  eScope* implementation_ = nullptr;
  const eMemberDeclaration* declaration_ = nullptr;
  eScope* scope_ = nullptr;
  List<const eClause*> clauseFamily_;
  std::map<flowKey, const eMemberDeclaration*> instances_;
  uint32_t totalClones_ = 0;
};

}  // namespace zrk::compiler
