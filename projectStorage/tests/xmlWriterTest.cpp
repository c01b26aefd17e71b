// The XML writer: the form byte for byte, what it leaves out, escaping, the
// string form, saving and the debug log.
#include <gtest/gtest.h>

#include <regex>

#include "platform/fileTime.h"
#include "projectStorage/storage/registrySupport.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

const std::string declaration = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

std::string fileBytesOf(std::u16string_view rootKey, storage& tree, bool removeEmpty = false) {
  xmlOut writer;
  writer.serialize(rootKey, tree, removeEmpty);
  return writer.fileBytes();
}

mapStoragePtr exampleTree() {
  return map({{u"a", value(u"1")},
              {u"b", value(u"")},
              {u"c", list({map({{u"d", value(u"x")}}), map({{u"d", value(u"y")}})})},
              {u"s", set(u"k", {map({{u"k", value(u"m")}})})}});
}

TEST(XmlWriter, TheExampleDocumentByteForByte) {
  auto tree = exampleTree();
  EXPECT_EQ(fileBytesOf(u"r", *tree), declaration +
                                          "\r\n<r-map a=\"1\">"
                                          "\r\n  <c-list>"
                                          "\r\n    <c-map d=\"x\" />"
                                          "\r\n    <c-map d=\"y\" />"
                                          "\r\n  </c-list>"
                                          "\r\n  <s-set key=\"k\">"
                                          "\r\n    <s-map k=\"m\" />"
                                          "\r\n  </s-set>"
                                          "\r\n</r-map>");
}

TEST(XmlWriter, EmptyNodesAndValueElements) {
  auto empty = mapStorage::_new();
  EXPECT_EQ(fileBytesOf(u"r", *empty), declaration + "\r\n<r-map />");

  // Children without content leave no trace; a list of contentless elements
  // and a set without key name are single tags; set members are written
  // even when empty; a value in a list is a start and an end tag.
  auto tree = map({{u"m", mapStorage::_new()},
                   {u"l", list({mapStorage::_new(), list({})})},
                   {u"n", list({value(u""), value(u"t")})},
                   {u"s", setStorage::_new(u"")},
                   {u"e", set(u"k", {})}});
  tree->getSetStorage(u"e", u"k")->set(u"x", mapStorage::_new());
  EXPECT_EQ(fileBytesOf(u"r", *tree), declaration +
                                          "\r\n<r-map>"
                                          "\r\n  <e-set key=\"k\">"
                                          "\r\n    <e-map />"
                                          "\r\n  </e-set>"
                                          "\r\n  <l-list />"
                                          "\r\n  <n-list>"
                                          "\r\n    <n></n>"
                                          "\r\n    <n>t</n>"
                                          "\r\n  </n-list>"
                                          "\r\n</r-map>");
  auto lists = map({{u"l", list({value(u"")})}, {u"s", setStorage::_new(u"")}});
  lists->getSetStorage(u"s", u"")->set(u"", mapStorage::_new());
  EXPECT_EQ(fileBytesOf(u"r", *lists), declaration +
                                           "\r\n<r-map>"
                                           "\r\n  <l-list>\r\n    <l></l>\r\n  </l-list>"
                                           "\r\n  <s-set key=\"\">\r\n    <s-map />\r\n  </s-set>"
                                           "\r\n</r-map>");
  EXPECT_EQ(fileBytesOf(u"root", *value(u"v")), declaration + "\r\n<root>v</root>");
}

TEST(XmlWriter, PruningRemovesDefaultsFromTheCallersTree) {
  auto tree = mapStorage::_new();
  tree->setValue_boolean(u"flag", false);
  tree->setValue(u"text", u"0");
  tree->getMapStorage(u"child")->setValue_unsigned(u"count", 0);
  EXPECT_EQ(fileBytesOf(u"r", *tree, true), declaration + "\r\n<r-map text=\"0\" />");
  EXPECT_EQ(tree->size(), 1u);
}

TEST(XmlWriter, TextsAreEscapedSoThatTheyReadBackAsWritten) {
  auto tree = map({{u"a", value(u"<&>\"\t\n\r'")}, {u"v", list({value(u"<&>\"\t\n\r'")})}});
  EXPECT_EQ(fileBytesOf(u"r", *tree), declaration +
                                          "\r\n<r-map a=\"&lt;&amp;&gt;&quot;&#9;&#10;&#13;'\">"
                                          "\r\n  <v-list>\r\n    <v>&lt;&amp;&gt;\"\t\n&#13;'</v>\r\n  </v-list>"
                                          "\r\n</r-map>");
  auto unicode = map({{u"\u00E9t\u00E9", value(u"\U0001F600\u20AC")}});
  EXPECT_EQ(fileBytesOf(u"r", *unicode),
            declaration + "\r\n<r-map \xC3\xA9t\xC3\xA9=\"\xF0\x9F\x98\x80\xE2\x82\xAC\" />");
}

