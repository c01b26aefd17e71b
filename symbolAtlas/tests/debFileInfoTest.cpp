// The records of source files and browse files.
#include <gtest/gtest.h>

#include "symbolAtlas/debFileInfoImpl.h"
#include "symbolAtlas/debScopeInfoImpl.h"
#include "symbolAtlas/runTimeErrors.h"
#include "symbolAtlas/tests/recordTestSupport.h"

namespace zrk {
namespace {

void expectOverflow(const std::function<void()>& call) {
  auto e = testing::runTimeErrorOf(call);
  EXPECT_EQ(e.code(), 1u);
  EXPECT_EQ(e.description(), u"Integral overflow");
}

TEST(DebFileInfo, ReferenceCounts) {
  auto browseFile = browseFileInfoImpl::_new(u"unit.bro");
  auto file = debFileInfoImpl::_new(u"c:\\work\\a.zar", 5, 6, 1, browseFile);
  file->addReference();
  file->addReference();
  EXPECT_EQ(file->_getReferenceCount(), 3u);
  EXPECT_EQ(file->_dereference(), 2u);
  EXPECT_EQ(file->_dereference(), 1u);
  EXPECT_EQ(file->_dereference(), 0u);
  expectOverflow([&] { file->_dereference(); });
  EXPECT_EQ(file->_getReferenceCount(), 0u) << "unchanged";

  auto full = debFileInfoImpl::_new(u"b.zar", 0, 0, UINT32_MAX, browseFile);
  expectOverflow([&] { full->addReference(); });
  EXPECT_EQ(full->_getReferenceCount(), UINT32_MAX);

  EXPECT_EQ(file->_getFileName(), u"c:\\work\\a.zar");
  EXPECT_EQ(file->_getFingerprint(), 5u);
  EXPECT_EQ(file->_getCompilerFingerprint(), 6u);
  EXPECT_EQ(file->_getDebFile(), browseFile);
}

TEST(DebFileInfo, CheckedCountersAtTheirLimits) {
  expectOverflow([] { runTimeErrors::increment(uint32_t{UINT32_MAX}); });
  expectOverflow([] { runTimeErrors::increment(int32_t{INT32_MAX}); });
  expectOverflow([] { runTimeErrors::decrement(uint32_t{0}); });
  EXPECT_EQ(runTimeErrors::increment(int32_t{-1}), 0);
  EXPECT_EQ(runTimeErrors::toArity(uint32_t{INT32_MAX}), INT32_MAX);
  auto e = testing::runTimeErrorOf([] { runTimeErrors::toArity(uint32_t{INT32_MAX} + 1); });
  EXPECT_EQ(e.code(), 302u);
  EXPECT_EQ(e.description(),
            u"The value '2147483648' is not in range [-1 .. 2147483647] of the domain 'core::positiveOptional'");
}

TEST(DebFileInfo, ScopesAndDependencies) {
  auto file = debFileInfoImpl::_new(u"a.zar", 0, 0, 1, browseFileInfoImpl::_new(u"unit.bro"));
  auto one = debScopeInfoImpl::_new(u"one", {}, 0, {}, u"a.zar", u"unit");
  auto two = debScopeInfoImpl::_new(u"two", {}, 0, {}, u"a.zar", u"unit");
  file->addScope(one);
  file->addScope(two);
  file->addScope(one);
  file->deleteScope(one);
  EXPECT_EQ(file->_getScope_nd(), (std::vector<std::shared_ptr<debScopeInfo>>{two, one}));
  file->deleteScope(debScopeInfoImpl::_new(u"one", {}, 0, {}, u"a.zar", u"unit"));
  EXPECT_EQ(file->_getScope_nd().size(), 2u) << "another object of the same name is not in the file";

  file->addScopeDependency(u"list", 0);
  file->addScopeDependency(u"core", 1);
  EXPECT_EQ(file->getScopeDependency_nd(), (std::vector<debScopeInfo::scopeDependency>{{u"list", 0}, {u"core", 1}}));
}

TEST(BrowseFileInfo, ShortNamesAndReferencedFiles) {
  struct nameCase {
    const char16_t* path;
    const char16_t* shortName;
  };
  for (nameCase c : {nameCase{u"C:\\work\\obj\\unit.ext", u"unit"}, nameCase{u"dir/unit.ext", u"unit"},
                     nameCase{u"unit", u"unit"}, nameCase{u"unit.a.b", u"unit.a"}, nameCase{u"a.b\\unit", u"unit"}})
    EXPECT_EQ(browseFileInfoImpl::_new(c.path)->_getDebShortFileName(), c.shortName);

  auto browseFile = browseFileInfoImpl::_new(u"unit.bro");
  browseFile->addReferencedFile(u"c:\\a.zar");
  browseFile->addReferencedFile(u"c:\\b.zar");
  browseFile->addReferencedFile(u"c:\\a.zar");
  EXPECT_EQ(browseFile->_getReferencedFile_nd(), (std::vector<std::u16string>{u"c:\\a.zar", u"c:\\b.zar", u"c:\\a.zar"}));
}

}  // namespace
}  // namespace zrk
