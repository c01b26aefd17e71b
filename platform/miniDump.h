// Crash dumps of the running process, in place of the debugging-helper
// library's MiniDumpWriteDump: a "normal" minidump (miniDumpFormat.h) that
// any minidump reader opens.
//
// The dump holds the system information, the calling thread with its
// context and its stack, the modules mapped into the process, the memory
// list (that stack and the code around the exception address) and, when an
// exception is given, the exception stream with its record and the context
// where it happened. Other threads are not written: their registers cannot
// be read from inside the process without stopping them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/miniDumpFormat.h"

#if defined(ZRK_X86)
#include "platform/x86/exceptionRecord.h"
#endif

namespace zrk::platform {

// The processor context of this build, in the system's layout: the x86
// CONTEXT in the 32-bit build, the AMD64 one in the host build.
#if defined(ZRK_X86)
using ProcessorContext = x86::Context;
#else
using ProcessorContext = minidump::Amd64Context;
#endif

// The exception a dump tells of, in the fields of the system's exception
// record. Without a context the dump takes the calling thread's registers
// at the moment of writing.
struct DumpedException {
  uint32_t code = 0;
  uint32_t flags = 0;
  uint64_t address = 0;
  uint32_t numberParameters = 0;
  uint64_t parameters[minidump::maximumExceptionParameters] = {};
  const ProcessorContext* context = nullptr;
};

// Any exception record with the system's field names (the x86 dispatch's,
// the kernel's host record) as a DumpedException.
template <class Record>
DumpedException dumpedException(const Record& record, const ProcessorContext* context = nullptr) {
  DumpedException e;
  e.code = record.exceptionCode;
  e.flags = record.exceptionFlags;
  e.address = static_cast<uint64_t>(record.exceptionAddress);
  e.numberParameters = record.numberParameters < minidump::maximumExceptionParameters
                           ? record.numberParameters
                           : minidump::maximumExceptionParameters;
  for (uint32_t i = 0; i < e.numberParameters; ++i) e.parameters[i] = record.exceptionInformation[i];
  e.context = context;
  return e;
}

// Writes the dump to hostPath, replacing the file only once the whole dump
// is written (through a temporary beside it, hostPath + ".partial." + the
// thread id); exception may be null (no exception stream). Fails (false,
// nothing left behind) when the file cannot be written; never raises.
bool writeMiniDump(const std::string& hostPath, const DumpedException* exception);

// The request and the dump of a crash, as the system names them.
inline constexpr std::u16string_view miniDumpRequestFile = u"c:\\Temp\\ZRKMiniDump.req";
inline constexpr std::u16string_view miniDumpFile = u"c:\\Temp\\ZRkMiniDump.dmp";

// Where one of the two names lies on this machine: in $ZRK_DUMP_DIR (by its
// file name) when that is set, else at path::hostPath of the name.
std::string miniDumpHostPath(std::u16string_view name);

// When the request file exists, writes (overwrites) the dump file. Answers
// whether a dump was written; a missing request, or a dump that cannot be
// written, only answer false.
bool writeRequestedMiniDump(const DumpedException* exception);

// The same for a handler that holds a system exception record (null: no
// exception stream) and perhaps its context.
template <class Record>
bool writeRequestedMiniDump(const Record* record, const ProcessorContext* context = nullptr) {
  if (record == nullptr) return writeRequestedMiniDump(static_cast<const DumpedException*>(nullptr));
  DumpedException e = dumpedException(*record, context);
  return writeRequestedMiniDump(&e);
}

}  // namespace zrk::platform
