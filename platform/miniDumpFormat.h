// The minidump file format, as debuggers read it: every structure the
// writer lays down, byte for byte, little-endian, without padding between
// fields (offsets in the comments; sizes checked below).
//
// A file is a header, a stream directory and the streams it points at.
// Every reference inside the file is a location: a byte count and an offset
// from the start of the file (an "RVA"). Texts are MINIDUMP_STRINGs: a
// 32-bit byte count (terminator not counted), then UTF-16 with a zero.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zrk::platform::minidump {

#pragma pack(push, 4)

inline constexpr uint32_t signature = 0x504D444D;  // "MDMP"
inline constexpr uint32_t version = 0xA793;

enum StreamType : uint32_t {
  threadListStream = 3,
  moduleListStream = 4,
  memoryListStream = 5,
  exceptionStream = 6,
  systemInfoStream = 7,
  miscInfoStream = 15,
};

// A stream table's entries, in the order the writer lays them down; a test
// checks it.
inline constexpr StreamType streamOrder[] = {systemInfoStream, miscInfoStream,   threadListStream,
                                             moduleListStream, memoryListStream, exceptionStream};

struct Location {
  uint32_t dataSize;  // 0
  uint32_t rva;       // 4
};

struct Header {
  uint32_t signature;           // 0  "MDMP"
  uint32_t version;             // 4  0xA793 (the high half belongs to the writer: 0)
  uint32_t numberOfStreams;     // 8
  uint32_t streamDirectoryRva;  // 12
  uint32_t checkSum;            // 16 0: none
  uint32_t timeDateStamp;       // 20 seconds since 1970
  uint64_t flags;               // 24 0: a "normal" dump
};

struct Directory {
  uint32_t streamType;  // 0
  Location location;    // 4
};

inline constexpr uint16_t architectureX86 = 0;
inline constexpr uint16_t architectureAmd64 = 9;
inline constexpr uint32_t platformWin32Nt = 2;

// The stream's processor part for x86 is {vendor id in three words,
// version, features, AMD extended features}; for other processors two
// 64-bit feature words. Both are 24 bytes.
struct SystemInfo {
  uint16_t processorArchitecture;  // 0
  uint16_t processorLevel;         // 2
  uint16_t processorRevision;      // 4
  uint8_t numberOfProcessors;      // 6
  uint8_t productType;             // 7  1: a workstation
  uint32_t majorVersion;           // 8
  uint32_t minorVersion;           // 12
  uint32_t buildNumber;            // 16
  uint32_t platformId;             // 20 2: the NT family
  uint32_t csdVersionRva;          // 24 a MINIDUMP_STRING (service pack text)
  uint16_t suiteMask;              // 28
  uint16_t reserved2;              // 30
  uint32_t cpuVendorId[3];         // 32
  uint32_t cpuVersionInformation;  // 44
  uint32_t cpuFeatureInformation;  // 48
  uint32_t cpuAmdExtendedFeatures; // 52
};

inline constexpr uint32_t miscProcessId = 0x1;

// The first form of the stream: only the process id is filled.
struct MiscInfo {
  uint32_t sizeOfInfo;         // 0  24
  uint32_t flags1;             // 4  which of the fields below hold values
  uint32_t processId;          // 8
  uint32_t processCreateTime;  // 12
  uint32_t processUserTime;    // 16
  uint32_t processKernelTime;  // 20
};

struct MemoryDescriptor {
  uint64_t startOfMemoryRange;  // 0
  Location memory;              // 8
};

// The thread list stream is a 32-bit count, then these.
struct Thread {
  uint32_t threadId;       // 0
  uint32_t suspendCount;   // 4
  uint32_t priorityClass;  // 8
  uint32_t priority;       // 12
  uint64_t teb;            // 16 the thread block's address
  MemoryDescriptor stack;  // 24
  Location threadContext;  // 40 a CONTEXT of the dump's processor
};

struct FixedFileInfo {
  uint32_t signature, structVersion, fileVersionMs, fileVersionLs, productVersionMs, productVersionLs;
  uint32_t fileFlagsMask, fileFlags, fileOs, fileType, fileSubtype, fileDateMs, fileDateLs;
};

