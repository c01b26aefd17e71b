#include "runtime/support/comparison/unification.h"

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/runStrings.h"
#include "runtime/support/text/toString.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::RunTime {
namespace {

using descriptors::Term;

constexpr unsigned termsCannotBeMatchedError = 333;

Term termOf(void* p) { return reinterpret_cast<Term>(p); }

[[noreturn]] void raiseNotMatched(uintptr_t position, const char16_t* first, const char16_t* second) {
  ZRK::Kernel::RunTimeErrorFromModule7(runModule(), termsCannotBeMatchedError, position, {first, second});
}

[[noreturn]] void notMatched(uintptr_t position, const typeLibrary* type, void* a, void* b) {
  raiseNotMatched(position, termToString(type, termOf(a)), termToString(type, termOf(b)));
}

uintptr_t callerPosition(void* returnAddress) { return reinterpret_cast<uintptr_t>(returnAddress); }

}  // namespace

bool unify(const typeLibrary* type, Term a, Term b) { return type->compare(a, b) == compareResult::equal; }

// The position is MustUnify's caller's: the place of the match in the
// program.
__attribute__((noinline)) void MustUnify(const typeLibrary* type, void* a, void* b) {
  if (!unify(type, termOf(a), termOf(b))) notMatched(callerPosition(__builtin_return_address(0)), type, a, b);
}

__attribute__((noinline)) void Error_TermsCannotBeMatched(const typeLibrary* type, void* a, void* b) {
  notMatched(callerPosition(__builtin_return_address(0)), type, a, b);
}

__attribute__((noinline)) void Error_TermsCannotBeMatched2(const typeLibrary* type, void* a, const char16_t* text) {
  raiseNotMatched(callerPosition(__builtin_return_address(0)), termToString(type, termOf(a)), text);
}

#if defined(ZRK_X86)
void Unify(const typeLibrary* type, void* a, void* b) {
  if (!unify(type, termOf(a), termOf(b))) ZRK::Kernel::Run_Fail();
}
#endif

}  // namespace ZRK::RunTime
