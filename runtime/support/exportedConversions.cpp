// The numeric conversions as compiled code calls them: descriptor records
// in, the checked value out, a failed check with raise clear failing to the
// caller's backtrack point. The domains hold only views into the
// descriptors, so nothing of these frames needs destructors when Run_Fail
// or a raise leaves them.
#include <optional>

#include "runtime/kernel/x86/executionModel.h"
#include "runtime/support/descriptors/numericDescriptor.h"
#include "runtime/support/exportedForms.h"
#include "runtime/support/numericConversion.h"

namespace ZRK::RunTime::exported {

namespace {

using descriptors::numericDomainOf;

template <typename T>
T valueOrFail(std::optional<T> value) {
  if (!value) ZRK::Kernel::Run_Fail();
  return *value;
}

// One ConvertEx routine over the C++ form of the same name.
template <typename Result, typename Value,
          std::optional<Result> (*convert)(const NumericDomain&, const NumericDomain&, Value, bool)>
Result convertOrFail(const numericTypeDescriptor_internal* source, const numericTypeDescriptor_internal* target,
                     Value value, int raise) {
  return valueOrFail(convert(numericDomainOf(source), numericDomainOf(target), value, raise != 0));
}

}  // namespace

int32_t ZRK_STDCALL ConvertExII(const numericTypeDescriptor_internal* source,
                                const numericTypeDescriptor_internal* target, int32_t value, int raise) {
  return convertOrFail<int32_t, int32_t, RunTime::ConvertExII>(source, target, value, raise);
}
uint32_t ZRK_STDCALL ConvertExIU(const numericTypeDescriptor_internal* source,
                                 const numericTypeDescriptor_internal* target, int32_t value, int raise) {
  return convertOrFail<uint32_t, int32_t, RunTime::ConvertExIU>(source, target, value, raise);
}
double ZRK_STDCALL ConvertExIR(const numericTypeDescriptor_internal* source,
                               const numericTypeDescriptor_internal* target, int32_t value, int raise) {
  return convertOrFail<double, int32_t, RunTime::ConvertExIR>(source, target, value, raise);
}
int32_t ZRK_STDCALL ConvertExUI(const numericTypeDescriptor_internal* source,
                                const numericTypeDescriptor_internal* target, uint32_t value, int raise) {
  return convertOrFail<int32_t, uint32_t, RunTime::ConvertExUI>(source, target, value, raise);
}
uint32_t ZRK_STDCALL ConvertExUU(const numericTypeDescriptor_internal* source,
                                 const numericTypeDescriptor_internal* target, uint32_t value, int raise) {
  return convertOrFail<uint32_t, uint32_t, RunTime::ConvertExUU>(source, target, value, raise);
}
double ZRK_STDCALL ConvertExUR(const numericTypeDescriptor_internal* source,
                               const numericTypeDescriptor_internal* target, uint32_t value, int raise) {
  return convertOrFail<double, uint32_t, RunTime::ConvertExUR>(source, target, value, raise);
}
int32_t ZRK_STDCALL ConvertExRI(const numericTypeDescriptor_internal* source,
                                const numericTypeDescriptor_internal* target, double value, int raise) {
  return convertOrFail<int32_t, double, RunTime::ConvertExRI>(source, target, value, raise);
}
uint32_t ZRK_STDCALL ConvertExRU(const numericTypeDescriptor_internal* source,
                                 const numericTypeDescriptor_internal* target, double value, int raise) {
  return convertOrFail<uint32_t, double, RunTime::ConvertExRU>(source, target, value, raise);
}
double ZRK_STDCALL ConvertExRR(const numericTypeDescriptor_internal* source,
                               const numericTypeDescriptor_internal* target, double value, int raise) {
  return convertOrFail<double, double, RunTime::ConvertExRR>(source, target, value, raise);
}

void ZRK_STDCALL universalNumericConvert4_ex(const numericTypeDescriptor_internal* source,
                                            const numericTypeDescriptor_internal* target, int32_t value, void* out,
                                            bool raise) {
  if (!RunTime::universalNumericConvert4_ex(numericDomainOf(source), numericDomainOf(target),
                                            static_cast<uint32_t>(value), out, raise))
    ZRK::Kernel::Run_Fail();
}

void ZRK_STDCALL universalNumericConvert8_ex(const numericTypeDescriptor_internal* source,
                                            const numericTypeDescriptor_internal* target, int64_t value, void* out,
                                            bool raise) {
  if (!RunTime::universalNumericConvert8_ex(numericDomainOf(source), numericDomainOf(target),
                                            static_cast<uint64_t>(value), out, raise))
    ZRK::Kernel::Run_Fail();
}

void ZRK_STDCALL ErrorRangeSigned(const numericTypeDescriptor_internal* target, int32_t value) {
  RunTime::ErrorRangeSigned(numericDomainOf(target), value);
}

void ZRK_STDCALL ErrorRangeUnsigned(const numericTypeDescriptor_internal* target, uint32_t value) {
  RunTime::ErrorRangeUnsigned(numericDomainOf(target), value);
}

}  // namespace ZRK::RunTime::exported
