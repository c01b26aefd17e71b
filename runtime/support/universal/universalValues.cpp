#include "runtime/support/universal/universalValues.h"

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/languageBoolean.h"
#include "runtime/support/runStrings.h"
#include "runtime/support/text/toString.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::RunTime {
namespace {

using descriptors::Term;
using descriptors::Word;

constexpr unsigned conversionErrorCode = 332;

}  // namespace

const anyTermValue* toAny(const typeLibrary* type, Term value) {
  const typeDescriptor* d = type->descriptor();
  return d->methods()->toAny(d, type, value);
}

bool any2Term(const typeLibrary* target, const anyTermValue* value, Word* out, bool raise) {
  const typeDescriptor* source = value->type->descriptor();
  return source->methods()->fromAny(source, target, value, out, raise);
}

bool tryAny2Term(const typeLibrary* target, const anyTermValue* value, Word* out) {
#if defined(ZRK_X86)
  struct Conversion {
    const typeLibrary* target;
    const anyTermValue* value;
    Word* out;
    bool converted;
  } c{target, value, out, false};
  ZRK::Kernel::trapInfo_interface* raised = ZRK::Kernel::zrkKernel_runTrapped([](const void* p) {
    auto* c = static_cast<Conversion*>(const_cast<void*>(p));
    c->converted = any2Term(c->target, c->value, c->out, false);
  }, &c);
  return raised == nullptr && c.converted;
#else
  try {
    return any2Term(target, value, out, false);
  } catch (const ZRK::Kernel::RunTimeErrorException&) {
    return false;
  }
#endif
}

bool generalConversion(const typeLibrary* target, const typeLibrary* source, Term value, uint32_t flags, bool raise,
                       Word* out) {
  const typeDescriptor* d = source->descriptor();
  return d->methods()->generalConversion(d, target, source, value, raise, out, flags);
}

void conversionError(const typeLibrary* target, const typeLibrary* source, Term value) {
  const char16_t* text = termToString(source, value);
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), conversionErrorCode,
                                      {text, descriptors::qualifiedTypeName(source->descriptor()),
                                       descriptors::qualifiedTypeName(target->descriptor())});
}

bool conversionFails(bool raise, const typeLibrary* target, const typeLibrary* source, Term value) {
  if (raise) conversionError(target, source, value);
  return false;
}

#if defined(ZRK_X86)
namespace {
// Nothing of the caller's frame needs cleaning up: Run_Fail leaves it
// without destructors.
void failUnless(bool converted) {
  if (!converted) ZRK::Kernel::Run_Fail();
}
}  // namespace

void any2TermExport(const typeLibrary* target, const anyTermValue* value, Word* out) {
  any2Term(target, value, out, true);
}

void tryAny2TermOrFail(const typeLibrary* target, const anyTermValue* value, Word* out) {
  failUnless(tryAny2Term(target, value, out));
}

void generalConversionOrFail(const typeLibrary* target, const typeLibrary* source, void* value, uint32_t flags,
                             uintptr_t raise, Word* out) {
  failUnless(generalConversion(target, source, reinterpret_cast<Term>(value), flags, raise == languageTrue, out));
}
#endif

}  // namespace ZRK::RunTime