// The module list stream is a 32-bit count, then these (108 bytes each, no
// padding between them).
struct Module {
  uint64_t baseOfImage;         // 0
  uint32_t sizeOfImage;         // 8
  uint32_t checkSum;            // 12
  uint32_t timeDateStamp;       // 16
  uint32_t moduleNameRva;       // 20 a MINIDUMP_STRING
  FixedFileInfo versionInfo;    // 24 all zero: no version resource
  Location cvRecord;            // 76 none
  Location miscRecord;          // 84 none
  uint64_t reserved0;           // 92
  uint64_t reserved1;           // 100
};

inline constexpr unsigned maximumExceptionParameters = 15;

struct Exception {
  uint32_t exceptionCode;        // 0
  uint32_t exceptionFlags;       // 4
  uint64_t exceptionRecord;      // 8  a chained record's address, 0
  uint64_t exceptionAddress;     // 16
  uint32_t numberParameters;     // 24
  uint32_t unusedAlignment;      // 28
  uint64_t exceptionInformation[maximumExceptionParameters];  // 32
};

struct ExceptionStream {
  uint32_t threadId;        // 0
  uint32_t alignment;       // 4
  Exception record;         // 8
  Location threadContext;   // 160 the context where the exception happened
};

// The AMD64 processor context (the x86 one is platform/x86's Context).
struct Amd64Context {
  uint64_t p1Home, p2Home, p3Home, p4Home, p5Home, p6Home;  // 0x000
  uint32_t contextFlags;                                     // 0x030
  uint32_t mxCsr;                                            // 0x034
  uint16_t segCs, segDs, segEs, segFs, segGs, segSs;         // 0x038
  uint32_t eFlags;                                           // 0x044
  uint64_t dr0, dr1, dr2, dr3, dr6, dr7;                     // 0x048
  uint64_t rax, rcx, rdx, rbx, rsp, rbp, rsi, rdi;           // 0x078
  uint64_t r8, r9, r10, r11, r12, r13, r14, r15;             // 0x0B8
  uint64_t rip;                                              // 0x0F8
  uint8_t floatSave[512];                                    // 0x100 the FXSAVE image
  uint8_t vectorRegister[26 * 16];                           // 0x300
  uint64_t vectorControl;                                    // 0x4A0
  uint64_t debugControl, lastBranchToRip, lastBranchFromRip, lastExceptionToRip, lastExceptionFromRip;  // 0x4A8
};

inline constexpr uint32_t contextAmd64 = 0x00100000;
inline constexpr uint32_t contextAmd64Control = contextAmd64 | 0x1;
inline constexpr uint32_t contextAmd64Integer = contextAmd64 | 0x2;
inline constexpr uint32_t contextAmd64Segments = contextAmd64 | 0x4;
inline constexpr uint32_t contextAmd64FloatingPoint = contextAmd64 | 0x8;

#pragma pack(pop)

static_assert(sizeof(Location) == 8);
static_assert(sizeof(Header) == 32);
static_assert(sizeof(Directory) == 12);
static_assert(sizeof(SystemInfo) == 56);
static_assert(sizeof(MiscInfo) == 24);
static_assert(sizeof(MemoryDescriptor) == 16);
static_assert(sizeof(Thread) == 48);
static_assert(sizeof(FixedFileInfo) == 52);
static_assert(sizeof(Module) == 108);
static_assert(sizeof(Exception) == 152);
static_assert(sizeof(ExceptionStream) == 168);
static_assert(offsetof(Amd64Context, contextFlags) == 0x30);
static_assert(offsetof(Amd64Context, eFlags) == 0x44);
static_assert(offsetof(Amd64Context, rax) == 0x78);
static_assert(offsetof(Amd64Context, rip) == 0xF8);
static_assert(offsetof(Amd64Context, vectorControl) == 0x4A0);
static_assert(sizeof(Amd64Context) == 0x4D0);

}  // namespace zrk::platform::minidump
