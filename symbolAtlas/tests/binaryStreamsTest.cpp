// The byte streams over memory and over files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/path.h"
#include "symbolAtlas/binaryStreams.h"
#include "symbolAtlas/tests/recordTestSupport.h"

namespace zrk {
namespace {

using testing::atlasErrorOf;
using testing::runTimeErrorOf;

class BinaryStreams : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("zrk-binaryStreams-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::u16string name(const std::string& file) const { return path::fromHostPath((folder_ / file).string()); }

  std::filesystem::path folder_;
};

// Writes every kind of value, then patches the first.
template <class Out>
void writeValues(Out& out) {
  out.writeInteger(-7);
  out.writeByte(0xAB);
  out.writeWord(0x1234);
  out.writeUnsigned(0xCAFEBABE);
  out.writeInteger64(-2);
  out.writeString(u"h\u00e9");
  out.writeBytes("xy", 2);
  uint64_t end = out.position();
  out.seek(0);
  out.writeInteger(9);
  out.seek(end);
}

void readValues(binaryInputStream& in) {
  EXPECT_EQ(in.readInteger(), 9);
  EXPECT_EQ(in.readByte(), 0xAB);
  EXPECT_EQ(in.readWord(), 0x1234);
  EXPECT_EQ(in.readUnsigned(), 0xCAFEBABEu);
  EXPECT_EQ(in.readInteger64(), -2);
  EXPECT_EQ(in.readString(), u"h\u00e9");
  char xy[2];
  in.readBytes(xy, 2);
  EXPECT_EQ(std::string(xy, 2), "xy");
  EXPECT_TRUE(in.atEnd());
  auto e = runTimeErrorOf([&] { in.readByte(); });
  EXPECT_EQ(e.code(), 319u);
}

const std::vector<uint8_t> expectedBytes{9,    0,    0,    0,    0xAB, 0x34, 0x12, 0xBE, 0xBA,
                                         0xFE, 0xCA, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0xFF, 'h',  0,    0xE9, 0,    0,    0,    'x',  'y'};

TEST_F(BinaryStreams, ValuesAreLittleEndianInMemoryAndInFiles) {
  memoryOutputStream memory;
  writeValues(memory);
  EXPECT_EQ(std::vector<uint8_t>(memory.bytes().begin(), memory.bytes().end()), expectedBytes);
  memoryInputStream fromMemory(memory.bytes());
  readValues(fromMemory);

  fileOutputStream file(name("values.bin"));
  writeValues(file);
  file.close();
  fileInputStream fromFile(name("values.bin"));
  readValues(fromFile);
}

TEST_F(BinaryStreams, FileReadsCrossTheirBuffer) {
  {
    fileOutputStream file(name("large.bin"));
    for (uint32_t i = 0; i < 40000; ++i) file.writeUnsigned(i);
    file.writeString(std::u16string(50000, u'q'));
    file.close();
  }
  fileInputStream in(name("large.bin"));
  for (uint32_t i = 0; i < 40000; ++i) ASSERT_EQ(in.readUnsigned(), i);
  EXPECT_EQ(in.readString(), std::u16string(50000, u'q'));
  EXPECT_TRUE(in.atEnd());
  in.seek(4 * 39999);
  EXPECT_EQ(in.readUnsigned(), 39999u);
  in.seek(2);
  EXPECT_EQ(in.readWord(), 0);
  in.seek(1 << 30);
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(runTimeErrorOf([&] { in.readByte(); }).code(), 319u);
}

TEST_F(BinaryStreams, ASeekBeyondTheEndReadsNothingAndWritesAGapOfZeros) {
  memoryOutputStream out;
  out.writeByte(1);
  out.seek(4);
  out.writeByte(2);
  EXPECT_EQ(std::vector<uint8_t>(out.bytes().begin(), out.bytes().end()), (std::vector<uint8_t>{1, 0, 0, 0, 2}));
  memoryInputStream in(out.bytes());
  in.seek(9);
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(in.position(), 9u);
  EXPECT_EQ(runTimeErrorOf([&] { in.readByte(); }).code(), 319u);
  in.seek(4);
  EXPECT_EQ(in.readByte(), 2);
}

TEST_F(BinaryStreams, AStringWithoutItsZeroRaises319) {
  std::vector<uint8_t> bytes{'a', 0, 'b'};
  memoryInputStream in(bytes);
  EXPECT_EQ(runTimeErrorOf([&] { in.readString(); }).code(), 319u);
}

TEST_F(BinaryStreams, FileErrorsNameTheFile) {
  auto e = atlasErrorOf([&] { fileInputStream missing(name("missing.bin")); });
  EXPECT_EQ(e.kind(), u"zrk::binaryFile::openFailed");
  EXPECT_EQ(e.extra(extraName::fileName), name("missing.bin"));
  e = atlasErrorOf([&] { fileOutputStream inMissingFolder(name("no/such/folder.bin")); });
  EXPECT_EQ(e.kind(), u"zrk::binaryFile::createFailed");
}

}  // namespace
}  // namespace zrk
