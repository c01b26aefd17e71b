#include "platform/miniDump.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "foundation/format.h"
#include "platform/process.h"
#include "platform/tests/lldbReader.h"
#include "platform/tests/requestedDumpFolder.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::platform {
namespace {

using testing::ScratchFolder;
namespace md = minidump;

std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class T>
T readAt(const std::vector<uint8_t>& bytes, size_t offset) {
  T value{};
  if (offset + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// The location of a stream of the dump (none: size 0).
md::Location streamOf(const std::vector<uint8_t>& bytes, md::StreamType type) {
  auto header = readAt<md::Header>(bytes, 0);
  for (uint32_t i = 0; i < header.numberOfStreams; ++i) {
    auto entry = readAt<md::Directory>(bytes, header.streamDirectoryRva + i * sizeof(md::Directory));
    if (entry.streamType == type) return entry.location;
  }
  return {};
}

__attribute__((noinline)) void faultingRoutine() { asm volatile(""); }

// An access violation (a read of address 0x10) at faultingRoutine, with a
// context whose accumulator holds a value to look for.
struct MadeUpException {
  ProcessorContext context{};
  DumpedException exception;
  uint64_t accumulator;

  MadeUpException() {
    auto at = reinterpret_cast<uintptr_t>(&faultingRoutine);
    auto stack = reinterpret_cast<uintptr_t>(&context);
#if defined(ZRK_X86)
    accumulator = 0x11223344;
    context.contextFlags = x86::contextControl | x86::contextInteger;
    context.eax = static_cast<uint32_t>(accumulator);
    context.eip = at;
    context.esp = stack;
    context.ebp = stack;
#else
    accumulator = 0x1122334455667788;
    context.contextFlags = md::contextAmd64Control | md::contextAmd64Integer;
    context.rax = accumulator;
    context.rip = at;
    context.rsp = stack;
    context.rbp = stack;
#endif
    exception.code = 0xC0000005;
    exception.address = at;
    exception.numberParameters = 2;
    exception.parameters[1] = 0x10;
    exception.context = &context;
  }
};

TEST(MiniDump, StreamsInTheirOrder) {
  const md::StreamType expected[] = {md::systemInfoStream, md::miscInfoStream, md::threadListStream, md::moduleListStream,
                                     md::memoryListStream, md::exceptionStream};
  ASSERT_EQ(std::size(md::streamOrder), std::size(expected));
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), std::begin(md::streamOrder)));
}

