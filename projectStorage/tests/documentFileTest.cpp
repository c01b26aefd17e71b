// Saving a document's file: a temporary renamed over it, failures reported,
// and the bytes of a file that did not load kept before they are replaced.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fileIdentity.h"
#include "projectStorage/storage/documentFile.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

namespace fs = std::filesystem;

class DocumentFileTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  std::string path = folder.file("doc.env");
  documentFile file{textName(path)};

  std::u16string kindOfFailure(std::string_view bytes) {
    auto e = exceptionOf([&] { file.write(bytes); });
    EXPECT_EQ(e.extra(zrk::extraName::fileName), file.name());
    return e.kind();
  }
};

TEST_F(DocumentFileTest, ANewFileIsRenamedIntoPlaceAndNoTemporaryStays) {
  EXPECT_TRUE(file.write("first"));
  EXPECT_EQ(readBytes(path), "first");
  auto before = zrk::platform::fileIdentity(path);
  ASSERT_TRUE(before);
  EXPECT_TRUE(file.write("second"));
  EXPECT_EQ(readBytes(path), "second");
  EXPECT_NE(before, zrk::platform::fileIdentity(path));  // a new file took the name: never written in place
  EXPECT_FALSE(file.write("second"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(DocumentFileTest, PermissionsOfTheReplacedFileStay) {
  file.write("first");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  file.write("second");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(DocumentFileTest, FailuresAreReportedAndLeaveTheOldBytes) {
  file.write("old");
  fs::permissions(path, fs::perms::owner_read);
  EXPECT_EQ(kindOfFailure("new"), u"fileSystem::cannotWrite");
  EXPECT_EQ(readBytes(path), "old");
  EXPECT_FALSE(file.write("old"));  // unchanged: nothing to write, no failure

  documentFile inMissingFolder(textName(folder.file("none/doc.env")));
  EXPECT_EQ(exceptionOf([&] { inMissingFolder.write("x"); }).kind(), u"fileSystem::cannotWrite");

  fs::create_directory(folder.file("folder.env"));
  documentFile overFolder(textName(folder.file("folder.env")));
  EXPECT_EQ(exceptionOf([&] { overFolder.write("x"); }).kind(), u"fileSystem::cannotOpen");
  EXPECT_TRUE(fs::is_directory(folder.file("folder.env")));
  EXPECT_FALSE(fs::exists(folder.file("folder.env.tmp")));
}

TEST_F(DocumentFileTest, TheBytesOfAFileThatDidNotLoadAreKeptOnce) {
  writeBytes(path, "<broken");
  file.keepBeforeReplacing();
  EXPECT_FALSE(file.write("<broken"));
  EXPECT_FALSE(fs::exists(path + ".unreadable"));
  EXPECT_TRUE(file.write("fresh"));
  EXPECT_EQ(readBytes(path + ".unreadable"), "<broken");
  EXPECT_FALSE(file.keepsBeforeReplacing());
  file.write("fresher");
  EXPECT_EQ(readBytes(path + ".unreadable"), "<broken");

  // A name already taken is not written over.
  documentFile again(textName(path));
  again.keepBeforeReplacing();
  again.write("newest");
  EXPECT_EQ(readBytes(path + ".unreadable"), "<broken");
  EXPECT_EQ(readBytes(path + ".unreadable-2"), "fresher");
  EXPECT_EQ(documentFile::keptName(textName(path)), textName(path + ".unreadable-3"));
}

TEST_F(DocumentFileTest, NothingIsKeptForAFileThatDoesNotExist) {
  file.keepBeforeReplacing();
  EXPECT_TRUE(file.write("new"));
  EXPECT_FALSE(fs::exists(path + ".unreadable"));
}

TEST(ReadFileBytes, MissingFilesAndFoldersRaise) {
  ScratchFolder folder;
  for (auto name : {folder.file("missing"), folder.path().string()}) {
    auto e = exceptionOf([&] { readFileBytes(textName(name)); });
    EXPECT_EQ(e.kind(), u"fileSystem::cannotOpen");
    EXPECT_EQ(e.extra(zrk::extraName::fileName), textName(name));
  }
}

}  // namespace
}  // namespace storage::testing
