#include "platform/x86/exceptionDispatch.h"

#include "platform/memoryAccess.h"

#include <asm/ldt.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/x86/threadBlock.h"

extern "C" void zrkPlatform_faultEntry(int signal, siginfo_t* info, void* ucontext)
    __attribute__((visibility("hidden")));

extern "C" int zrkPlatform_callExceptionHandler(uint32_t handler, zrk::platform::x86::ExceptionRecord* record,
                                                uint32_t frame, zrk::platform::x86::Context* context,
                                                void* dispatcherContext) __attribute__((visibility("hidden")));

namespace zrk::platform::x86 {

namespace {


// Signal and sub-code to status code. A zero sub-code matches any.
struct FaultCode {
  int signal;
  int subCode;
  uint32_t status;
};
constexpr FaultCode faultCodes[] = {
    {SIGFPE, FPE_INTDIV, statusIntegerDivideByZero},
    {SIGFPE, FPE_INTOVF, statusIntegerOverflow},
    {SIGFPE, FPE_FLTDIV, statusFloatDivideByZero},
    {SIGFPE, FPE_FLTOVF, statusFloatOverflow},
    {SIGFPE, FPE_FLTUND, statusFloatUnderflow},
    {SIGFPE, FPE_FLTRES, statusFloatInexactResult},
    {SIGFPE, FPE_FLTINV, statusFloatInvalidOperation},
    {SIGFPE, FPE_FLTSUB, statusFloatStackCheck},
    {SIGFPE, 0, statusFloatInvalidOperation},
    {SIGILL, 0, statusIllegalInstruction},
    {SIGSEGV, 0, statusAccessViolation},
    {SIGBUS, 0, statusAccessViolation},
};

uint32_t statusOf(int signal, int subCode) {
  for (const auto& f : faultCodes)
    if (f.signal == signal && (f.subCode == 0 || f.subCode == subCode)) return f.status;
  return statusAccessViolation;
}

// The INTO instruction (CE) or INT 4 (CD 04) just before EIP: the overflow
// trap, which qemu delivers as SIGSEGV with the kernel's sub-code.
bool followsOverflowTrap(uint32_t eip) {
  uint8_t before[2];
  if (eip < 2 || !isReadable(reinterpret_cast<const void*>(eip - 2), 2)) return false;
  std::memcpy(before, reinterpret_cast<const void*>(eip - 2), 2);
  return before[1] == 0xCE || (before[0] == 0xCD && before[1] == 0x04);
}

void describeFault(int signal, const siginfo_t& info, const greg_t* g, const ThreadInformationBlock& block,
                   ExceptionRecord& record) {
  uint32_t address = reinterpret_cast<uint32_t>(info.si_addr);
  uint32_t eip = static_cast<uint32_t>(g[REG_EIP]);
  record.exceptionAddress = eip;
  record.exceptionCode = statusOf(signal, info.si_code);
  if (signal == SIGSEGV && info.si_code == SI_KERNEL && followsOverflowTrap(eip)) {
    record.exceptionCode = statusIntegerOverflow;
    return;
  }
  if (record.exceptionCode != statusAccessViolation) return;
  bool write = (g[REG_ERR] & 2) != 0;
  record.numberParameters = 2;
  record.exceptionInformation[0] = write ? 1 : 0;
  record.exceptionInformation[1] = info.si_code == SI_KERNEL ? 0xFFFFFFFF : address;
  if (block.guardLow != block.stackLimit && address >= block.guardLow && address < block.stackLimit)
    record.exceptionCode = statusStackOverflow;
}

// The signal frame's floating-point area: the x87 state in the FSAVE
// layout (which is the context's floatSave), a magic word, and when the
// magic is 0 the whole FXSAVE image. qemu writes only the x87 part (magic
// 0xFFFF): then the image comes from the handler's entry, which saved the
// registers before anything could change them.
constexpr size_t fsaveSize = 108;
constexpr size_t frameMagicOffset = 110;
constexpr size_t frameFxsaveOffset = 112;

void floatingStateFromSignal(const ucontext_t& uc, const uint8_t* savedAtEntry, Context& context) {
  const auto* frame = reinterpret_cast<const uint8_t*>(uc.uc_mcontext.fpregs);
  const uint8_t* image = savedAtEntry;
  if (frame != nullptr) {
    std::memcpy(&context.floatSave, frame, fsaveSize);
    context.contextFlags |= contextFloatingPoint;
    uint16_t magic;
    std::memcpy(&magic, frame + frameMagicOffset, sizeof magic);
    if (magic == 0) image = frame + frameFxsaveOffset;
  }
  std::memcpy(context.extendedRegisters, image, sizeof context.extendedRegisters);
  context.contextFlags |= contextExtendedRegisters;
}

void contextFromSignal(const greg_t* g, Context& context) {
  context.contextFlags |= contextControl | contextInteger | contextSegments;
  context.segGs = g[REG_GS];
  context.segFs = g[REG_FS];
  context.segEs = g[REG_ES];
  context.segDs = g[REG_DS];
  context.edi = g[REG_EDI];
  context.esi = g[REG_ESI];
  context.ebx = g[REG_EBX];
  context.edx = g[REG_EDX];
  context.ecx = g[REG_ECX];
  context.eax = g[REG_EAX];
  context.ebp = g[REG_EBP];
  context.eip = g[REG_EIP];
  context.segCs = g[REG_CS];
  context.eFlags = g[REG_EFL];
  context.esp = g[REG_ESP];
  context.segSs = g[REG_SS];
}

[[noreturn]] void dispatchException(ExceptionRecord* record, Context* context);

// qemu's user-mode emulation keeps one global descriptor table for all
// threads, so the thread-pointer entry that GS selects holds the base of the
// thread created last; a thread keeps its own base only in the segment it
// loaded. Returning from a signal reloads GS from that table: after a fault
// the thread would go on with another thread's thread-local storage (and
// the collector's marker threads make every program multi-threaded). Writes
// the calling thread's own base, still valid in the handler, back into the
// entry so that the reload finds it. On a real kernel the entry is per
// thread and the write changes nothing. Faults taken concurrently by two
// threads can still race between this write and their reloads.
void keepThreadPointerAcrossSignalReturn(greg_t gs) {
  auto selector = static_cast<uint16_t>(gs);
  if ((selector & 4) != 0 || (selector >> 3) == 0) return;  // not an entry of the global table
  user_desc entry{};
  entry.entry_number = selector >> 3;
  if (syscall(SYS_get_thread_area, &entry) != 0) return;
  uint32_t threadPointer;  // the thread's block starts with its own address
  asm volatile("movl %%gs:0, %0" : "=r"(threadPointer));
  if (entry.base_addr == threadPointer) return;
  entry.base_addr = threadPointer;
  syscall(SYS_set_thread_area, &entry);
}

}  // namespace

// Runs on the alternate signal stack, entered through faultEntry with the
// floating-point registers the fault interrupted: describes the fault and
// makes the thread continue in dispatchException on its own stack.
extern "C" __attribute__((visibility("hidden"))) void zrkPlatform_onFault(int signal, siginfo_t* info, void* raw,
                                                                          const uint8_t* savedFloatingState) {
  auto* uc = static_cast<ucontext_t*>(raw);
  greg_t* g = uc->uc_mcontext.gregs;
  ThreadInformationBlock* block = currentThreadBlock();
  if (block == nullptr) {
    ::signal(signal, SIG_DFL);  // the fault repeats and takes the default action
    return;
  }
  ExceptionRecord record{};
  Context context{};
  describeFault(signal, *info, g, *block, record);
  floatingStateFromSignal(*uc, savedFloatingState, context);
  contextFromSignal(g, context);

  uint32_t esp = static_cast<uint32_t>(g[REG_ESP]);
  uint32_t top = esp - 256;
  if (record.exceptionCode == statusStackOverflow) {
    openStackGuard(*block);
    top = std::min(esp, block->stackLimit) - 256;
    if (top < block->guardLow + guardSize / 2) top = block->stackLimit - 256;
  }
  uint32_t area = (top - sizeof(Context) - sizeof(ExceptionRecord)) & ~15u;
  auto* savedContext = reinterpret_cast<Context*>(area);
  auto* savedRecord = reinterpret_cast<ExceptionRecord*>(area + sizeof(Context));
  std::memcpy(savedContext, &context, sizeof context);
  std::memcpy(savedRecord, &record, sizeof record);
  // A cdecl call frame as dispatchException expects it at entry: no return
  // address, then its two arguments; ESP + 4 is 16-byte aligned.
  auto* frame = reinterpret_cast<uint32_t*>(area - 20);
  frame[0] = 0;
  frame[1] = reinterpret_cast<uint32_t>(savedRecord);
  frame[2] = reinterpret_cast<uint32_t>(savedContext);
  g[REG_ESP] = reinterpret_cast<greg_t>(frame);
  g[REG_EIP] = reinterpret_cast<greg_t>(&dispatchException);
  g[REG_EFL] &= ~0x500;  // direction and trap flags clear, as the C convention wants
  keepThreadPointerAcrossSignalReturn(g[REG_GS]);
}

namespace {

[[noreturn]] void reportUnhandled(const ExceptionRecord& record) {
  char text[96];
  int n = std::snprintf(text, sizeof text, "Unhandled exception %08X at address %08X\n", record.exceptionCode,
                        record.exceptionAddress);
  if (n > 0) (void)!write(2, text, std::min<size_t>(n, sizeof text - 1));
  int status = static_cast<int>(record.exceptionCode & 0xFF);
  _exit(status != 0 ? status : 1);
}

bool plausibleRecord(uint32_t frame, const ThreadInformationBlock& block) {
  return (frame & 3) == 0 && frame >= block.guardLow && frame + sizeof(RegistrationRecord) <= block.stackBase;
}

[[noreturn]] void dispatchException(ExceptionRecord* record, Context* context) {
  ThreadInformationBlock* block = currentThreadBlock();
  if (block == nullptr) reportUnhandled(*record);
  for (uint32_t frame = block->exceptionList; frame != endOfChain;) {
    if (!plausibleRecord(frame, *block)) break;
    auto* registration = reinterpret_cast<RegistrationRecord*>(frame);
    int disposition = zrkPlatform_callExceptionHandler(registration->handler, record, frame, context, nullptr);
    if (disposition == continueExecution) {
      if ((record->exceptionFlags & exceptionNoncontinuable) == 0) resumeContext(context);
      ExceptionRecord refusal{};
      refusal.exceptionCode = statusNoncontinuableException;
      refusal.exceptionFlags = exceptionNoncontinuable;
      refusal.exceptionRecord = reinterpret_cast<uint32_t>(record);
      refusal.exceptionAddress = record->exceptionAddress;
      dispatchException(&refusal, context);
    }
    frame = registration->next;
  }
  reportUnhandled(*record);
}

}  // namespace

void installExceptionDispatch() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action{};
  action.sa_sigaction = zrkPlatform_faultEntry;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(signal, &action, nullptr);
}

}  // namespace zrk::platform::x86

