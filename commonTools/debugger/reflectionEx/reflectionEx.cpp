#include "commonTools/debugger/reflectionEx/reflectionEx.h"

#include "foundation/format.h"
#include "platform/charClass.h"
#include "runtime/support/integerArithmetic.h"

namespace zrk::debug::support::reflection::reflectionEx {

targetAddress _subtractTargetAddresses(targetAddress a, targetAddress b) {
  return ZRK::RunTime::subUnsigned64WOO_zarnik(a, b);
}

std::u16string_view _callingConvention2string(callingConvention convention) {
  switch (convention) {
    case callingConvention::zarnik: return u"zarnik";
    case callingConvention::c: return u"c";
    case callingConvention::stdcall: return u"stdcall";
    case callingConvention::fastcall: return u"fastcall";
    case callingConvention::inlined: return u"INNER";
    case callingConvention::thiscall: return u"thiscall";
  }
  return {};
}

uint32_t _getScopeArity_byName(std::u16string_view name) {
  size_t brace = name.find(u'{');
  if (brace == std::u16string_view::npos) return 0;
  uint32_t commas = 0;
  for (char16_t c : name.substr(brace))
    if (c == u',') ++commas;
  return commas + 1;
}

std::u16string _mk_searchNameByArity(std::u16string_view name, uint32_t arity) {
  std::u16string_view base = name.substr(0, name.find(u'{'));
  std::u16string key = arity == 0 ? std::u16string(base) : zrk::format(u"%s/%d", base, arity);
  return platform::toLower(key);
}

pointer32 _targetAddress2pointer(targetAddress address) { return static_cast<pointer32>(address); }
targetAddress _pointer2targetAddress(pointer32 pointer) { return pointer; }
handle32 _targetHandle2handle(targetHandle handle) { return static_cast<handle32>(handle); }
targetHandle _handle2targetHandle(handle32 handle) { return handle; }
addressNative _targetAddress2addressNative(targetAddress address) { return static_cast<addressNative>(address); }
targetAddress _addressNative2targetAddress(addressNative address) { return address; }

}  // namespace zrk::debug::support::reflection::reflectionEx