TEST(XmlWriter, KeysThatAreNoNamesAndCharactersXmlCannotCarryAreRefused) {
  const std::u16string badKeys[] = {u"", u"1st", u"a b", u"p:k", u"-x", u"a\u0001"};
  for (const auto& key : badKeys) {
    auto tree = map({{key, value(u"v")}});
    EXPECT_EQ(exceptionOf([&] { fileBytesOf(u"r", *tree); }).kind(), u"xmlWriter::invalidInput") << zrk::toUtf8(key);
  }
  const std::u16string badTexts[] = {u"\u0001", u"\uFFFE", std::u16string(1, char16_t(0xD800)),
                                     std::u16string(u"a\0b", 3)};
  for (const auto& text : badTexts) {
    auto tree = map({{u"k", value(text)}});
    EXPECT_EQ(exceptionOf([&] { fileBytesOf(u"r", *tree); }).kind(), u"xmlWriter::invalidInput");
  }
  EXPECT_NO_THROW(fileBytesOf(u"r", *map({{u"_a.b-c\u00B7", value(u"\t\U0001F600")}})));
}

TEST(XmlWriter, TheStringFormIsUtf16WithoutAByteOrderMark) {
  auto tree = exampleTree();
  std::u16string text = xmlOut::_saveIntoString(u"export", *tree, true);
  EXPECT_TRUE(
      text.starts_with(u"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>\r\n<export-map a=\"1\">"))
      << zrk::toUtf8(text);
  EXPECT_TRUE(text.ends_with(u"\r\n</export-map>"));
}

class SaveTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  zrk::platform::SettingsStore settings{folder.file("settings")};
  std::string fileName = folder.file("doc.xml");
  documentFile file{textName(fileName)};

  void debugSwitch(uint32_t value) {
    settings.write(registrySupport::debugOptionsKey, registrySupport::debugSwitchName, value);
  }
};

TEST_F(SaveTest, AnUnchangedTreeLeavesBytesAndTimeAsTheyWere) {
  auto tree = exampleTree();
  xmlOut::save(file, u"r", *tree, true, settings);
  std::string first = readBytes(fileName);
  EXPECT_EQ(first, fileBytesOf(u"r", *tree));
  EXPECT_TRUE(readsBack(fileName, *tree));
  const zrk::platform::FileTime past = 132000000000000000ull;
  ASSERT_TRUE(zrk::platform::setFileTimes(file.name(), past, past));
  xmlOut::save(file, u"r", *exampleTree(), true, settings);
  EXPECT_EQ(readBytes(fileName), first);
  EXPECT_EQ(zrk::platform::getFileAttributes(file.name())->lastWriteTime, past);

  tree->setValue(u"a", u"2");
  xmlOut::save(file, u"r", *tree, true, settings);
  EXPECT_NE(zrk::platform::getFileAttributes(file.name())->lastWriteTime, past);
  EXPECT_TRUE(readsBack(fileName, *tree));
}

TEST_F(SaveTest, TheDebugSwitchAppendsOneLogEntryPerSave) {
  debugSwitch(1);
  auto tree = exampleTree();
  xmlOut::save(file, u"r", *tree, true, settings);
  xmlOut::save(file, u"r", *tree, true, settings);
  std::string document = fileBytesOf(u"r", *tree);
  std::string log = readBytes(fileName + ".log");
  std::regex entry("\r\n\r\n--- [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}-[0-9]{2}-[0-9]{2} ---\r\n");
  std::smatch header;
  for (int n = 0; n < 2; ++n) {
    ASSERT_TRUE(std::regex_search(log, header, entry, std::regex_constants::match_continuous)) << n;
    log = header.suffix();
    ASSERT_TRUE(log.starts_with(document));
    log.erase(0, document.size());
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(readsBack(fileName, *tree));
}

TEST_F(SaveTest, OnlyTheValueOneTurnsTheLogOn) {
  for (uint32_t off : {0u, 2u}) {
    debugSwitch(off);
    xmlOut::save(file, u"r", *exampleTree(), true, settings);
  }
  settings.write(registrySupport::debugOptionsKey, registrySupport::debugSwitchName, std::u16string(u"1"));
  auto tree = exampleTree();
  xmlOut::save(file, u"r", *tree, true, settings);
  EXPECT_FALSE(std::filesystem::exists(fileName + ".log"));
  EXPECT_TRUE(readsBack(fileName, *tree));
}

TEST_F(SaveTest, ALogThatCannotBeWrittenRaises) {
  debugSwitch(1);
  std::filesystem::create_directory(fileName + ".log");
  auto tree = exampleTree();
  EXPECT_EQ(exceptionOf([&] { xmlOut::save(file, u"r", *tree, true, settings); }).kind(), u"fileSystem::cannotWrite");
  EXPECT_TRUE(readsBack(fileName, *tree));
}

}  // namespace
}  // namespace storage::testing
