// The environments' records over their maps: windows and exception rules,
// run settings and histories, bookmarks and breakpoints.
#include <gtest/gtest.h>

#include "projectStorage/projectKeepsImpl/bookmarkSupport.h"
#include "projectStorage/projectKeepsImpl/exceptionSupport.h"
#include "projectStorage/projectKeepsImpl/historySupport.h"
#include "projectStorage/projectKeepsImpl/settingsSupport.h"
#include "projectStorage/projectKeepsImpl/windowSupport.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

using namespace ide::storage;
using namespace zrk::exceptionDomains;
using namespace zrk::bookmarkDomains;
using exceptionType = zrk::exception::exceptionType;
using exceptionResponse = zrk::exception::exceptionResponse;
using bookmarkAddress = zrk::bookmark::bookmarkAddress;
using bookmarkKind = zrk::bookmark::bookmarkKind;

class EnvironmentRecords : public ::testing::Test {
 protected:
  std::shared_ptr<const environmentTerms> terms = std::make_shared<environmentTerms>();

  // The map as a save leaves it: pruned, written and read back.
  static mapStoragePtr savedAndRead(const mapStoragePtr& map) {
    auto document = xmlIn::_tryLoadFromString(xmlOut::_saveIntoString(u"r", *map, true));
    return document ? document->second->getMapStorage() : mapStorage::_new();
  }
  std::shared_ptr<bookmarkSupport> reloaded(const std::shared_ptr<bookmarkSupport>& record) {
    return bookmarkSupport::_load(savedAndRead(record->storage()), terms);
  }
};

TEST_F(EnvironmentRecords, AWindowOverAnEmptyMapReadsItsDefaults) {
  auto window = windowSupport::_load(mapStorage::_new());
  EXPECT_EQ(window->winKind(), u"");
  EXPECT_EQ(window->winRect(), zrk::rct{});
  EXPECT_EQ(window->winCursor(), zrk::sourceCursor{});
  EXPECT_FALSE(window->winOpened());
  EXPECT_FALSE(window->winMinimized());
  EXPECT_FALSE(window->_isInvalid());
  EXPECT_EQ(runTimeErrorOf([] { windowSupport::_load(listStorage::_new()); }).code(), 306u);
}

TEST_F(EnvironmentRecords, AWindowIsStoredFieldByField) {
  auto window = windowSupport::_create(u"Editor", {-8, 2, 640, 480}, {u"main.zrk", 5, 7}, true, false);
  EXPECT_TRUE(sameTree(*map({{u"kind", value(u"Editor")},
                             {u"x1", value(u"-8")},
                             {u"y1", value(u"2")},
                             {u"x2", value(u"640")},
                             {u"y2", value(u"480")},
                             {u"filename", value(u"main.zrk")},
                             {u"line", value(u"5")},
                             {u"pos", value(u"7")},
                             {u"opened", value(u"true")},
                             {u"minimized", value(u"false")}}),
                       *window->storage()));
  auto again = windowSupport::_load(savedAndRead(window->storage()));
  EXPECT_EQ(again->winRect(), (zrk::rct{-8, 2, 640, 480}));
  EXPECT_EQ(again->winCursor(), (zrk::sourceCursor{u"main.zrk", 5, 7}));
  EXPECT_TRUE(again->winOpened());
  EXPECT_FALSE(again->winMinimized());
  EXPECT_FALSE(again->_isInvalid());
}

TEST_F(EnvironmentRecords, ExceptionTypesFromTheirTexts) {
  const std::pair<std::u16string_view, exceptionType> cases[] = {
      {u"0", etCode{0}},
      {u"3221225477", etCode{3221225477u}},
      {u"unspecified_exception", etGeneral{generalExceptionKind::unspecified_exception}},
      {u"zarnik_exception", etGeneral{generalExceptionKind::zarnik_exception}},
      {u"unknown", etUnknown{}},
      {u"", etUnknown{}},
      {u"-1", etUnknown{}},
      {u"abc", etUnknown{}},
      {u"4294967296", etUnknown{}},
  };
  for (const auto& [text, type] : cases) {
    auto rule = exceptionSupport::_load(map({{u"code", value(std::u16string(text))}}), terms);
    EXPECT_EQ(rule->exType(), type) << zrk::toUtf8Lossy(text);
  }
  auto rule = exceptionSupport::_create(etCode{0}, break_{}, u"", true, terms);
  EXPECT_EQ(rule->storage()->getValue(u"code"), u"0");
  EXPECT_EQ(exceptionSupport::_load(savedAndRead(rule->storage()), terms)->exType(), exceptionType(etUnknown{}));
  rule->exType(etGeneral{generalExceptionKind::zarnik_exception});
  EXPECT_EQ(rule->storage()->getValue(u"code"), u"zarnik_exception");
  rule->exType(etUnknown{});
  EXPECT_EQ(rule->storage()->getValue(u"code"), u"unknown");
}

