// STAND-INS for what the fact initialisers take from later work: whether
// the monitor support declares the monitor initialiser (not yet), and
// that support's call of it, made as that support will make it. Each is
// deleted here when its own code defines it.
#pragma once

#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"

namespace zrk::compiler::monitorSemantics {

inline bool monitorInitializerIsDeclared() { return false; }

// _monitor_initializer(), every information at the cursor.
inline const eTerm* _mk_Call2MonitorInitialization(eTreeContext& ctx, const syntax::cursor& at) {
  Symbol name = intern(u"_monitor_initializer");
  auto* selector = eTree::make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at), name, name.text());
  auto* function = eTree::make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at), eTree::make<eScopeExprOpt::noScope>(ctx),
                                                 selector);
  return eTree::make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at), function, List<const eTerm*>{});
}

}  // namespace zrk::compiler::monitorSemantics