using namespace zrk::platform::x86;

// The registers RaiseException's entry kept (see dispatchStubs.S).
struct RaiserRegisters {
  uint32_t eax, ecx, edx, ebx, esi, edi, ebp, eFlags, returnAddress;
  uint32_t code, flags, numberParameters;
  const uint32_t* parameters;
};

extern "C" [[noreturn]] __attribute__((visibility("hidden"), used)) void zrkPlatform_raiseWithRegisters(
    const RaiserRegisters* saved) {
  Context context{};
  context.contextFlags = contextControl | contextInteger;
  context.eax = saved->eax;
  context.ecx = saved->ecx;
  context.edx = saved->edx;
  context.ebx = saved->ebx;
  context.esi = saved->esi;
  context.edi = saved->edi;
  context.ebp = saved->ebp;
  context.eFlags = saved->eFlags;
  context.eip = saved->returnAddress;
  context.esp = reinterpret_cast<uint32_t>(&saved->parameters + 1);  // the arguments removed
  ExceptionRecord record{};
  record.exceptionCode = saved->code;
  record.exceptionFlags = saved->flags & exceptionNoncontinuable;
  record.exceptionAddress = saved->returnAddress;
  record.numberParameters = std::min(saved->numberParameters, maximumParameters);
  if (saved->parameters != nullptr)
    std::memcpy(record.exceptionInformation, saved->parameters, record.numberParameters * sizeof(uint32_t));
  else
    record.numberParameters = 0;
  dispatchException(&record, &context);
}
