#include "runtime/support/comparison/listMembership.h"

#include "runtime/support/descriptors/typeLibrary.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::RunTime {

bool isListMember(const typeLibrary* type, descriptors::Term element, const ZRK::Kernel::ListCell* list) {
  for (; list != ZRK::Kernel::emptyList; list = list->tail)
    if (type->compare(reinterpret_cast<descriptors::Term>(list->head), element) == compareResult::equal) return true;
  return false;
}

}  // namespace ZRK::RunTime

#if defined(ZRK_X86)
// The C++ halves of the entries of listMembership.S.

extern "C" __attribute__((visibility("hidden"))) void zrkRun_compareTermsInto(
    const ZRK::RunTime::typeLibrary* type, ZRK::RunTime::descriptors::Term a, ZRK::RunTime::descriptors::Term b,
    ZRK::RunTime::compareResult* result) {
  *result = type->compare(a, b);
}

// Returns when the list holds the element; otherwise fails to the newest
// backtrack point, with no C++ object alive.
extern "C" __attribute__((visibility("hidden"))) void zrkRun_listMemberOrFail(
    const ZRK::RunTime::typeLibrary* type, ZRK::RunTime::descriptors::Term element,
    const ZRK::Kernel::ListCell* list) {
  if (!ZRK::RunTime::isListMember(type, element, list)) ZRK::Kernel::Run_Fail();
}
#endif