TEST(MiniDump, HeaderAndDirectory) {
  ScratchFolder folder;
  std::string dump = folder.file("a.dmp");
  for (bool withException : {false, true}) {
    MadeUpException made;
    ASSERT_TRUE(writeMiniDump(dump, withException ? &made.exception : nullptr));
    auto bytes = fileBytes(dump);
    auto header = readAt<md::Header>(bytes, 0);
    EXPECT_EQ(std::memcmp(bytes.data(), "MDMP", 4), 0);
    EXPECT_EQ(header.version & 0xFFFF, md::version);
    ASSERT_EQ(header.numberOfStreams, withException ? 6u : 5u);
    for (uint32_t i = 0; i < header.numberOfStreams; ++i) {
      auto entry = readAt<md::Directory>(bytes, header.streamDirectoryRva + i * sizeof(md::Directory));
      EXPECT_EQ(entry.streamType, md::streamOrder[i]);
      EXPECT_LE(uint64_t{entry.location.rva} + entry.location.dataSize, bytes.size());
      EXPECT_EQ(entry.location.rva % 4, 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(dump + ".partial." + std::to_string(currentThreadId())));
  }
}

TEST(MiniDump, ReadBackByLldb) {
  if (!testing::lldbAvailable()) GTEST_SKIP() << "lldb is not installed: the dump is not read back";
  ScratchFolder folder;
  std::string dump = folder.file("lldb.dmp");
  MadeUpException made;
  ASSERT_TRUE(writeMiniDump(dump, &made.exception));
  auto output = testing::readDumpWithLldb(dump);
  ASSERT_TRUE(output);
  SCOPED_TRACE(*output);
  EXPECT_NE(output->find(format("Process %u stopped", currentProcessId())), std::string::npos);
  EXPECT_NE(output->find(format("tid = 0x%04x", currentThreadId())), std::string::npos);
  auto address = static_cast<unsigned long long>(made.exception.address);
  auto accumulator = static_cast<unsigned long long>(made.accumulator);
  EXPECT_NE(output->find(format("Exception 0xc0000005 encountered at address 0x%06llx", address)), std::string::npos);
#if defined(ZRK_X86)
  EXPECT_NE(output->find(format("eax = 0x%08llx", accumulator)), std::string::npos);
#else
  EXPECT_NE(output->find(format("rax = 0x%016llx", accumulator)), std::string::npos);
#endif
  EXPECT_NE(output->find("platformTests"), std::string::npos);
}

class RequestedDump : public ::testing::Test {
 protected:
  void request() { dumps_.request(); }
  std::string dumpPath() const { return dumps_.dumpPath(); }
  testing::RequestedDumpFolder dumps_;
};

TEST_F(RequestedDump, NamesMapIntoTheDumpFolder) {
  EXPECT_EQ(miniDumpHostPath(miniDumpRequestFile), dumps_.requestPath());
  EXPECT_EQ(miniDumpHostPath(miniDumpFile), dumpPath());
  ::unsetenv("ZRK_DUMP_DIR");
  EXPECT_EQ(miniDumpHostPath(miniDumpFile), "c:/Temp/ZRkMiniDump.dmp");
}

TEST_F(RequestedDump, NoRequestNoDump) {
  MadeUpException made;
  EXPECT_FALSE(writeRequestedMiniDump(&made.exception));
  EXPECT_FALSE(std::filesystem::exists(dumpPath()));
}

TEST_F(RequestedDump, RequestOverwritesTheDump) {
  request();
  std::ofstream(dumpPath()) << "an older, longer file that is not a dump at all";
  MadeUpException made;
  ASSERT_TRUE(writeRequestedMiniDump(&made.exception));
  auto bytes = fileBytes(dumpPath());
  ASSERT_GE(bytes.size(), sizeof(md::Header));
  EXPECT_EQ(std::memcmp(bytes.data(), "MDMP", 4), 0);
  // A handler's own record type goes through the same door.
  struct {
    uint32_t exceptionCode = 0xC0000094, exceptionFlags = 0;
    uintptr_t exceptionAddress = 0x1234;
    uint32_t numberParameters = 40;  // more than a record holds: cut to 15
    uintptr_t exceptionInformation[15] = {};
  } record;
  ASSERT_TRUE(writeRequestedMiniDump(&record));
  bytes = fileBytes(dumpPath());
  md::Location at = streamOf(bytes, md::exceptionStream);
  ASSERT_EQ(at.dataSize, sizeof(md::ExceptionStream));
  auto stream = readAt<md::ExceptionStream>(bytes, at.rva);
  EXPECT_EQ(stream.threadId, currentThreadId());
  EXPECT_EQ(stream.record.exceptionCode, 0xC0000094u);
  EXPECT_EQ(stream.record.exceptionAddress, 0x1234u);
  EXPECT_EQ(stream.record.numberParameters, 15u);
  ASSERT_TRUE(writeRequestedMiniDump(static_cast<const decltype(record)*>(nullptr)));
  EXPECT_EQ(streamOf(fileBytes(dumpPath()), md::exceptionStream).dataSize, 0u);
}

TEST_F(RequestedDump, UnwritableDumpIsNoCrash) {
  request();
  std::filesystem::create_directory(dumpPath());  // a folder where the file should go
  MadeUpException made;
  EXPECT_FALSE(writeRequestedMiniDump(&made.exception));
  EXPECT_TRUE(std::filesystem::is_directory(dumpPath()));
  EXPECT_FALSE(std::filesystem::exists(dumpPath() + ".partial." + std::to_string(currentThreadId())));
  EXPECT_FALSE(writeMiniDump(dumps_.folder().file("no/such/folder/a.dmp"), &made.exception));
}

}  // namespace
}  // namespace zrk::platform