TEST_F(EnvironmentRecords, ExceptionResponsesCommentsAndTheEnableFlag) {
  auto rule = exceptionSupport::_create(etCode{5}, action{u"log \"x\""}, u"note", false, terms);
  EXPECT_EQ(rule->storage()->getValue(u"response"), u"action(\"log \\\"x\\\"\")");
  EXPECT_EQ(rule->storage()->getValue(u"enable"), u"false");
  auto again = exceptionSupport::_load(savedAndRead(rule->storage()), terms);
  EXPECT_EQ(again->exResponse(), exceptionResponse(action{u"log \"x\""}));
  EXPECT_EQ(again->exComment(), u"note");
  EXPECT_FALSE(again->storage()->contains(u"enable"));
  EXPECT_FALSE(again->exEnable());

  EXPECT_EQ(exceptionSupport::_load(mapStorage::_new(), terms)->exResponse(), exceptionResponse(break_{}));
  EXPECT_EQ(exceptionSupport::_load(map({{u"response", value(u"continue")}}), terms)->exResponse(),
            exceptionResponse(continue_{}));
  EXPECT_EQ(exceptionSupport::_load(map({{u"response", value(u"stop")}}), terms)->exResponse(),
            exceptionResponse(break_{}));
}

TEST_F(EnvironmentRecords, SettingsReadTheirDefaultsAndStoreTexts) {
  auto settings = settingsSupport::_create();
  EXPECT_EQ(settings->currentPlatform(), u"");
  EXPECT_EQ(settings->executableFile(), u"");
  EXPECT_EQ(settings->externalProject(), u"");
  EXPECT_EQ(settings->workingFolder(), u"");
  EXPECT_EQ(settings->resourceUpdateTime(), u"");
  EXPECT_FALSE(settings->breakOnException());
  EXPECT_FALSE(settings->noticeSaving());
  EXPECT_FALSE(settings->readmeWasOpen());
  settings->currentPlatform(u"x64");
  settings->executableFile(u"run.exe");
  settings->externalProject(u"other.zrkprj");
  settings->workingFolder(u"work");
  settings->resourceUpdateTime(u"0");
  settings->breakOnException(true);
  settings->noticeSaving(false);
  settings->readmeWasOpen(true);
  auto again = settingsSupport::_load(savedAndRead(settings->storage()));
  EXPECT_TRUE(sameTree(*map({{u"platform", value(u"x64")},
                             {u"executable", value(u"run.exe")},
                             {u"extproject", value(u"other.zrkprj")},
                             {u"workfolder", value(u"work")},
                             {u"resupdate", value(u"0")},
                             {u"breakon", value(u"true")},
                             {u"readmeopen", value(u"true")}}),
                       *again->storage()));
  EXPECT_TRUE(again->breakOnException());
  EXPECT_EQ(runTimeErrorOf([] { settingsSupport::_load(value(u"x")); }).code(), 306u);
}

// "t<from>" ... "t<to>", counting up or down.
std::vector<std::u16string> numbered(int from, int to) {
  std::vector<std::u16string> texts;
  for (int n = from, step = from <= to ? 1 : -1; n != to + step; n += step)
    texts.push_back(u"t" + zrk::fromUtf8(std::to_string(n)));
  return texts;
}

TEST_F(EnvironmentRecords, HistoriesKeepTheMostRecentFirst) {
  auto list = listStorage::_new();
  auto history = historySupport::_load(list);
  EXPECT_EQ(history->_getLastValue(), u"");
  EXPECT_TRUE(history->_getHistoryList().empty());
  EXPECT_FALSE(history->_tryGetIndex(u"b"));

  history->addValue(u"b");
  history->addValue(u"a");
  history->addValue(u"b");
  EXPECT_EQ(history->_getHistoryList(), (std::vector<std::u16string>{u"b", u"a"}));
  EXPECT_EQ(history->_tryGetIndex(u"b"), 0u);
  EXPECT_EQ(history->_tryGetIndex(u"a"), 1u);
  EXPECT_EQ(history->_getLastValue(), u"b");

  history->clearHistory();
  history->addValue(u"Run");
  history->addValue(u"run");
  EXPECT_EQ(history->_getHistoryList(), (std::vector<std::u16string>{u"run", u"Run"}));
  history->comparator(compareNoCase);
  history->addValue(u"run");
  EXPECT_EQ(history->_getHistoryList(), (std::vector<std::u16string>{u"run"}));
  history->addValue(u"x");
  history->addValue(u"X");
  history->removeValue(u"RUN");
  EXPECT_EQ(history->_getHistoryList(), (std::vector<std::u16string>{u"X"}));
  // A new view compares exactly again.
  historySupport::_load(list)->addValue(u"x");
  EXPECT_EQ(history->_getHistoryList(), (std::vector<std::u16string>{u"x", u"X"}));
}

