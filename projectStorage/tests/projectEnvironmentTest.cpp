// The project environment document: loading and saving (byte for byte),
// its lists and their checks, settings and histories, and the export and
// import of positions, rules and bookmarks.
#include <gtest/gtest.h>

#include "projectStorage/projectKeepsImpl/bookmarkSupport.h"
#include "projectStorage/projectKeepsImpl/projectEnvironmentImpl.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

using namespace zrk::exceptionDomains;
using namespace zrk::bookmarkDomains;
using ide::storage::projectEnvironmentImpl;
using bookmarkAddress = zrk::bookmark::bookmarkAddress;
using bookmarkKind = zrk::bookmark::bookmarkKind;

const std::string declaration = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

class ProjectEnvironmentTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  zrk::platform::SettingsStore settings{folder.file("settings")};
  std::string path = folder.file("main.env");
  std::vector<std::pair<std::u16string, std::u16string>> reports;

  std::shared_ptr<zrk::projectEnvironment> open(const std::string& file) {
    auto environment = projectEnvironmentImpl::_new(textName(file), settings);
    environment->eventRecorder([this](const zrk::programPoint& point, const std::u16string& message) {
      EXPECT_EQ(point.className, u"ide::storage::projectEnvironmentImpl");
      reports.emplace_back(point.operationName, message);
    });
    return environment;
  }
  std::shared_ptr<zrk::projectEnvironment> open() { return open(path); }
  // A file written from the tree, unpruned, under the root name.
  void store(std::u16string_view rootName, storage& tree) {
    documentFile file(textName(path));
    xmlOut::save(file, rootName, tree, false, settings);
  }
  mapStoragePtr savedRoot() {
    auto document = xmlIn::_tryLoad(textName(path));
    EXPECT_TRUE(document);
    EXPECT_EQ(document->first, u"environment");
    return document->second->getMapStorage();
  }
  std::shared_ptr<zrk::bookmark> sourceBookmark(zrk::projectEnvironment& environment, uint32_t line,
                                                bookmarkKind kind = bp{true}, std::u16string comment = u"") {
    return environment._createBookmark(src{u"main", cursNormal{{u"main.zrk", line, 1}}}, kind, std::move(comment),
                                       u"");
  }
};

