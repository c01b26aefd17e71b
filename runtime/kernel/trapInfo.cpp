#include "runtime/kernel/trapInfo.h"

#include <algorithm>
#include <cstring>

#include "foundation/format.h"
#include "platform/memoryAccess.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/returnAddresses.h"
#include "runtime/kernel/rootRanges.h"

namespace ZRK::Kernel {

using zrk::platform::isReadable;

namespace {

constexpr SystemExceptionText systemTexts[] = {
    {0x40010005, "user action: control+C"},
    {0x40010008, "user action: control+break"},
    {0x80000001, "Guard page"},
    {0x80000002, "Misalignment"},
    {0x80000003, "User breakpoint"},
    {0x80000004, "Single step"},
    {0xC0000005, "Access violation"},
    {0xC0000006, "Page error"},
    {0xC0000008, "Invalid handle"},
    {0xC000001D, "Illegal instruction"},
    {0xC0000025, "Noncontinuable exception"},
    {0xC0000026, "Invalid disposition"},
    {0xC000008C, "Bound exceeded"},
    {0xC000008D, "Float denormalized operand"},
    {0xC000008E, "Float divide by zero"},
    {0xC000008F, "Float inexact result"},
    {0xC0000090, "Float invalid operation"},
    {0xC0000091, "Float overflow"},
    {0xC0000092, "Float stack check"},
    {0xC0000093, "Float underflow"},
    {0xC0000094, "Integral divide by zero"},
    {0xC0000095, "Integral overflow"},
    {0xC0000096, "Privileged instruction"},
    {0xC00000FD, "Stack overflow"},
    {0xE0434F4D, "CLR Exception"},
    {0xE06D7363, "MS C++ Exception"},
};

uintptr_t ZRK_STDCALL getErrorCode(trapInfo_interface* t) { return t->errorCode; }
uintptr_t ZRK_STDCALL getErrorAddress(trapInfo_interface* t) { return t->errorAddress; }
uint32_t ZRK_STDCALL getExceptionCode(trapInfo_interface* t) {
  return t->exceptionRecord ? t->exceptionRecord->exceptionCode : 0;
}
const char16_t* ZRK_STDCALL getDescription(trapInfo_interface* t) {
  if (!t->description && t->exceptionRecord) {
    std::u16string text = systemExceptionDescription(t->exceptionRecord->exceptionCode);
    auto* buffer = static_cast<char16_t*>(
        AllocAtomicHeapWithContext((text.size() + 50) * sizeof(char16_t), context::errorManagement, 0));
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    t->description = buffer;
  }
  return t->description;
}
TBinary ZRK_STDCALL getBacktrace(trapInfo_interface* t) { return t->backtrace; }
bool ZRK_STDCALL isSystemException(trapInfo_interface* t) { return t->exceptionRecord != nullptr; }
void ZRK_STDCALL setUserWord(trapInfo_interface* t, uintptr_t word) { t->userWord = word; }
uintptr_t ZRK_STDCALL getUserWord(trapInfo_interface* t) { return t->userWord; }
void ZRK_STDCALL setDescription(trapInfo_interface* t, const char16_t* text) { t->description = text; }
const TFullCursor* ZRK_STDCALL getCursor(trapInfo_interface* t) { return t->cursor; }
const ExceptionRecord* ZRK_STDCALL getExceptionRecord(trapInfo_interface* t) { return t->exceptionRecord; }
uintptr_t ZRK_STDCALL getStackPosition(trapInfo_interface* t) { return t->stackPosition; }
void ZRK_STDCALL setStackPosition(trapInfo_interface* t, uintptr_t position) { t->stackPosition = position; }

constexpr TrapInfoMethods trapInfoMethods{
    getErrorCode,   getErrorAddress,  getExceptionCode, getDescription, getBacktrace,       isSystemException,
    setUserWord,    getUserWord,      setDescription,   getCursor,      getExceptionRecord, getStackPosition,
    setStackPosition,
};

// Word 0 is 0, words 1 to 50 the return addresses found at the raise point,
// 0 where none was found.
__attribute__((noinline)) TBinary captureBacktrace() {
  // A binary's data is only 4-byte aligned: the words are copied in.
  uintptr_t words[backtraceEntries + 1] = {};
  collectReturnAddresses(std::span(words).subspan(1));
  TBinary binary = CreateBinary(sizeof words, true);
  std::memcpy(binary, words, sizeof words);
  return binary;
}

trapInfo_interface* allocateTrapInfo() {
  auto* trap = static_cast<trapInfo_interface*>(
      AllocHeapWithContext(sizeof(trapInfo_interface), context::errorManagement, 0));
  trap->methods = &trapInfoMethods;
  return trap;
}

// The installed hook, a root of the kernel's: its data may be collected.
ZRK_GC_ROOT RZarnikExceptionPredicateStruct installedPredicate{nullptr, nullptr};

const char16_t emptyText[] = u"";

}  // namespace

std::span<const SystemExceptionText> systemExceptionTexts() { return systemTexts; }

std::u16string systemExceptionDescription(uint32_t code) {
  auto it = std::find_if(std::begin(systemTexts), std::end(systemTexts),
                         [&](const SystemExceptionText& t) { return t.code == code; });
  std::string_view text = it != std::end(systemTexts) ? it->text : std::string_view("Unknown exception");
  return zrk::format(std::u16string_view(u"Exception %08X: %S"), code, text);
}

trapInfo_interface* newTrapInfo(unsigned code, uintptr_t address) {
  trapInfo_interface* trap = allocateTrapInfo();
  trap->errorCode = code;
  trap->errorAddress = address;
  trap->description = emptyText;
  if (code < 204 || code > 206) trap->backtrace = captureBacktrace();
  return trap;
}

trapInfo_interface* placeTrapInfo(trapInfo_interface& storage, unsigned code, uintptr_t address) {
  storage = trapInfo_interface{};
  storage.methods = &trapInfoMethods;
  storage.errorCode = code;
  storage.errorAddress = address;
  storage.description = emptyText;
  return &storage;
}

trapInfo_interface* newSystemTrapInfo(const ExceptionRecord& record) {
  trapInfo_interface* trap = allocateTrapInfo();
  trap->errorCode = systemErrorCode;
  trap->errorAddress = record.exceptionAddress;
  auto* copy = static_cast<ExceptionRecord*>(
      AllocAtomicHeapWithContext(sizeof(ExceptionRecord), context::errorManagement, 0));
  *copy = record;
  trap->exceptionRecord = copy;
  trap->backtrace = captureBacktrace();
  return trap;
}

void SetZarnikExceptionPredicate(const RZarnikExceptionPredicateStruct* newHook,
                                 RZarnikExceptionPredicateStruct** previous) {
  if (previous) {
    auto* copy = static_cast<RZarnikExceptionPredicateStruct*>(
        AllocHeapWithContext(sizeof(RZarnikExceptionPredicateStruct), context::errorManagement, 0));
    *copy = installedPredicate;
    *previous = copy;
  }
  if (newHook) installedPredicate = *newHook;
}

RZarnikExceptionPredicateStruct installedExceptionPredicate() { return installedPredicate; }

void callExceptionPredicate(trapInfo_interface* trap) {
  RZarnikExceptionPredicateStruct hook = installedPredicate;
  if (!hook.function) return;
  if (!hook.data) {
    reinterpret_cast<ExceptionPredicate>(const_cast<void*>(hook.function))(trap);
  } else if (isReadable(hook.data, 4)) {
    reinterpret_cast<ExceptionPredicateWithData>(const_cast<void*>(hook.function))(const_cast<void*>(hook.data), trap);
  }
}

}  // namespace ZRK::Kernel
