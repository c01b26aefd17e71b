#include "platform/wholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tests/scratchFolder.h"
#include "platform/wholeFileChunks.h"

namespace zrk::platform {
namespace {

void writeBytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

TEST(WholeFile, ReadsARegularFileWhole) {
  testing::ScratchFolder folder;
  std::string bytes(3 << 20, 'x');  // more than one chunk
  bytes[0] = '\0';
  bytes.back() = 'y';
  writeBytes(folder.file("big.bin"), bytes);
  WholeFile file = readWholeFile(folder.file("big.bin"), bytes.size());
  EXPECT_EQ(file.error, 0);
  EXPECT_EQ(file.bytes, bytes);
  writeBytes(folder.file("empty.bin"), "");
  file = readWholeFile(folder.file("empty.bin"), 0);
  EXPECT_EQ(file.error, 0);
  EXPECT_TRUE(file.bytes.empty());
}

TEST(WholeFile, FailuresAreCodesWithTexts) {
  testing::ScratchFolder folder;
  writeBytes(folder.file("five.bin"), "12345");
  struct Case {
    std::string name;
    uint64_t limit;
    int error;
    std::u16string text;
  } cases[] = {
      {folder.file("missing.bin"), 100, ENOENT, u"No such file or directory"},
      {folder.path().string(), 100, EISDIR, u"Is a directory"},
      {folder.file("five.bin"), 4, EFBIG, u"File too large"},
  };
  for (const Case& c : cases) {
    WholeFile file = readWholeFile(c.name, c.limit);
    EXPECT_EQ(file.error, c.error) << c.name;
    EXPECT_TRUE(file.bytes.empty()) << c.name;
    EXPECT_EQ(wholeFileErrorText(file.error), c.text) << c.name;
  }
  EXPECT_EQ(wholeFileErrorText(notRegularFile), u"Not a regular file");
}

TEST(WholeFile, AStopRequestEndsTheRead) {
  testing::ScratchFolder folder;
  writeBytes(folder.file("some.bin"), "abc");
  int asked = 0;
  WholeFile file = readWholeFile(folder.file("some.bin"), 100, [&] { return ++asked > 0; });
  EXPECT_EQ(file.error, EINTR);
  EXPECT_TRUE(file.bytes.empty());
  EXPECT_EQ(asked, 1);
}

// The read into the caller's memory: the size it was asked for (once, or
// never when the file was refused) and what it holds.
struct ReadInto {
  int error = 0;
  int asked = 0;
  std::string bytes;
};
ReadInto readInto(const std::string& name, uint64_t limit) {
  ReadInto read;
  read.error = readWholeFileInto(name, limit, [&](size_t size) {
    ++read.asked;
    read.bytes.assign(size, '?');
    return read.bytes.data();
  });
  return read;
}

TEST(WholeFileInto, ReadsARegularFileIntoTheCallersMemory) {
  testing::ScratchFolder folder;
  std::string bytes((3 << 20) + 5, 'x');
  bytes[0] = '\0';
  bytes.back() = 'y';
  writeBytes(folder.file("big.bin"), bytes);
  writeBytes(folder.file("empty.bin"), "");
  struct Case {
    std::string name;
    std::string bytes;
  } cases[] = {{"big.bin", bytes}, {"empty.bin", ""}};
  for (const Case& c : cases) {
    ReadInto read = readInto(folder.file(c.name), c.bytes.size());
    EXPECT_EQ(read.error, 0) << c.name;
    EXPECT_EQ(read.asked, 1) << c.name;
    EXPECT_TRUE(read.bytes == c.bytes) << c.name;
  }
}

TEST(WholeFileInto, RefusesBeforeAskingForMemory) {
  testing::ScratchFolder folder;
  writeBytes(folder.file("five.bin"), "12345");
  // A sparse file one byte above the limit is refused by its size, unread.
  constexpr uint64_t limit = 2147483641;
  std::ofstream(folder.file("sparse.bin")).close();
  std::filesystem::resize_file(folder.file("sparse.bin"), limit + 1);
  struct Case {
    std::string name;
    uint64_t limit;
    int error;
  } cases[] = {
      {folder.file("missing.bin"), 100, ENOENT},
      {folder.path().string(), 100, EISDIR},
      {folder.file("five.bin"), 4, EFBIG},
      {folder.file("sparse.bin"), limit, EFBIG},
  };
  for (const Case& c : cases) {
    ReadInto read = readInto(c.name, c.limit);
    EXPECT_EQ(read.error, c.error) << c.name;
    EXPECT_EQ(read.asked, 0) << c.name;
  }
}

// A file that changes while it is read, through the shared read loop: the
// file as a text handed out a chunk at a time, of another size than told.
TEST(WholeFileInto, AFileThatGrowsOrShrinksIsRefused) {
  struct Case {
    std::string file;
    uint64_t told;
    int error;
  } cases[] = {{"abcdef", 6, 0}, {"abcdefg", 6, fileChanged}, {"abc", 6, fileChanged}, {"", 0, 0}, {"a", 0, fileChanged}};
  for (const Case& c : cases) {
    std::string memory;
    size_t at = 0;
    int error = readExactly(
        c.told, 100,
        [&](size_t size) {
          memory.assign(size, '?');
          return memory.data();
        },
        [&](char* into, size_t count, int&) -> int64_t {
          size_t n = std::min<size_t>({count, c.file.size() - at, 2});
          c.file.copy(into, n, at);
          at += n;
          return static_cast<int64_t>(n);
        });
    EXPECT_EQ(error, c.error) << c.file;
    if (error == 0) {
      EXPECT_EQ(memory, c.file);
    }
  }
  EXPECT_EQ(wholeFileErrorText(fileChanged), u"The file changed while it was read");
}

TEST(WholeFileInto, AReadErrorIsItsCode) {
  std::string memory;
  int error = readExactly(
      4, 100,
      [&](size_t size) {
        memory.assign(size, '?');
        return memory.data();
      },
      [](char*, size_t, int& code) -> int64_t {
        code = EIO;
        return -1;
      });
  EXPECT_EQ(error, EIO);
}

}  // namespace
}  // namespace zrk::platform