TEST_F(EnvironmentRecords, AHistoryAtItsLimitDropsTheOldest) {
  auto list = listStorage::_new();
  auto history = historySupport::_load(list);
  for (const auto& text : numbered(1, 30)) history->addValue(text);  // t1 first in, t30 last
  EXPECT_EQ(history->_getHistoryList(), numbered(30, 1));
  history->addValue(u"new");
  auto texts = history->_getHistoryList();
  EXPECT_EQ(texts.size(), 30u);
  EXPECT_EQ(texts.front(), u"new");
  EXPECT_EQ(texts.back(), u"t2");
  history->addValue(u"t10");
  texts = history->_getHistoryList();
  EXPECT_EQ(texts.size(), 30u);
  EXPECT_EQ(texts.front(), u"t10");
  EXPECT_EQ(texts.back(), u"t2");

  // A lower limit removes nothing at once; each new text still drops one.
  history->elementLimit(10);
  EXPECT_EQ(history->_getHistoryList().size(), 30u);
  history->addValue(u"newer");
  EXPECT_EQ(history->_getHistoryList().size(), 30u);
  // Every view sets the limit back to 30.
  list->elementLimit(5);
  historySupport::_load(list);
  history->addValue(u"newest");
  EXPECT_EQ(history->_getHistoryList().size(), 30u);
  EXPECT_EQ(runTimeErrorOf([&] { historySupport::_load(list)->addValue(u"x"); }).code(), 0u);
  list->insertFirst(map({}));
  EXPECT_EQ(runTimeErrorOf([&] { history->_getHistoryList(); }).code(), 306u);
}

TEST_F(EnvironmentRecords, AnEmptyBookmarkReadsItsDefaultsAndIsValid) {
  auto record = bookmarkSupport::_load(mapStorage::_new(), terms);
  EXPECT_EQ(record->bmAddress(), bookmarkAddress(asm_{0, u""}));
  EXPECT_EQ(record->bmKind(), bookmarkKind(bp{true}));
  EXPECT_EQ(record->bmComment(), u"");
  EXPECT_EQ(record->bpAction(), u"");
  EXPECT_FALSE(record->_isInvalid());
}

TEST_F(EnvironmentRecords, BookmarkKindsFromTheirTexts) {
  const std::pair<std::u16string_view, bookmarkKind> cases[] = {
      {u"bm", bm{}},           {u"bm()", bm{}},          {u"BM", bp{true}},      {u"bpsoft", bp{false}},
      {u"bpsoft()", bp{false}}, {u"bphard", bp{true}},   {u"", bp{true}},        {u"bp(false)", bp{true}},
  };
  for (const auto& [text, kind] : cases)
    EXPECT_EQ(bookmarkSupport::_load(map({{u"kind", value(std::u16string(text))}}), terms)->bmKind(), kind)
        << zrk::toUtf8Lossy(text);
  const std::pair<bookmarkKind, std::u16string_view> written[] = {
      {bm{}, u"bm"}, {bp{false}, u"bpsoft"}, {bp{true}, u"bphard"}};
  for (const auto& [kind, text] : written) {
    auto record = bookmarkSupport::_create(asm_{1, u""}, kind, u"", u"", terms);
    EXPECT_EQ(record->storage()->getValue(u"kind"), text);
    EXPECT_EQ(reloaded(record)->bmKind(), kind);
  }
}

TEST_F(EnvironmentRecords, AddressesAreStoredByKeyAndReadBackAfterSaving) {
  const std::pair<bookmarkAddress, bookmarkAddress> cases[] = {
      {src{u"main", cursNormal{{u"main.zrk", 12, 3}}}, src{u"main", cursNormal{{u"main.zrk", 12, 3}}}},
      {src{u"m", cursSymbol{{u"pkg", u"p"}, -2}}, src{u"m", cursSymbol{{u"pkg", u"p"}, -2}}},
      {asm_{0x401000, u"ctx"}, asm_{0x401000, u"ctx"}},
      {asm_{0, u"ctx"}, asm_{0, u""}},  // the address 0 is pruned
      {mem{0x2000, 3, pure{4}}, mem{0x2000, 3, pure{4}}},
      {mem{0x2000, 3, pure{0}}, mem{0x2000, 3, fact{u""}}},  // size 0 selects fact
      {mem{0x2000, 0, fact{u"counter"}}, mem{0x2000, 0, fact{u"counter"}}},
      {src{u"", cursNormal{{u"", 5, 0}}}, asm_{0, u""}},  // the empty file name is pruned
  };
  for (const auto& [written, read] : cases) {
    auto record = bookmarkSupport::_create(written, bp{true}, u"c", u"a", terms);
    EXPECT_EQ(record->bmAddress(), written);
    EXPECT_EQ(reloaded(record)->bmAddress(), read) << zrk::toUtf8Lossy(terms->addressText(written));
  }
  auto source = bookmarkSupport::_create(src{u"main", cursNormal{{u"main.zrk", 12, 3}}}, bm{}, u"", u"", terms);
  EXPECT_TRUE(sameTree(*map({{u"kind", value(u"bm")},
                             {u"comment", value(u"")},
                             {u"action", value(u"")},
                             {u"module", value(u"main")},
                             {u"filename", value(u"main.zrk")},
                             {u"line", value(u"12")},
                             {u"pos", value(u"3")}}),
                       *source->storage()));
  auto symbol = bookmarkSupport::_create(src{u"m", cursSymbol{{u"a"}, 7}}, bm{}, u"", u"", terms);
  EXPECT_EQ(symbol->storage()->getValue(u"symbol"), u"[\"a\"]");
  EXPECT_EQ(symbol->storage()->getValue(u"offset"), u"7");
}

