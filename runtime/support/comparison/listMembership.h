// List membership and the comparison entries of the language's own
// convention. Lists are chains of cells {head, tail} ended by the value 1.
#pragma once

#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

// Whether some cell's head compares equal to element under the type (the
// head first, the element second).
bool isListMember(const typeLibrary* type, descriptors::Term element, const ZRK::Kernel::ListCell* list);

#if defined(ZRK_X86)
// The entries compiled code jumps to in the language's own convention
// (listMembership.S):
// - CompareTerms_Zarnik (type library, term 1, term 2, result address):
//   stores the comparison's result and returns onto the continuation;
// - isListMember_zarnik (type library, element, list): returns onto the
//   continuation at the first member, fails when there is none;
// - getListMember_nd_zarnik_opt (list, element address): stores the head
//   and returns leaving a backtrack point that resumes with the tail;
//   fails at the end of the list.
extern "C" void zrkRun_CompareTerms_Zarnik();
extern "C" void zrkRun_isListMember_zarnik();
extern "C" void zrkRun_getListMember_nd_zarnik_opt();
#endif

}  // namespace ZRK::RunTime
