#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "foundation/path.h"
#include "platform/tests/scratchFolder.h"
#include "symbolAtlas/browseScopesInfoFile.h"
#include "symbolAtlas/tests/recordTestSupport.h"

namespace zrk {
namespace {

using result = browseScopesInfoFile::result;
using testing::runTimeErrorOf;

class ScopesInfoFile : public ::testing::Test {
 protected:
  std::u16string name(const std::string& file) const { return path::fromHostPath(folder_.file(file)); }
  std::vector<uint8_t> bytesOf(const std::string& file) const {
    std::ifstream in(folder_.file(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void writeBytes(const std::string& file, const std::vector<uint8_t>& bytes) const {
    std::ofstream(folder_.file(file), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  platform::testing::ScratchFolder folder_;
};

std::vector<uint8_t> utf16z(std::u16string_view text) {
  std::vector<uint8_t> bytes;
  for (char16_t c : text) bytes.insert(bytes.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)});
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

TEST_F(ScopesInfoFile, HeaderAndEntriesByteForByte) {
  auto file = browseScopesInfoFileImpl::_new(name("info"));
  file->writeScopeInfo(u"list", 0, 0x0102030405060708ULL, 0xAABBCCDD);
  file->close();
  std::vector<uint8_t> expected = utf16z(u"Zarnik Info for All Scopes");
  expected.insert(expected.end(), {17, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
  std::vector<uint8_t> entry = utf16z(u"list");
  entry.insert(entry.end(), {0, 8, 7, 6, 5, 4, 3, 2, 1, 0xDD, 0xCC, 0xBB, 0xAA});
  expected.insert(expected.end(), entry.begin(), entry.end());
  EXPECT_EQ(bytesOf("info"), expected);
}

TEST_F(ScopesInfoFile, Checks) {
  auto file = browseScopesInfoFileImpl::_new(name("info"));
  file->writeScopeInfo(u"list", 0, 0x100000005ULL, 9);
  file->writeScopeInfo(u"list", 0, 1, 1);
  file->writeScopeInfo(u"list", 1, 7, 7);
  file->close();
  auto table = browseScopesInfoFileImpl::_read(name("info"));
  struct Case {
    std::u16string name;
    uint8_t kind;
    uint64_t fingerprint;
    uint32_t compiler;
    result expected;
  } cases[] = {
      {u"list", 0, 0x100000005ULL, 9, result::sameInfo},  // the first entry answers
      {u"list", 0, 1, 1, result::changedInfo},            // not the second
      {u"List", 0, 0x100000005ULL, 9, result::noInfo},    // another case
      {u"list", 2, 0x100000005ULL, 9, result::noInfo},    // another kind
      {u"list", 1, 7, 7, result::sameInfo},
      {u"list", 0, 0x100000005ULL, 8, result::changedInfo},  // another compiler fingerprint
      {u"list", 0, 0x200000005ULL, 9, result::changedInfo},  // the upper 32 bits differ
  };
  for (const auto& c : cases)
    EXPECT_EQ(table->checkScopeInfo(c.name, c.kind, c.fingerprint, c.compiler), c.expected)
        << std::string(c.name.begin(), c.name.end()) << " " << int(c.kind) << " " << c.fingerprint;
}

TEST_F(ScopesInfoFile, AnotherVersionLoadsEmpty) {
  auto file = browseScopesInfoFileImpl::_new(name("info"));
  file->writeScopeInfo(u"list", 0, 1, 1);
  file->close();
  std::vector<uint8_t> bytes = bytesOf("info");
  bytes[2 * 27 + 4] = 2;  // minor version 2
  writeBytes("minor", bytes);
  auto table = browseScopesInfoFileImpl::_read(name("minor"));
  EXPECT_EQ(table->checkScopeInfo(u"list", 0, 1, 1), result::noInfo);
}

TEST_F(ScopesInfoFile, AHeaderWithoutEntriesOrACutEntryRaises319) {
  browseScopesInfoFileImpl::_new(name("empty"))->close();
  EXPECT_EQ(runTimeErrorOf([&] { browseScopesInfoFileImpl::_read(name("empty")); }).code(), 319u);
  auto file = browseScopesInfoFileImpl::_new(name("cut"));
  file->writeScopeInfo(u"list", 0, 1, 1);
  file->close();
  std::vector<uint8_t> bytes = bytesOf("cut");
  bytes.pop_back();
  writeBytes("cut", bytes);
  EXPECT_EQ(runTimeErrorOf([&] { browseScopesInfoFileImpl::_read(name("cut")); }).code(), 319u);
}

TEST_F(ScopesInfoFile, WritingWithoutAFileRaises329) {
  auto file = browseScopesInfoFileImpl::_new(name("info"));
  file->close();
  auto e = runTimeErrorOf([&] { file->writeScopeInfo(u"x", 0, 0, 0); });
  EXPECT_EQ(e.code(), 329u);
  EXPECT_EQ(e.description(),
            u"Single fact 'outStream' from internal database 'zrk::browseScopesInfoFileImpl' has no value");
  EXPECT_EQ(runTimeErrorOf([&] { file->close(); }).code(), 329u);
}

TEST_F(ScopesInfoFile, OpenAndCreateErrors) {
  auto trace = testing::traceOfCall([&] { browseScopesInfoFileImpl::_new(name("no/such/info")); });
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[0], (testing::traced{u"browseScopesInfoFileImpl::new", u"Filename = " + name("no/such/info")}));
  EXPECT_EQ(trace[1].kind, u"zrk::binaryFile::createFailed");
  trace = testing::traceOfCall([&] { browseScopesInfoFileImpl::_read(name("missing")); });
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].kind, u"zrk::binaryFile::openFailed");
}

}  // namespace
}  // namespace zrk
