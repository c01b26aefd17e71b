#include "platform/miniDump.h"

#include <cpuid.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/memoryMap.h"
#include "platform/process.h"

namespace zrk::platform {

namespace {

using namespace minidump;

// Stack bytes kept from the lowest stack pointer upward: the frames that
// matter lie near it, and a dump during a stack overflow stays small.
constexpr uint64_t maximalStackBytes = 1024 * 1024;
// Bytes below the stack pointer that the ABI lets a routine use unannounced.
constexpr uint64_t redZone = 128;
// Code bytes kept on each side of the exception address.
constexpr uint64_t codeWindow = 128;

__attribute__((no_sanitize("address"))) void copyUnchecked(uint8_t* to, const uint8_t* from, size_t n) {
  for (size_t i = 0; i < n; ++i) to[i] = static_cast<const volatile uint8_t*>(from)[i];
}

// The file as it grows: every structure is placed at a 4-byte boundary and
// referred to by its location.
class DumpImage {
 public:
  Location place(const void* data, size_t size) {
    Location at = reserve(size);
    if (size) std::memcpy(bytes_.data() + at.rva, data, size);
    return at;
  }
  // Memory of the process that may hold bytes the sanitizers guard (a
  // stack's red zones): copied without their checks.
  Location placeProcessMemory(const void* data, size_t size) {
    Location at = reserve(size);
    copyUnchecked(bytes_.data() + at.rva, static_cast<const uint8_t*>(data), size);
    return at;
  }
  template <class T>
  Location place(const T& value) {
    return place(&value, sizeof value);
  }
  // A 32-bit count followed by the items.
  template <class T>
  Location placeList(const std::vector<T>& items) {
    auto count = static_cast<uint32_t>(items.size());
    Location at = place(count);
    place(items.data(), items.size() * sizeof(T));
    at.dataSize = static_cast<uint32_t>(sizeof count + items.size() * sizeof(T));
    return at;
  }
  // A MINIDUMP_STRING.
  uint32_t placeString(std::u16string_view text) {
    auto byteCount = static_cast<uint32_t>(text.size() * sizeof(char16_t));
    Location at = place(byteCount);
    place(text.data(), byteCount);
    char16_t terminator = 0;
    place(&terminator, sizeof terminator);
    return at.rva;
  }
  template <class T>
  void patch(uint32_t rva, const T& value) {
    std::memcpy(bytes_.data() + rva, &value, sizeof value);
  }
  std::vector<uint8_t> release() { return std::move(bytes_); }

 private:
  Location reserve(size_t size) {
    bytes_.resize((bytes_.size() + 3) & ~size_t{3});
    Location at{static_cast<uint32_t>(size), static_cast<uint32_t>(bytes_.size())};
    bytes_.resize(bytes_.size() + size);
    return at;
  }