TEST_F(EnvironmentRecords, AnAddressWrittenOverAnotherReadsBackAsWritten) {
  auto record = bookmarkSupport::_create(src{u"m", cursNormal{{u"a.zrk", 4, 1}}}, bp{true}, u"", u"", terms);
  const bookmarkAddress later[] = {asm_{0x401000, u"ctx"}, mem{0x2000, 1, fact{u"f"}},
                                   src{u"m", cursSymbol{{u"p"}, 2}}, src{u"m", cursNormal{{u"b.zrk", 5, 0}}}};
  for (const auto& address : later) {
    record->bmAddress(address);
    EXPECT_EQ(reloaded(record)->bmAddress(), address) << zrk::toUtf8Lossy(terms->addressText(address));
  }
  EXPECT_FALSE(record->storage()->contains(u"symbol"));
  EXPECT_FALSE(record->storage()->contains(u"codeaddress"));
}

TEST_F(EnvironmentRecords, TheFileNameIsExaminedFirstAndTheAddressIsKeptPerView) {
  auto both = map({{u"filename", value(u"f.zrk")}, {u"line", value(u"1")}, {u"codeaddress", value(u"4096")}});
  auto first = bookmarkSupport::_load(both, terms);
  EXPECT_EQ(first->bmAddress(), bookmarkAddress(src{u"", cursNormal{{u"f.zrk", 1, 0}}}));
  both->removeKey(u"filename");
  EXPECT_EQ(first->bmAddress(), bookmarkAddress(src{u"", cursNormal{{u"f.zrk", 1, 0}}}));
  EXPECT_EQ(bookmarkSupport::_load(both, terms)->bmAddress(), bookmarkAddress(asm_{4096, u""}));
  // A symbol that is no string list raises the reader's error.
  auto broken = bookmarkSupport::_load(map({{u"symbol", value(u"[a")}}), terms);
  EXPECT_NE(runTimeErrorOf([&] { broken->bmAddress(); }).code(), 0u);
  EXPECT_NE(runTimeErrorOf([&] { broken->_isInvalid(); }).code(), 0u);
}

TEST_F(EnvironmentRecords, SourcePositionsOutsideTheFileAreInvalid) {
  auto at = [&](std::u16string fileName, uint32_t line) {
    return bookmarkSupport::_create(src{u"m", cursNormal{{std::move(fileName), line, 0}}}, bm{}, u"", u"", terms);
  };
  EXPECT_FALSE(at(u"f.zrk", 1)->_isInvalid());
  EXPECT_FALSE(at(u"f.zrk", 1000000)->_isInvalid());
  EXPECT_EQ(at(u"f.zrk", 1000001)->_isInvalid(),
            u"STORAGE: Invalid bookmark. BmKind = bm, BmAddress = src(\"m\",cursNormal(sourceCursor(\"f.zrk\",1000001,0)))");
  auto lineZero = bookmarkSupport::_create(src{u"m", cursNormal{{u"f.zrk", 0, 2}}}, bp{false}, u"", u"", terms);
  EXPECT_EQ(lineZero->_isInvalid(),
            u"STORAGE: Invalid bookmark. BmKind = bp(false), BmAddress = src(\"m\",cursNormal(sourceCursor(\"f.zrk\",0,2)))");
  auto noFile = at(u"", 5);
  EXPECT_TRUE(noFile->_isInvalid());
  EXPECT_FALSE(reloaded(noFile)->_isInvalid());  // reads asm(0, "") once saved
  EXPECT_FALSE(bookmarkSupport::_create(mem{1, 0, pure{0}}, bp{true}, u"", u"", terms)->_isInvalid());
}

}  // namespace
}  // namespace storage::testing
