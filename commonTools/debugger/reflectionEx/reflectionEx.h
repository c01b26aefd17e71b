// The small routines every debugger-side user of domain descriptions
// needs: calling-convention names, type-parameter counts written in names,
// search keys, and the conversions between the inspected program's 64-bit
// addresses and handles and the tool's own 32-bit ones.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/support/descriptors/typeKinds.h"

namespace zrk::debug::support::reflection {

using callingConvention = ZRK::RunTime::descriptors::CallingConvention;
using targetAddress = uint64_t;
using targetHandle = uint64_t;
using pointer32 = uint32_t;
using handle32 = uint32_t;
using addressNative = uint32_t;

namespace reflectionEx {

// How a fact keeps its value (stored 1 to 4).
enum class factRepresentationKind : uint8_t {
  representFactAs_data = 1, representFactAs_erroneous, representFactAs_determ, representFactAs_nondeterm
};

// a - b modulo 2^64, without an overflow check.
targetAddress _subtractTargetAddresses(targetAddress a, targetAddress b);
// "zarnik", "c", "stdcall", "fastcall", "INNER" (inline) or "thiscall";
// the empty text for a value outside the enumeration.
std::u16string_view _callingConvention2string(callingConvention convention);
// 0 without "{"; else one more than the commas from the first "{" on.
uint32_t _getScopeArity_byName(std::u16string_view name);
// The name cut before its first "{", with "/arity" unless arity is 0, in
// lower case.
std::u16string _mk_searchNameByArity(std::u16string_view name, uint32_t arity);
// The narrowing conversions keep the low 32 bits without a check; the
// widening ones add 32 zero bits.
pointer32 _targetAddress2pointer(targetAddress address);
targetAddress _pointer2targetAddress(pointer32 pointer);
handle32 _targetHandle2handle(targetHandle handle);
targetHandle _handle2targetHandle(handle32 handle);
addressNative _targetAddress2addressNative(targetAddress address);
targetAddress _addressNative2targetAddress(addressNative address);

}  // namespace reflectionEx
}  // namespace zrk::debug::support::reflection