  std::vector<uint8_t> bytes_;
};

// The calling thread's registers, in the system's context layout: those
// that locate the caller's frame (the others hold whatever the compiler
// left in them).
template <class Context>
void captureSegments(Context& context) {
  uint16_t cs, ds, es, fs, gs, ss;
  asm("mov %%cs, %0\n\tmov %%ds, %1\n\tmov %%es, %2" : "=r"(cs), "=r"(ds), "=r"(es));
  asm("mov %%fs, %0\n\tmov %%gs, %1\n\tmov %%ss, %2" : "=r"(fs), "=r"(gs), "=r"(ss));
  context.segCs = cs;
  context.segDs = ds;
  context.segEs = es;
  context.segFs = fs;
  context.segGs = gs;
  context.segSs = ss;
}

#if defined(ZRK_X86)
__attribute__((noinline)) void captureContext(ProcessorContext& context) {
  context = {};
  context.contextFlags = x86::contextControl | x86::contextInteger | x86::contextSegments;
  uint32_t eip = 0, esp = 0, ebp = 0, ebx = 0, esi = 0, edi = 0, flags = 0;
  asm volatile("call 1f\n1:\tpopl %0" : "=r"(eip));
  asm volatile("movl %%esp, %0\n\tmovl %%ebp, %1" : "=r"(esp), "=r"(ebp));
  asm volatile("movl %%ebx, %0\n\tmovl %%esi, %1\n\tmovl %%edi, %2" : "=r"(ebx), "=r"(esi), "=r"(edi));
  asm volatile("pushfl\n\tpopl %0" : "=r"(flags));
  context.eip = eip;
  context.esp = esp;
  context.ebp = ebp;
  context.ebx = ebx;
  context.esi = esi;
  context.edi = edi;
  context.eFlags = flags;
  captureSegments(context);
}
uint64_t stackPointerOf(const ProcessorContext& context) { return context.esp; }
constexpr uint16_t processorArchitecture = architectureX86;
#else
__attribute__((noinline)) void captureContext(ProcessorContext& context) {
  ucontext_t uc;
  ::getcontext(&uc);
  const greg_t* g = uc.uc_mcontext.gregs;
  context = {};
  context.contextFlags = contextAmd64Control | contextAmd64Integer | contextAmd64Segments;
  captureSegments(context);
  uint64_t flags = 0;
  asm volatile("pushfq\n\tpopq %0" : "=r"(flags));  // getcontext leaves them out
  context.eFlags = static_cast<uint32_t>(flags);
  context.rax = g[REG_RAX];
  context.rcx = g[REG_RCX];
  context.rdx = g[REG_RDX];
  context.rbx = g[REG_RBX];
  context.rsp = g[REG_RSP];
  context.rbp = g[REG_RBP];
  context.rsi = g[REG_RSI];
  context.rdi = g[REG_RDI];
  context.r8 = g[REG_R8];
  context.r9 = g[REG_R9];
  context.r10 = g[REG_R10];
  context.r11 = g[REG_R11];
  context.r12 = g[REG_R12];
  context.r13 = g[REG_R13];
  context.r14 = g[REG_R14];
  context.r15 = g[REG_R15];
  context.rip = g[REG_RIP];
  if (uc.uc_mcontext.fpregs != nullptr) {
    static_assert(sizeof(*uc.uc_mcontext.fpregs) == sizeof context.floatSave);
    std::memcpy(context.floatSave, uc.uc_mcontext.fpregs, sizeof context.floatSave);
    context.mxCsr = uc.uc_mcontext.fpregs->mxcsr;
    context.contextFlags |= contextAmd64FloatingPoint;
  }
}
uint64_t stackPointerOf(const ProcessorContext& context) { return context.rsp; }
constexpr uint16_t processorArchitecture = architectureAmd64;
#endif

SystemInfo systemInfo() {
  SystemInfo info{};
  info.processorArchitecture = processorArchitecture;
  long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
  info.numberOfProcessors = static_cast<uint8_t>(std::clamp(processors, 1L, 255L));
  info.productType = 1;
  info.platformId = platformWin32Nt;
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(0, &a, &b, &c, &d)) {
    info.cpuVendorId[0] = b;
    info.cpuVendorId[1] = d;
    info.cpuVendorId[2] = c;
  }
  if (__get_cpuid(1, &a, &b, &c, &d)) {
    info.cpuVersionInformation = a;
    info.cpuFeatureInformation = d;
    unsigned family = (a >> 8) & 0xF, model = (a >> 4) & 0xF;
    if (family == 0xF) family += (a >> 20) & 0xFF;
    if (family >= 6) model |= ((a >> 16) & 0xF) << 4;
    info.processorLevel = static_cast<uint16_t>(family);
    info.processorRevision = static_cast<uint16_t>((model << 8) | (a & 0xF));
  }
  if (__get_cpuid(0x80000001, &a, &b, &c, &d)) info.cpuAmdExtendedFeatures = d;
  return info;
}

// The calling thread's stack: [low, high).
struct StackRange {
  uint64_t low = 0, high = 0;
};

StackRange threadStack() {
  StackRange range;
  pthread_attr_t attributes;
  if (::pthread_getattr_np(::pthread_self(), &attributes) != 0) return range;
  void* address = nullptr;
  size_t size = 0;
  if (::pthread_attr_getstack(&attributes, &address, &size) == 0) {
    range.low = reinterpret_cast<uintptr_t>(address);
    range.high = range.low + size;
  }
  ::pthread_attr_destroy(&attributes);
  return range;
}

// The memory kept: the stack from below the lowest stack pointer, and the
// code around the exception address.
struct CapturedMemory {
  MemoryDescriptor stack{};
  std::vector<MemoryDescriptor> ranges;
};

const void* addressOf(uint64_t at) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(at)); }

// The readable part of [low, high) that starts at low; nothing when low
// itself cannot be read.
MemoryDescriptor placeReadable(DumpImage& image, const MemoryMap& mappings, uint64_t low, uint64_t high) {
  uint64_t end = mappings.readableEnd(static_cast<uintptr_t>(low),
                                      static_cast<uintptr_t>(std::min<uint64_t>(high, UINTPTR_MAX)));
  if (end == low) return {};
  return {low, image.placeProcessMemory(addressOf(low), end - low)};
}

CapturedMemory captureMemory(DumpImage& image, const MemoryMap& mappings, uint64_t stackPointer,
                             const DumpedException* exception) {
  CapturedMemory memory;
  StackRange stack = threadStack();
  uint64_t low = stackPointer > redZone ? (stackPointer - redZone) & ~uint64_t{15} : 0;
  // A dump during a stack overflow runs below the stack the system knows.
  uint64_t high = low + maximalStackBytes;
  if (stack.high > low) high = std::min(high, stack.high);
  memory.stack = placeReadable(image, mappings, low, high);
  if (memory.stack.memory.dataSize) memory.ranges.push_back(memory.stack);
  uint64_t stackEnd = low + memory.stack.memory.dataSize;
  if (exception && exception->address > codeWindow && (exception->address < low || exception->address >= stackEnd)) {
    // Both sides when the bytes before can be read, else from the address on.
    uint64_t at = exception->address;
    MemoryDescriptor code = placeReadable(image, mappings, at - codeWindow, at + codeWindow);
    if (!code.memory.dataSize) code = placeReadable(image, mappings, at, at + codeWindow);
    if (code.memory.dataSize) memory.ranges.push_back(code);
  }
  return memory;
}

