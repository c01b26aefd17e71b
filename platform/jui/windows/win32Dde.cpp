// DDE of the Windows form, over DDEML. DDEML calls one callback per thread
// without a context argument, so the context that initialised DDE on a
// thread is kept in a thread-local variable for the callback; DDEML itself
// keeps its instance per thread in the same way.
#include <vector>

#include "platform/jui/ddeText.h"
#include "platform/jui/windows/win32Jui.h"

namespace ZRK_JUI {

namespace {

thread_local Win32Jui* ddeContext = nullptr;

HDDEDATA CALLBACK ddeCallback(UINT type, UINT, HCONV, HSZ first, HSZ second, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  if (ddeContext == nullptr) return nullptr;
  return ddeContext->ddeTransaction(type, first, second, data);
}

}  // namespace

std::u16string Win32Jui::ddeText(HSZ text) {
  wchar_t buffer[256] = {};
  DWORD length = DdeQueryStringW(ddeInstance_, text, buffer, 256, CP_WINUNICODE);
  return zrk::platform::windows::fromWide(buffer, length);
}

// Connections ask with the topic first and the service second; executes
// name the topic first.
HDDEDATA Win32Jui::ddeTransaction(UINT type, HSZ first, HSZ second, HDDEDATA data) {
  if (taskWindow_ == 0) return nullptr;
  Event event;
  event.kind = eventKind::e_DDE;
  switch (type) {
    case XTYP_CONNECT:
      event.dde = {ddeKind::connect, ddeText(second), ddeText(first), u""};
      return reinterpret_cast<HDDEDATA>(static_cast<intptr_t>(deliver(taskWindow_, event).has_value()));
    case XTYP_EXECUTE: {
      DWORD size = DdeGetData(data, nullptr, 0, 0);
      std::vector<uint8_t> bytes(size);
      if (size) DdeGetData(data, bytes.data(), size, 0);
      event.dde = {ddeKind::execute, u"", ddeText(first), ddeCommandText(bytes)};
      return reinterpret_cast<HDDEDATA>(static_cast<intptr_t>(deliver(taskWindow_, event) ? DDE_FACK : DDE_FNOTPROCESSED));
    }
    default: return nullptr;
  }
}

void Win32Jui::dde_Init(std::span<const intptr_t>) {
  if (ddeInstance_) return;
  DWORD instance = 0;
  UINT status = DdeInitializeW(&instance, ddeCallback, APPCLASS_STANDARD | CBF_FAIL_ADVISES | CBF_FAIL_POKES |
                                                           CBF_FAIL_REQUESTS | CBF_SKIP_ALLNOTIFICATIONS, 0);
  if (status != DMLERR_NO_ERROR) raiseNativeCallError(u"dde_Init", status);
  ddeInstance_ = instance;
  ddeContext = this;
}

void Win32Jui::dde_RegisterService(std::u16string_view service, bool registerIt) {
  if (!ddeInstance_) raiseNativeCallError(u"dde_RegisterService", DMLERR_DLL_NOT_INITIALIZED);
  std::u16string name(service);
  HSZ handle = DdeCreateStringHandleW(ddeInstance_, reinterpret_cast<const wchar_t*>(name.c_str()), CP_WINUNICODE);
  HDDEDATA done = DdeNameService(ddeInstance_, handle, nullptr, registerIt ? DNS_REGISTER : DNS_UNREGISTER);
  UINT error = done ? DMLERR_NO_ERROR : DdeGetLastError(ddeInstance_);
  DdeFreeStringHandle(ddeInstance_, handle);
  if (!done) raiseNativeCallError(u"dde_RegisterService", error);
}

void Win32Jui::dde_End() {
  if (!ddeInstance_) return;
  DdeUninitialize(ddeInstance_);
  ddeInstance_ = 0;
  if (ddeContext == this) ddeContext = nullptr;
}

}  // namespace ZRK_JUI
