#include <gtest/gtest.h>

#include "symbolAtlas/browseFileNames.h"
#include "symbolAtlas/fileLock.h"

namespace zrk::browseRecord {
namespace {

TEST(BrowseFileNames, ScopeFileNames) {
  struct Case {
    std::u16string name;
    int32_t arity;
    uint8_t kind;
    std::u16string directory;
    std::u16string file;
  } cases[] = {
      {u"list", 0, 0, u"C:\\b", u"C:\\b\\list_i.Scope"},
      {u"ns\\pack", 0, 1, u"C:\\b", u"C:\\b\\ns$pack_cl.Scope"},
      {u"map{K,V}", 2, 0, u"C:\\b", u"C:\\b\\map_$2_i.Scope"},
      {u"map{K,V}", 0, 0, u"C:\\b", u"C:\\b\\map{K,V}_i.Scope"},
      {u"x", 0, 7, u"C:\\b", u"C:\\b\\x_unknown.Scope"},
      {u"a\\b\\c", 0, 2, u"C:\\b", u"C:\\b\\a$b$c_zar.Scope"},
      {u"n", 1, 0, u"C:\\b", u"C:\\b\\n_i.Scope"},
      {u"Map", 0, 0, u"C:\\Out", u"C:\\Out\\Map_i.Scope"},
      // Joining: no directory, a directory ending in a separator, a "/".
      {u"s", 0, 2, u"", u"s_zar.Scope"},
      {u"s", 0, 2, u"out\\", u"out\\s_zar.Scope"},
      {u"s", 0, 2, u"/tmp/out", u"/tmp/out/s_zar.Scope"},
      {u"s", 0, 2, u"/tmp/out/", u"/tmp/out/s_zar.Scope"},
      // A "/" in a name: only the last component is joined.
      {u"a/b", 0, 0, u"d", u"d\\b_i.Scope"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(_getScopeFileName(c.name, c.arity, c.kind, c.directory), c.file)
        << std::string(c.file.begin(), c.file.end());
}

TEST(BrowseFileNames, InfoFileName) {
  EXPECT_EQ(_getScopeInfoFileName(u"C:\\b"), u"C:\\b\\timeAndFingerPrint.ScopeInfo");
  EXPECT_EQ(_getScopeInfoFileName(u""), u"timeAndFingerPrint.ScopeInfo");
  EXPECT_EQ(joinFileName(u"x", u"c:name"), u"x\\name");
}

TEST(BrowseFileNames, TheLockNameIsTheLowerCaseFileName) {
  EXPECT_EQ(fileLockName(u"C:\\Out\\Map_i.Scope"), u"zkc_map_i.scope");
  EXPECT_EQ(fileLockName(u"D:\\other\\map_i.scope"), u"zkc_map_i.scope");
  EXPECT_EQ(fileLockName(u"/tmp/A.ZAR"), u"zkc_a.zar");
}

}  // namespace
}  // namespace zrk::browseRecord