// Every file mapped into the process, from its lowest to its highest
// mapping, in the order of its first mapping.
std::vector<Module> placeModules(DumpImage& image, const MemoryMap& mappings) {
  struct Span {
    uint64_t low, high;
    const std::string* path;
  };
  std::vector<Span> files;
  for (const MemoryMapping& m : mappings.mappings()) {
    if (m.file.empty()) continue;
    auto known = std::find_if(files.begin(), files.end(), [&](const Span& f) { return *f.path == m.file; });
    if (known != files.end())
      known->high = std::max<uint64_t>(known->high, m.end);
    else
      files.push_back({m.start, m.end, &m.file});
  }
  std::vector<Module> modules;
  for (const Span& f : files) {
    Module module{};
    module.baseOfImage = f.low;
    module.sizeOfImage = static_cast<uint32_t>(std::min<uint64_t>(f.high - f.low, UINT32_MAX));
    module.moduleNameRva = image.placeString(fromUtf8Lossy(*f.path));
    modules.push_back(module);
  }
  return modules;
}

Exception exceptionOf(const DumpedException& dumped) {
  Exception e{};
  e.exceptionCode = dumped.code;
  e.exceptionFlags = dumped.flags;
  e.exceptionAddress = dumped.address;
  e.numberParameters = std::min(dumped.numberParameters, maximumExceptionParameters);
  std::copy_n(dumped.parameters, e.numberParameters, e.exceptionInformation);
  return e;
}

// Writes bytes to a temporary beside hostPath and renames it over hostPath,
// so that a failed write leaves the old dump (or none) rather than a part.
bool replaceFile(const std::string& hostPath, const std::vector<uint8_t>& bytes) {
  // One temporary per thread: two threads may dump at once.
  std::string temporary = hostPath + ".partial." + std::to_string(currentThreadId());
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool written = ::close(fd) == 0 && done == bytes.size();
  if (written && ::rename(temporary.c_str(), hostPath.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

// The dump as it is laid out in the file.
std::vector<uint8_t> dumpImage(const DumpedException* exception) {
  ProcessorContext now;
  captureContext(now);
  const ProcessorContext& raised = exception && exception->context ? *exception->context : now;

  DumpImage image;
  Header header{signature, version, 0, 0, 0, static_cast<uint32_t>(std::time(nullptr)), 0};
  image.place(header);
  std::vector<Directory> directory(std::size(streamOrder));
  uint32_t directoryRva = image.place(directory.data(), directory.size() * sizeof(Directory)).rva;

  uint32_t threadId = currentThreadId();
  uint64_t lowestStackPointer = std::min(stackPointerOf(now), stackPointerOf(raised));
  const MemoryMap mappings = MemoryMap::current();
  CapturedMemory memory = captureMemory(image, mappings, lowestStackPointer, exception);

  uint32_t streams = 0;
  for (StreamType type : streamOrder) {
    Location at{};
    switch (type) {
      case systemInfoStream: {
        SystemInfo info = systemInfo();
        info.csdVersionRva = image.placeString(u"");
        at = image.place(info);
        break;
      }
      case miscInfoStream:
        at = image.place(MiscInfo{sizeof(MiscInfo), miscProcessId, currentProcessId(), 0, 0, 0});
        break;
      case threadListStream: {
        Thread thread{};
        thread.threadId = threadId;
        thread.stack = memory.stack;
        thread.threadContext = image.place(now);
        at = image.placeList(std::vector<Thread>{thread});
        break;
      }
      case moduleListStream:
        at = image.placeList(placeModules(image, mappings));
        break;
      case memoryListStream:
        at = image.placeList(memory.ranges);
        break;
      case exceptionStream: {
        if (!exception) continue;
        ExceptionStream stream{};
        stream.threadId = threadId;
        stream.record = exceptionOf(*exception);
        stream.threadContext = image.place(raised);
        at = image.place(stream);
        break;
      }
    }
    directory[streams++] = {type, at};
  }
  header.numberOfStreams = streams;
  header.streamDirectoryRva = directoryRva;
  image.patch(0, header);
  for (uint32_t i = 0; i < streams; ++i) image.patch(directoryRva + i * sizeof(Directory), directory[i]);
  return image.release();
}

}  // namespace

bool writeMiniDump(const std::string& hostPath, const DumpedException* exception) {
  // Handlers call this where no C++ exception may pass (between frames of
  // compiled code): running out of memory only fails the dump.
  try {
    return replaceFile(hostPath, dumpImage(exception));
  } catch (...) {
    return false;
  }
}

}  // namespace zrk::platform
