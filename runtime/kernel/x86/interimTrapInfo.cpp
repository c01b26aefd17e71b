#include "runtime/kernel/x86/interimTrapInfo.h"

#include <cstring>
#include <string>

#include "foundation/format.h"
#include "platform/x86/threadBlock.h"
#include "runtime/kernel/x86/interimHeap.h"
#include "runtime/kernel/x86/systemExceptionTexts.h"

namespace ZRK::Kernel {

using zrk::platform::x86::ExceptionRecord;

namespace {

// Lowest and highest code addresses the backtrace accepts.
constexpr uint32_t lowestCodeAddress = 0x00010000;
constexpr uint32_t highestCodeAddress = 0xFFFEFFFF;

uint32_t ZRK_STDCALL getErrorCode(TrapInfo* info) { return info->errorCode; }
uint32_t ZRK_STDCALL getErrorAddress(TrapInfo* info) { return info->errorAddress; }
uint32_t ZRK_STDCALL getExceptionCode(TrapInfo* info) {
  return info->exceptionRecord ? info->exceptionRecord->exceptionCode : 0;
}
const uint32_t* ZRK_STDCALL getBacktrace(TrapInfo* info) { return info->backtrace; }
bool ZRK_STDCALL isSystemException(TrapInfo* info) { return info->exceptionRecord != nullptr; }
void ZRK_STDCALL setUserWord(TrapInfo* info, uint32_t word) { info->userWord = word; }
uint32_t ZRK_STDCALL getUserWord(TrapInfo* info) { return info->userWord; }
void ZRK_STDCALL setDescription(TrapInfo* info, const char16_t* text) { info->description = text; }
const TFullCursor* ZRK_STDCALL getCursor(TrapInfo* info) { return info->cursor; }
ExceptionRecord* ZRK_STDCALL getExceptionRecord(TrapInfo* info) { return info->exceptionRecord; }
uint32_t ZRK_STDCALL getStackPosition(TrapInfo* info) { return info->stackPosition; }
void ZRK_STDCALL setStackPosition(TrapInfo* info, uint32_t position) { info->stackPosition = position; }

const void* const methodTable[] = {
    reinterpret_cast<const void*>(&getErrorCode),     reinterpret_cast<const void*>(&getErrorAddress),
    reinterpret_cast<const void*>(&getExceptionCode), reinterpret_cast<const void*>(&getDescription),
    reinterpret_cast<const void*>(&getBacktrace),     reinterpret_cast<const void*>(&isSystemException),
    reinterpret_cast<const void*>(&setUserWord),      reinterpret_cast<const void*>(&getUserWord),
    reinterpret_cast<const void*>(&setDescription),   reinterpret_cast<const void*>(&getCursor),
    reinterpret_cast<const void*>(&getExceptionRecord), reinterpret_cast<const void*>(&getStackPosition),
    reinterpret_cast<const void*>(&setStackPosition),
};
static_assert(std::size(methodTable) == 13);

bool isCode(uint32_t r) { return r > lowestCodeAddress && r < highestCodeAddress; }

// Return addresses on the stack above the capturing frame: follows the
// frame-pointer chain while it holds, else scans for a {frame link, code
// address} pair.
__attribute__((noinline)) const uint32_t* captureBacktrace() {
  auto* block = static_cast<uint32_t*>(interimHeap::allocateAtomic(212));
  block[0] = 208;  // byte count + 4
  uint32_t* entries = block + 1;
  auto* tib = zrk::platform::x86::currentThreadBlock();
  if (tib == nullptr) return entries;
  uint32_t hi = tib->stackBase - 4;
  uint32_t lim = tib->stackLimit;
  auto frame = reinterpret_cast<uint32_t>(__builtin_frame_address(0));
  uint32_t esp;
  asm volatile("movl %%esp, %0" : "=r"(esp));
  uint32_t last = std::max(frame - 4, esp);
  auto word = [](uint32_t address) { return *reinterpret_cast<const uint32_t*>(address); };
  auto accepted = [&](uint32_t r) { return isCode(r) && (r >= hi || r <= lim); };
  for (unsigned i = 1; i <= backtraceEntries; ++i) {
    if (frame < hi && frame > last && frame % 4 == 0 && accepted(word(frame + 4))) {
      entries[i] = word(frame + 4);
      last = frame;
      frame = word(frame);
      continue;
    }
    bool found = false;
    for (uint32_t p = last + 4; p < hi - 4; p += 4) {
      uint32_t q = word(p);
      if (p > last && q > last && q < hi && q % 4 == 0 && accepted(word(p + 4))) {
        entries[i] = word(p + 4);
        last = p;
        frame = p;
        found = true;
        break;
      }
    }
    if (!found) break;  // no later entry can be found either
  }
  return entries;
}

TrapInfo* newInfo(unsigned code, uint32_t address) {
  auto* info = static_cast<TrapInfo*>(interimHeap::allocate(sizeof(TrapInfo)));
  info->methods = methodTable;
  info->errorCode = code;
  info->errorAddress = address;
  return info;
}

}  // namespace

TrapInfo* newKernelErrorInfo(unsigned code, uint32_t address) {
  TrapInfo* info = newInfo(code, address);
  info->description = u"";
  if (code < 204 || code > 206) info->backtrace = captureBacktrace();
  return info;
}

TrapInfo* newSystemExceptionInfo(const ExceptionRecord& record) {
  TrapInfo* info = newInfo(1, record.exceptionAddress);
  auto* copy = static_cast<ExceptionRecord*>(interimHeap::allocateAtomic(sizeof(ExceptionRecord)));
  std::memcpy(copy, &record, sizeof record);
  info->exceptionRecord = copy;
  info->backtrace = captureBacktrace();
  return info;
}

const char16_t* ZRK_STDCALL getDescription(TrapInfo* info) {
  if (info->description == nullptr && info->exceptionRecord != nullptr) {
    uint32_t code = info->exceptionRecord->exceptionCode;
    std::u16string text = zrk::format(std::u16string_view(u"Exception %08X: %S"), code, systemExceptionText(code));
    info->description = interimHeap::copyString(text);
  }
  return info->description;
}

}  // namespace ZRK::Kernel
