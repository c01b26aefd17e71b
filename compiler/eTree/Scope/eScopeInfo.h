// The information object of a scope expression (scopeApplication): its
// cursor, the scope it denotes once the scope linker has resolved it (set
// once), and the type arguments as written, kept for browse information.
#pragma once

#include <span>
#include <vector>

#include "compiler/eTree/Attribute/attribute.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eScopeSupport;

class eScopeInfo : public eBaseInfo {
 public:
  using eBaseInfo::eBaseInfo;
  static eScopeInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eScopeInfo>(ctx, c); }
  // A new object at the other's cursor, resolved when the other is; the
  // written arguments are not copied.
  static eScopeInfo* _new_info(eTreeContext& ctx, const eScopeInfo& other);

  // A second scope raises the run time's error of a determ fact asserted
  // twice.
  void setScope(eScopeSupport& scope);
  // setScope, then each of the scope's attributes checks this use of the
  // scope (deprecation warnings...) unless its kind is ignored.
  void setScope_withCheck(eScopeSupport& scope, std::span<const attributeKind> ignored);
  // Raises the internal error "Scope is not set" while unresolved.
  eScopeSupport& _getScope() const;
  // Null (fails) while unresolved.
  eScopeSupport* tryGetScope() const { return scope_; }

  List<const eTypeExpression*> brw_originalArguments() const { return brw_originalArguments_; }
  void brw_originalArguments(List<const eTypeExpression*> value) { brw_originalArguments_ = value; }

 private:
  eScopeSupport* scope_ = nullptr;
  List<const eTypeExpression*> brw_originalArguments_;
};

// One entry of a monitor class: the predicate or property that forms it,
// and the guard predicate and guard control fact monitor analysis adds.
class eMonitorEntry : public eObject {
 public:
  eMonitorEntry(eTreeContext& ctx, const eMemberDeclaration* entry) : eObject(ctx), predicateOrProperty_(entry) {}
  static eMonitorEntry* _new(eTreeContext& ctx, const eMemberDeclaration* entry) {
    return ctx.create<eMonitorEntry>(ctx, entry);
  }

  const eMemberDeclaration* predicateOrProperty() const { return predicateOrProperty_; }
  // Null when none.
  const eMemberDeclaration* guardPredicate() const { return guardPredicate_; }
  void guardPredicate(const eMemberDeclaration* value) { guardPredicate_ = value; }
  const eMemberDeclaration* guardControlFact() const { return guardControlFact_; }
  void guardControlFact(const eMemberDeclaration* value) { guardControlFact_ = value; }

 private:
  const eMemberDeclaration* predicateOrProperty_;
  const eMemberDeclaration* guardPredicate_ = nullptr;
  const eMemberDeclaration* guardControlFact_ = nullptr;
};

}  // namespace zrk::compiler