TEST_F(ProjectEnvironmentTest, TheEmptyNameKeepsEverythingInMemory) {
  auto environment = open(std::string());
  environment->addBookmark(sourceBookmark(*environment, 3));
  environment->_getSettings()->executableFile(u"x.exe");
  environment->saveEnvironment();
  EXPECT_EQ(environment->_getBookmarkCount(), 1u);
  EXPECT_EQ(environment->_getSettings()->executableFile(), u"x.exe");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(ProjectEnvironmentTest, ANewDocumentAndItsDefaults) {
  auto environment = open();
  EXPECT_EQ(environment->_getBookmarkCount(), 0u);
  EXPECT_EQ(environment->_getWindowCount(), 0u);
  EXPECT_TRUE(environment->_getBookmark_nd().empty());
  EXPECT_TRUE(environment->_getException_nd().empty());
  auto root = static_cast<projectEnvironmentImpl&>(*environment).rootStorage();
  EXPECT_FALSE(root->contains(u"setting"));
  EXPECT_EQ(environment->_getSettings()->currentPlatform(), u"");
  EXPECT_EQ(root->tryGetStorageType(u"setting"), storageType::storageMap);
  environment->_getHistory(u"runargument");
  EXPECT_EQ(root->getMapStorage(u"historic")->tryGetStorageType(u"runargument"), storageType::storageList);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ProjectEnvironmentTest, ASavedDocumentByteForByte) {
  auto environment = open();
  environment->addWindow(environment->_createWindow(u"Editor", {-8, 0, 800, 600}, {u"main.zrk", 4, 2}, true, false));
  environment->addException(environment->_createException(etCode{0xC0000005}, action{u"log \"av\""}, u"", true));
  environment->addBookmark(environment->_createBookmark(src{u"main", cursNormal{{u"main.zrk", 12, 3}}}, bm{},
                                                        u"look", u""));
  environment->addBookmark(environment->_createBookmark(mem{4096, 2, pure{4}}, bp{false}, u"", u"stop"));
  environment->_getSettings()->currentPlatform(u"Win32");
  environment->_getSettings()->breakOnException(false);
  environment->_getHistory(u"runargument")->addValue(u"-v");
  environment->_getHistory(u"runargument")->addValue(u"a<b");
  environment->_getHistory(u"recentwin");
  environment->saveEnvironment();
  EXPECT_EQ(readBytes(path), declaration +
                                 "\r\n<environment-map version=\"2\">"
                                 "\r\n  <breakpoint-list>"
                                 "\r\n    <breakpoint-map comment=\"look\" filename=\"main.zrk\" kind=\"bm\" "
                                 "line=\"12\" module=\"main\" pos=\"3\" />"
                                 "\r\n    <breakpoint-map action=\"stop\" dataaddress=\"4096\" kind=\"bpsoft\" "
                                 "size=\"4\" type=\"2\" />"
                                 "\r\n  </breakpoint-list>"
                                 "\r\n  <exception-list>"
                                 "\r\n    <exception-map code=\"3221225477\" enable=\"true\" "
                                 "response=\"action(&quot;log \\&quot;av\\&quot;&quot;)\" />"
                                 "\r\n  </exception-list>"
                                 "\r\n  <historic-map>"
                                 "\r\n    <runargument-list>"
                                 "\r\n      <runargument>a&lt;b</runargument>"
                                 "\r\n      <runargument>-v</runargument>"
                                 "\r\n    </runargument-list>"
                                 "\r\n  </historic-map>"
                                 "\r\n  <setting-map platform=\"Win32\" />"
                                 "\r\n  <window-list>"
                                 "\r\n    <window-map filename=\"main.zrk\" kind=\"Editor\" line=\"4\" opened=\"true\" "
                                 "pos=\"2\" x1=\"-8\" x2=\"800\" y2=\"600\" />"
                                 "\r\n  </window-list>"
                                 "\r\n</environment-map>");
  EXPECT_TRUE(xmllintAccepts(path));

  // Read back: the same records; an unchanged save rewrites nothing.
  auto again = open();
  auto bookmarks = again->_getBookmark_nd();
  ASSERT_EQ(bookmarks.size(), 2u);
  EXPECT_EQ(bookmarks[0]->bmAddress(), bookmarkAddress(src{u"main", cursNormal{{u"main.zrk", 12, 3}}}));
  EXPECT_EQ(bookmarks[0]->bmKind(), bookmarkKind(bm{}));
  EXPECT_EQ(bookmarks[1]->bmAddress(), bookmarkAddress(mem{4096, 2, pure{4}}));
  EXPECT_EQ(bookmarks[1]->bpAction(), u"stop");
  auto rules = again->_getException_nd();
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0]->exResponse(), zrk::exception::exceptionResponse(action{u"log \"av\""}));
  EXPECT_EQ(again->_getWindow_nd().at(0)->winRect(), (zrk::rct{-8, 0, 800, 600}));
  EXPECT_EQ(again->_getHistory(u"runargument")->_getHistoryList(), (std::vector<std::u16string>{u"a<b", u"-v"}));
  EXPECT_EQ(again->_getSettings()->currentPlatform(), u"Win32");
  auto before = std::filesystem::last_write_time(path);
  std::string bytes = readBytes(path);
  again->saveEnvironment();
  EXPECT_EQ(readBytes(path), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

TEST_F(ProjectEnvironmentTest, ForeignFilesLoadEmptyAndAreReplacedByAnEnvironment) {
  const std::pair<std::u16string_view, std::string_view> cases[] = {
      {u"solutionenvironment", ""}, {u"Environment", ""}, {u"environment", "not a map"}};
  for (const auto& [rootName, valueText] : cases) {
    if (valueText.empty())
      store(rootName, *map({{u"breakpoint", list({map({{u"kind", value(u"bm")}})})}}));
    else
      store(rootName, *value(zrk::fromUtf8(valueText)));
    auto environment = open();
    EXPECT_EQ(environment->_getBookmarkCount(), 0u) << zrk::toUtf8Lossy(rootName);
    environment->saveEnvironment();
    EXPECT_EQ(readBytes(path), declaration + "\r\n<environment-map version=\"2\" />");
    EXPECT_TRUE(xmllintAccepts(path));
  }
  // The foreign bytes were kept aside before the first replacement.
  EXPECT_TRUE(std::filesystem::exists(path + ".unreadable"));
}

TEST_F(ProjectEnvironmentTest, AFailedSaveRaisesAndLeavesTheFile) {
  auto environment = open(folder.file("missing") + "/main.env");
  environment->_getSettings()->executableFile(u"x.exe");
  EXPECT_EQ(exceptionOf([&] { environment->saveEnvironment(); }).kind(), u"fileSystem::cannotWrite");
  EXPECT_EQ(environment->_getSettings()->executableFile(), u"x.exe");
}

TEST_F(ProjectEnvironmentTest, AnyStoredVersionIsUsedAndTwoIsWritten) {
  store(u"environment", *map({{u"version", value(u"7")}, {u"setting", map({{u"executable", value(u"a.exe")}})}}));
  auto environment = open();
  EXPECT_EQ(environment->_getSettings()->executableFile(), u"a.exe");
  environment->saveEnvironment();
  EXPECT_EQ(savedRoot()->version(), 2u);
}

TEST_F(ProjectEnvironmentTest, InvalidBookmarksAreReportedSkippedAndKept) {
  store(u"environment",
        *map({{u"breakpoint", list({map({{u"filename", value(u"a.zrk")}, {u"line", value(u"0")}}),
                                    map({{u"filename", value(u"a.zrk")}, {u"line", value(u"2")}})})}}));
  auto environment = open();
  for (int round = 1; round <= 2; ++round) {
    auto bookmarks = environment->_getBookmark_nd();
    ASSERT_EQ(bookmarks.size(), 1u);
    EXPECT_EQ(bookmarks[0]->bmAddress(), bookmarkAddress(src{u"", cursNormal{{u"a.zrk", 2, 0}}}));
    ASSERT_EQ(reports.size(), static_cast<size_t>(round));
    EXPECT_EQ(reports.back().first, u"getBookmark_nd");
    EXPECT_EQ(reports.back().second,
              u"STORAGE: Invalid bookmark. BmKind = bp(true), BmAddress = src(\"\",cursNormal(sourceCursor(\"a.zrk\",0,0)))");
  }
  EXPECT_EQ(environment->_getBookmarkCount(), 2u);
  environment->saveEnvironment();
  EXPECT_EQ(savedRoot()->getListStorage(u"breakpoint")->elementCount(), 2u);
}

TEST_F(ProjectEnvironmentTest, RulesOfCodeZeroAreDroppedByTheEnumeration) {
  store(u"environment", *map({{u"exception", list({map({{u"code", value(u"5")}}), map({{u"code", value(u"0")}}),
                                                   map({{u"code", value(u"0")}}), map({{u"code", value(u"7")}})})}}));
  auto environment = open();
  auto rules = environment->_getException_nd();
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0]->exType(), zrk::exception::exceptionType(etCode{5}));
  EXPECT_EQ(rules[1]->exType(), zrk::exception::exceptionType(etCode{7}));
  environment->saveEnvironment();
  auto saved = savedRoot()->getListStorage(u"exception");
  ASSERT_EQ(saved->elementCount(), 2u);
  EXPECT_EQ(saved->getAll_nd()[1]->getMapStorage()->getValue(u"code"), u"7");
}

