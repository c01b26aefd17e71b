// The XML reader: element names, lists and sets, empty-element tags, what
// follows the root, and the refusals and errors.
#include <gtest/gtest.h>

#include "projectStorage/storage/registrySupport.h"
#include "projectStorage/storage/xmlIn.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

xmlIn::document read(std::string_view body) {
  auto document = xmlIn::_tryDeserialize(declaration + std::string(body));
  if (!document) throw std::runtime_error("refused");
  return *document;
}

// The message of the internal exception the reading raises.
std::u16string refusalOf(std::string_view bytes) {
  return argumentsOf([&] { xmlIn::_tryDeserialize(bytes); });
}

TEST(XmlReader, KindWordsInAnyCaseAndNamesWithTwoHyphens) {
  auto [key, root] = read("<r-MAP><k-Map a=\"1\" /><a-b-map /></r-MAP>");
  EXPECT_EQ(key, u"r");
  EXPECT_TRUE(sameTree(*map({{u"k", map({{u"a", value(u"1")}})}, {u"a-b-map", value(u"")}}), *root));
  EXPECT_EQ(refusalOf(declaration + "<r-map><a-b-map><x /></a-b-map></r-map>"), u"Expecting a 'text', got a 'element'");
  auto [valueKey, text] = read("<plain>text</plain>");
  EXPECT_EQ(valueKey, u"plain");
  EXPECT_TRUE(sameTree(*value(u"text"), *text));
}

TEST(XmlReader, AFirstAttributeKeyMakesASet) {
  auto [key, root] = read(
      "<r-map>"
      "<s-list key=\"name\"><s-map name=\"a\" /><s-map name=\"A\" x=\"1\" /></s-list>"
      "<l-set><l>1</l><l></l><l /></l-set>"
      "<e-set key=\"\" />"
      "<o-list other=\"x\" key=\"k\"><o-map /></o-list>"
      "</r-map>");
  auto expected = map({{u"s", set(u"name", {map({{u"name", value(u"A")}, {u"x", value(u"1")}})})},
                       {u"l", list({value(u"1"), value(u""), value(u"")})},
                       {u"e", list({})},
                       {u"o", list({mapStorage::_new()})}});
  EXPECT_TRUE(sameTree(*expected, *root));
}

TEST(XmlReader, EmptyElementTagsAndTheSiblingsAfterThem) {
  auto [key, root] = read("<r-map><a-list /><b-set key=\"k\" /><c-map /><d-list><d /><d>x</d></d-list></r-map>");
  EXPECT_TRUE(sameTree(*map({{u"a", list({})},
                             {u"b", setStorage::_new(u"k")},
                             {u"c", mapStorage::_new()},
                             {u"d", list({value(u""), value(u"x")})}}),
                       *root));
}

TEST(XmlReader, AChildElementReplacesTheAttributeOfItsName) {
  auto [key, root] = read("<r-map x=\"attribute\"><x-map y=\"1\" /></r-map>");
  EXPECT_TRUE(sameTree(*map({{u"x", map({{u"y", value(u"1")}})}}), *root));
}

TEST(XmlReader, NothingAfterTheRootIsRead) {
  for (std::string tail : {"<--- \nGENERAL ERROR ON SAVING\n\n& < broken\n\n--->", "<r-map>", "</x>", "\x01\xFF"}) {
    auto [key, root] = read("<r-map a=\"1\"><c-list><c>v</c></c-list></r-map>" + tail);
    EXPECT_TRUE(sameTree(*map({{u"a", value(u"1")}, {u"c", list({value(u"v")})}}), *root));
    auto [emptyKey, emptyRoot] = read("<r-map />" + tail);
    EXPECT_TRUE(sameTree(*mapStorage::_new(), *emptyRoot));
  }
}

TEST(XmlReader, WhiteSpaceBetweenElementsAndInsideValues) {
  auto [key, root] = read("\n<r-list>\n  <r>  </r>\n  <r> a b </r>\n  <r>\n</r></r-list>\n");
  EXPECT_TRUE(sameTree(*list({value(u""), value(u" a b "), value(u"")}), *root));
}

TEST(XmlReader, RefusalsEndTheInputBeforeTheRoot) {
  const std::string refused[] = {"", "\xEF\xBB\xBF", "  \r\n", declaration, "\xEF\xBB\xBF" + declaration + "\n\n"};
  for (const auto& bytes : refused) EXPECT_EQ(xmlIn::_tryDeserialize(bytes), std::nullopt) << bytes;
  EXPECT_EQ(xmlIn::_tryLoadFromString(u""), std::nullopt);
  EXPECT_EQ(xmlIn::_tryLoadFromString(u"\uFEFF"), std::nullopt);
}

