// Packed positions and source-file objects.
#include "foundation/syntaxCursor.h"

#include <gtest/gtest.h>

namespace zrk::syntax {
namespace {

TEST(PackedCursor, ClampsTheColumnAndOrdersByLineThenColumn) {
  EXPECT_EQ(packCursor(3, 10), (3u << 12) | 10u);
  EXPECT_EQ(packCursor(2, 5000), (2u << 12) | 4095u);
  EXPECT_LT(packCursor(1, 4095), packCursor(2, 0));
  EXPECT_EQ(lineOf(packCursor(7, 9)), 7u);
  EXPECT_EQ(columnOf(packCursor(7, 9)), 9u);
}

TEST(SourceFile, NormalizesSlashesAndDoubledBackslashes) {
  EXPECT_EQ(normalizeFileName(u"C:/a//b\\\\c.zar"), u"C:\\a\\b\\c.zar");
  EXPECT_EQ(normalizeFileName(u"\\\\server\\\\x.zar"), u"\\\\server\\x.zar");
  EXPECT_EQ(normalizeFileName(u"//server/x"), u"\\\\server\\x");
  inputSourceFiles files;
  auto* f = files.create(u"C:/a//b.zar", u"C:/a//b.zar");
  EXPECT_EQ(f->fileName(), u"C:\\a\\b.zar");
  EXPECT_EQ(f->originalFileName(), u"C:/a//b.zar");
}

// Cursors hold the file object's address: it must not move while the
// store grows.
TEST(SourceFile, ObjectsStayWhereTheyAreAsTheStoreGrows) {
  inputSourceFiles files;
  const inputSourceFile* first = files.create(u"a.zar", u"a.zar");
  for (int i = 0; i < 1000; ++i) files.create(u"b.zar", u"b.zar");
  EXPECT_EQ(first->fileName(), u"a.zar");
  EXPECT_NE(first, files.create(u"a.zar", u"a.zar"));  // one object per request
}

}  // namespace
}  // namespace zrk::syntax