TEST_F(ProjectEnvironmentTest, UpdatingAWindowMergesIntoTheFirstOfItsKind) {
  auto environment = open();
  environment->addWindow(environment->_createWindow(u"Editor", {1, 1, 2, 2}, {u"a", 1, 1}, false, false));
  environment->addWindow(environment->_createWindow(u"Editor", {3, 3, 4, 4}, {u"b", 1, 1}, false, false));
  auto update = environment->_createWindow(u"Editor", {5, 6, 7, 8}, {u"c", 9, 9}, true, true);
  auto stored = environment->_updateWindow(update);
  EXPECT_NE(stored, update);
  auto windows = environment->_getWindow_nd();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0]->winRect(), (zrk::rct{5, 6, 7, 8}));
  EXPECT_EQ(windows[0]->winCursor(), (zrk::sourceCursor{u"c", 9, 9}));
  EXPECT_TRUE(windows[0]->winOpened() && windows[0]->winMinimized());
  EXPECT_EQ(windows[1]->winRect(), (zrk::rct{3, 3, 4, 4}));

  auto other = environment->_createWindow(u"editor", {}, {}, false, false);
  EXPECT_EQ(environment->_updateWindow(other), other);
  EXPECT_EQ(environment->_getWindowCount(), 3u);
  environment->removeWindow(other);
  environment->removeWindow(environment->_createWindow(u"Editor", {3, 3, 4, 4}, {u"b", 1, 1}, false, false));
  EXPECT_EQ(environment->_getWindowCount(), 2u);

  auto window = environment->_getWindowStruct(u"x.zrk");
  EXPECT_EQ(window->winKind(), u"");
  EXPECT_EQ(window->winCursor(), (zrk::sourceCursor{u"x.zrk", 0, 0}));
  EXPECT_EQ(environment->_getWindowCount(), 2u);
}

