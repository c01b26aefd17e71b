// The file's pages held in memory: reads, writes, holes, write-back.
#include <gtest/gtest.h>

#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/filePages.h"
#include "runtime/chainDB/tests/databaseFixture.h"

namespace chainDB::testing {
namespace {

using zrk::platform::RandomAccessFile;

class Pages : public ::testing::Test {
 protected:
  void SetUp() override {
    int error = 0;
    file = RandomAccessFile::open(files.hostPath(), RandomAccessFile::Mode::createAlways, error);
    ASSERT_TRUE(file);
    file->writeAt(0, std::string(100, 'h').data(), 100);
  }
  std::string readBack(FilePages& pages, uint64_t at, size_t n) {
    std::string text(n, '\0');
    pages.read(at, text.data(), n);
    return text;
  }
  DatabaseFiles files;
  std::optional<RandomAccessFile> file;
};

TEST_F(Pages, WritesReachTheFileOnlyWhenWrittenBackAndOnlyTheChangedBytes) {
  FilePages pages(*file, 100);
  EXPECT_EQ(readBack(pages, 10, 5), "hhhhh");
  pages.write(200, "data", 4);
  EXPECT_EQ(readBack(pages, 200, 4), "data");
  EXPECT_EQ(fileBytes(files.hostPath()).size(), 100u);
  // The header changes beside the held page, as the descriptor writes it.
  file->writeAt(0, "HEAD", 4);
  pages.writeBack();
  std::vector<uint8_t> bytes = fileBytes(files.hostPath());
  ASSERT_EQ(bytes.size(), 204u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "HEADhh");
  EXPECT_EQ(std::string(bytes.begin() + 200, bytes.end()), "data");
}

TEST_F(Pages, ReadsBeyondTheHeldBytesAreShortAndHolesAreZeros) {
  FilePages pages(*file, 100);
  EXPECT_EQ(raisedCode([&] { readBack(pages, 90, 20); }), chainDB_ReadWrongNumberBytes);
  pages.write(3 * FilePages::pageBytes, "x", 1);
  EXPECT_EQ(pages.heldBytes(), 3u * FilePages::pageBytes + 1);
  EXPECT_EQ(readBack(pages, FilePages::pageBytes, 3), std::string(3, '\0'));
  EXPECT_EQ(raisedCode([&] { readBack(pages, 3 * FilePages::pageBytes, 2); }), chainDB_ReadWrongNumberBytes);
}

TEST_F(Pages, AFullCacheWritesBackAndStartsAgain) {
  FilePages pages(*file, 100, 2);
  std::string text;
  for (int i = 0; i < 10; ++i) {
    std::string part = "page" + std::to_string(i);
    pages.write(uint64_t(i) * FilePages::pageBytes + 500, part.data(), part.size());
    text += part;
    EXPECT_LE(pages.pagesHeld(), 2u);
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(readBack(pages, uint64_t(i) * FilePages::pageBytes + 500, 5), "page" + std::to_string(i));
  pages.writeBack();
  std::vector<uint8_t> bytes = fileBytes(files.hostPath());
  for (int i = 0; i < 10; ++i) {
    size_t at = size_t(i) * FilePages::pageBytes + 500;
    EXPECT_EQ(std::string(bytes.begin() + at, bytes.begin() + at + 5), "page" + std::to_string(i));
  }
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "hhh");
}

}  // namespace
}  // namespace chainDB::testing
