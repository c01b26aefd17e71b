// Supports cycles among interfaces. An interface's recursion flag is 0
// before its search, the number of the running search while it is on the
// search path, and kRecursionSearchFinished afterwards. The walk keeps an
// explicit stack of (interface, position in its supports list), so a long
// chain of supports cannot exhaust the machine stack.
#include <vector>

#include "compiler/Semantics/Relations/semanticChecks.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Tools/scopeExpressions.h"

namespace zrk::compiler::semanticChecks {

namespace {

// The interfaces that the scope's supports entries name, in list order.
std::vector<eInterfaceDefinition*> _getSupportedInterface_nd(const eScopeSupport& scope) {
  std::vector<eInterfaceDefinition*> interfaces;
  for (const eScopeExpr* supported : scope.getSupportedInterface_nd())
    if (eInterfaceDefinition* interface = eTools::tryScopeExpr2Interface(supported)) interfaces.push_back(interface);
  return interfaces;
}

// c235 with the interface that closes the cycle and the one whose entry
// closes it, at the declaration of the first.
void reportScopeRecursionError(eTreeContext& ctx, eInterfaceDefinition& closing, eInterfaceDefinition& from) {
  ctx.messages().errorAndContinue(closing.getCursor().where,
                                  message(MessageKind::recursiveSupports, {closing.message(), from.message()}));
}

struct searchFrame {
  eInterfaceDefinition* interface;
  std::vector<eInterfaceDefinition*> supported;
  size_t next = 0;
};

void checkInterfaceRecursion_ForScope(eTreeContext& ctx, eInterfaceDefinition& start, uint32_t search) {
  start.recursionFlag(search);
  std::vector<searchFrame> path;
  path.push_back({&start, _getSupportedInterface_nd(start)});
  while (!path.empty()) {
    searchFrame& frame = path.back();
    if (frame.next == frame.supported.size()) {
      frame.interface->recursionFlag(kRecursionSearchFinished);
      path.pop_back();
      continue;
    }
    eInterfaceDefinition* supported = frame.supported[frame.next++];
    const uint32_t flag = supported->recursionFlag();
    if (flag == search) {
      reportScopeRecursionError(ctx, *supported, *frame.interface);
      frame.interface->breakRecursion_supportedInterface(*supported);
    } else if (flag != 0) {
      // Reached before, by this search or an earlier one: finished.
      supported->recursionFlag(kRecursionSearchFinished);
    } else {
      supported->recursionFlag(search);
      path.push_back({supported, _getSupportedInterface_nd(*supported)});
    }
  }
}

}  // namespace

void checkInterfaceRecursion(semantics::scopeLinker& linker, unit::eCompilationUnit& unit) {
  for (eInterfaceDefinition* interface : unit._getInterfaceDefinition_nd())
    if (interface->recursionFlag() == 0)
      checkInterfaceRecursion_ForScope(linker.treeContext(), *interface, linker.nextInterfaceRecursionSearch());
}

}  // namespace zrk::compiler::semanticChecks