TEST_F(ProjectEnvironmentTest, OnlyTheStoredRecordRemovesABookmark) {
  auto environment = open();
  environment->addBookmark(sourceBookmark(*environment, 3));
  environment->removeBookmark(sourceBookmark(*environment, 3));
  EXPECT_EQ(environment->_getBookmarkCount(), 1u);
  environment->removeBookmark(environment->_getBookmark_nd().at(0));
  EXPECT_EQ(environment->_getBookmarkCount(), 0u);

  class otherBookmark : public zrk::bookmark {
    std::optional<std::u16string> _isInvalid() override { return {}; }
    void bmAddress(const bookmarkAddress&) override {}
    bookmarkAddress bmAddress() override { return {}; }
    void bmKind(const bookmarkKind&) override {}
    bookmarkKind bmKind() const override { return {}; }
    void bmComment(std::u16string) override {}
    std::u16string bmComment() const override { return {}; }
    void bpAction(std::u16string) override {}
    std::u16string bpAction() const override { return {}; }
  };
  EXPECT_EQ(runTimeErrorOf([&] { environment->addBookmark(std::make_shared<otherBookmark>()); }).code(), 306u);
}

TEST_F(ProjectEnvironmentTest, SettingsAndHistoriesLastAcrossSaves) {
  auto environment = open();
  environment->_getSettings()->breakOnException(true);
  auto recent = environment->_getHistory(u"recentwin");
  recent->elementLimit(10);
  for (int n = 0; n < 30; ++n) recent->addValue(u"w" + zrk::fromUtf8(std::to_string(n)));
  EXPECT_EQ(recent->_getHistoryList().size(), 10u);
  environment->saveEnvironment();
  EXPECT_EQ(savedRoot()->getMapStorage(u"setting")->getValue(u"breakon"), u"true");

  auto again = open();
  EXPECT_TRUE(again->_getSettings()->breakOnException());
  auto history = again->_getHistory(u"recentwin");
  for (int n = 30; n < 60; ++n) history->addValue(u"w" + zrk::fromUtf8(std::to_string(n)));
  EXPECT_EQ(history->_getHistoryList().size(), 30u);  // the limit is 30 again after loading
}

TEST_F(ProjectEnvironmentTest, CursorsAreExportedAndImported) {
  auto environment = open();
  std::vector<zrk::sourceCursor> cursors{{u"a.zrk", 1, 2}, {u"b\"c.zrk", 3, 4}};
  std::u16string text = environment->_exportCursors(cursors);
  EXPECT_EQ(text,
            u"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>"
            u"\r\n<export-map>"
            u"\r\n  <cursor-list>"
            u"\r\n    <cursor>sourceCursor(\"a.zrk\",1,2)</cursor>"
            u"\r\n    <cursor>sourceCursor(\"b\\\"c.zrk\",3,4)</cursor>"
            u"\r\n  </cursor-list>"
            u"\r\n</export-map>");
  EXPECT_EQ(environment->_tryImportCursors(text), cursors);
  EXPECT_TRUE(xmllintAcceptsText(folder.file("export.xml"), text));
  EXPECT_FALSE(environment->_tryImportExceptions(text));
  EXPECT_FALSE(environment->_tryImportBookmarks(text, true));

  // Entries that do not convert are passed over.
  auto mixed = map({{u"cursor", list({value(u"sourceCursor(\"a\",1,1)"), value(u"junk"), map({}),
                                      value(u"sourceCursor(\"b\",2,2)")})}});
  auto imported = environment->_tryImportCursors(xmlOut::_saveIntoString(u"export", *mixed, false));
  EXPECT_EQ(imported, (std::vector<zrk::sourceCursor>{{u"a", 1, 1}, {u"b", 2, 2}}));
  // An export of bookmarks with no cursors, and texts that hold nothing.
  std::u16string noCursors = environment->_exportBookmarks({}, {sourceBookmark(*environment, 1)});
  EXPECT_FALSE(environment->_tryImportCursors(noCursors));
  EXPECT_FALSE(environment->_tryImportCursors(u""));
  EXPECT_FALSE(environment->_tryImportBookmarks(u"", false));
  EXPECT_EQ(exceptionOf([&] { environment->_tryImportExceptions(u"<export-map/>"); }).kind(),
            u"exception::internal");
}