TEST(XmlReader, NodesThatDoNotFitTheFormRaise) {
  struct Case {
    std::string bytes;
    std::u16string message;
  };
  const Case cases[] = {
      {"<r-map />", u"Expecting a 'xmlDeclaration', got a 'element'"},
      {"<!-- c --><r-map />", u"Expecting a 'xmlDeclaration', got a 'comment'"},
      {declaration + "<!-- c --><r-map />", u"Expecting a 'element', got a 'comment'"},
      {declaration + "<?pi x?><r-map />", u"Expecting a 'element', got a 'processingInstruction'"},
      {declaration + "<!DOCTYPE r [<!ENTITY e \"x\">]><r-map />", u"Expecting a 'element', got a 'documentType'"},
      {declaration + "<r-map><!-- c --></r-map>", u"Expecting a 'element', got a 'comment'"},
      {declaration + "<r-map>text</r-map>", u"Expecting a 'element', got a 'text'"},
      {declaration + "<r-list><r><![CDATA[x]]></r></r-list>", u"Expecting a 'text', got a 'cdata'"},
      {declaration + "<r-list><r>x<!-- c --></r></r-list>", u"Expecting a 'endElement', got a 'comment'"},
      {declaration + "<r-list><c /></r-list>", u"Expecting a 'r', got a 'c'"},
      {declaration + "<r-set key=\"k\"><x-map /></r-set>", u"Expecting a 'r', got a 'x'"},
      {declaration + "<r-set key=\"k\"><r-map /></r-set>", u"No key (k)"},
      {declaration + "<r-set key=\"k\"><r>v</r></r-set>", u"Expecting a map storage, got storageValue"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusalOf(c.bytes), c.message) << c.bytes;
}

TEST(XmlReader, BrokenXmlRaisesTheReadersError) {
  const std::string broken[] = {
      declaration + "<r-map><a-map></r-map>",
      declaration + "<r-map a=\"1\" a=\"2\" />",
      declaration + "<r-map><c-list>",
      declaration + "<r-map a=\"&undefined;\" />",
      declaration + "<p:r-map />",
      " " + declaration + "<r-map />",
      "<?xml version=\"1.0\"",
  };
  for (const auto& bytes : broken) {
    auto e = exceptionOf([&] { xmlIn::_tryDeserialize(bytes); });
    EXPECT_EQ(e.kind(), u"xmlReader::readFailed") << bytes;
    EXPECT_TRUE(e.extra(u"ErrorCode")) << bytes;
  }
}

TEST(XmlReader, FilesStringsAndRegistryValues) {
  ScratchFolder folder;
  EXPECT_EQ(exceptionOf([&] { xmlIn::_tryLoad(textName(folder.file("missing.xml"))); }).kind(),
            u"fileSystem::cannotOpen");
  EXPECT_EQ(exceptionOf([&] { xmlIn::_tryLoad(textName(folder.path().string())); }).kind(), u"fileSystem::cannotOpen");
  writeBytes(folder.file("empty.xml"), "");
  EXPECT_EQ(xmlIn::_tryLoad(textName(folder.file("empty.xml"))), std::nullopt);

  std::u16string text = u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?><x-map k=\"\u20AC\" />";
  auto fromString = xmlIn::_tryLoadFromString(text);
  ASSERT_TRUE(fromString);
  EXPECT_TRUE(sameTree(*map({{u"k", value(u"\u20AC")}}), *fromString->second));

  std::string utf16File = "\xFF\xFE";
  for (char16_t c : text.substr(1)) utf16File += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  auto fromUtf16 = xmlIn::_tryDeserialize(utf16File);
  ASSERT_TRUE(fromUtf16);
  EXPECT_TRUE(sameTree(*fromString->second, *fromUtf16->second));

  zrk::platform::SettingsStore settings(folder.file("settings"));
  EXPECT_EQ(xmlIn::_tryLoadFromRegistry(settings, u"Software\\x", u"missing"), std::nullopt);
  registrySupport::setRegistryMulti(settings, u"Software\\x", u"doc", text.substr(1));
  auto fromRegistry = xmlIn::_tryLoadFromRegistry(settings, u"Software\\x", u"doc");
  ASSERT_TRUE(fromRegistry);
  EXPECT_EQ(fromRegistry->first, u"x");
}

}  // namespace
}  // namespace storage::testing