TEST_F(ProjectEnvironmentTest, BookmarksAreImportedByKindInOrder) {
  auto environment = open();
  std::vector<std::shared_ptr<zrk::bookmark>> plain{sourceBookmark(*environment, 1, bm{}, u"first"),
                                                    sourceBookmark(*environment, 2, bm{}, u"second")};
  std::u16string text = environment->_exportBookmarks({}, plain);
  EXPECT_FALSE(environment->_tryImportBookmarks(text, true));
  auto imported = environment->_tryImportBookmarks(text, false);
  ASSERT_TRUE(imported);
  ASSERT_EQ(imported->size(), 2u);
  EXPECT_EQ((*imported)[0]->bmComment(), u"first");
  EXPECT_EQ((*imported)[1]->bmComment(), u"second");
  EXPECT_EQ(environment->_getBookmarkCount(), 0u);  // imports add nothing

  std::vector<std::shared_ptr<zrk::bookmark>> breakpoints{
      environment->_createBookmark(src{u"m", cursNormal{{u"a.zrk", 7, 2}}}, bp{false}, u"soft", u"print(X)"),
      environment->_createBookmark(src{u"m", cursNormal{{u"b.zrk", 1, 0}}}, bp{true}, u"", u""),
      environment->_createBookmark(src{u"m", cursNormal{{u"c.zrk", 9, 4}}}, bm{}, u"mark", u""),
      environment->_createBookmark(src{u"n", cursSymbol{{u"p", u"q"}, 3}}, bp{true}, u"sym", u"go")};
  std::u16string exported = environment->_exportBookmarks({{u"a.zrk", 7, 2}}, breakpoints);
  EXPECT_TRUE(xmllintAcceptsText(folder.file("export.xml"), exported));
  auto back = environment->_tryImportBookmarks(exported, true);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 3u);
  for (size_t i : {0u, 1u}) {
    EXPECT_EQ((*back)[i]->bmAddress(), breakpoints[i]->bmAddress());
    EXPECT_EQ((*back)[i]->bmKind(), breakpoints[i]->bmKind());
    EXPECT_EQ((*back)[i]->bmComment(), breakpoints[i]->bmComment());
    EXPECT_EQ((*back)[i]->bpAction(), breakpoints[i]->bpAction());
  }
  EXPECT_EQ((*back)[2]->bmAddress(), breakpoints[3]->bmAddress());
  EXPECT_EQ((*back)[2]->bpAction(), u"go");
}

TEST_F(ProjectEnvironmentTest, RulesAreExportedAndImported) {
  auto environment = open();
  std::vector<std::shared_ptr<zrk::exception>> rules{
      environment->_createException(etGeneral{generalExceptionKind::zarnik_exception}, continue_{}, u"z", true),
      environment->_createException(etCode{5}, action{u"a\"b"}, u"", false)};
  auto back = environment->_tryImportExceptions(environment->_exportExceptions({}, rules));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0]->exType(), rules[0]->exType());
  EXPECT_EQ((*back)[0]->exResponse(), zrk::exception::exceptionResponse(continue_{}));
  EXPECT_TRUE((*back)[0]->exEnable());
  EXPECT_EQ((*back)[1]->exResponse(), zrk::exception::exceptionResponse(action{u"a\"b"}));
  EXPECT_FALSE((*back)[1]->exEnable());
  // The export prunes the records' own maps as a save does (the element of
  // a one-element list).
  environment->_exportExceptions({}, {rules[1]});
  EXPECT_FALSE(static_cast<ide::storage::exceptionSupport&>(*rules[1]).storage()->contains(u"enable"));
}

}  // namespace
}  // namespace storage::testing
