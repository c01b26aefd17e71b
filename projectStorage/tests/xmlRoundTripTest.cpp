// Documents written by the writer pass xmllint and read back equal to the
// tree written, less what pruning removed.
#include <gtest/gtest.h>

#include "projectStorage/storage/xmlIn.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

// A tree with every kind of node, nesting, texts that need escaping and
// characters outside the basic plane.
mapStoragePtr variedTree() {
  auto root = mapStorage::_new();
  root->version(6);
  root->setValue(u"description", u"A \"quoted\" <text> & more\twith\ttabs\r\nand lines\n");
  root->setValue(u"unicode", u"\u00E9\u4E2D\U0001F600");
  root->setValue(u"zero", u"0");
  root->setValue_boolean(u"flag", true);
  root->setValue_integer(u"offset", -8);
  root->setValue_address(u"address", 0xFFFFFFFFFFull);
  auto items = root->getSetStorage(u"items", u"name");
  for (auto name : {u"main.pack", u"Zeta.pro", u"a.i"}) {
    auto item = map({{u"name", value(name)}});
    item->setValue_unsigned(u"resource", 7);
    items->insertStorage(item);
  }
  auto targets = root->getListStorage(u"targets");
  for (auto target : {u"Win32", u"x64"}) {
    auto settings = map({{u"name", value(target)}});
    settings->getListStorage(u"macroVariables")->insert(map({{u"name", value(u"X")}, {u"value", value(u"0")}}));
    settings->getListStorage(u"includes")->insert(value(u"$(ProDir)\\include"));
    settings->getListStorage(u"includes")->insert(value(u" spaced "));
    settings->getListStorage(u"includes")->insert(value(u""));
    targets->insert(settings);
  }
  root->getMapStorage(u"nested")->getMapStorage(u"deeper")->setValue(u"leaf", u"</leaf>");
  return root;
}

TEST(XmlRoundTrip, SavedFilesPassXmllintAndReadBackEqual) {
  ScratchFolder folder;
  zrk::platform::SettingsStore settings(folder.file("settings"));
  auto tree = variedTree();
  documentFile file(textName(folder.file("project.zrkprj")));
  xmlOut::save(file, u"projectData", *tree, true, settings);
  EXPECT_TRUE(readsBack(folder.file("project.zrkprj"), *tree));
  EXPECT_EQ(xmlIn::_tryLoad(file.name())->first, u"projectData");
}

TEST(XmlRoundTrip, PruningIsAllThatIsLost) {
  ScratchFolder folder;
  zrk::platform::SettingsStore settings(folder.file("settings"));
  auto tree = variedTree();
  tree->setValue_boolean(u"off", false);
  tree->setValue_unsigned(u"count", 0);
  tree->getMapStorage(u"empty");
  documentFile file(textName(folder.file("pruned.xml")));
  xmlOut::save(file, u"r", *tree, true, settings);
  EXPECT_TRUE(readsBack(folder.file("pruned.xml"), *variedTree()));
}

TEST(XmlRoundTrip, TheStringFormReadsBackEqual) {
  auto tree = variedTree();
  auto document = xmlIn::_tryLoadFromString(xmlOut::_saveIntoString(u"export", *tree, true));
  ASSERT_TRUE(document);
  EXPECT_EQ(document->first, u"export");
  EXPECT_TRUE(sameTree(*tree, *document->second));
}

TEST(XmlRoundTrip, RootsOfEveryKind) {
  ScratchFolder folder;
  zrk::platform::SettingsStore settings(folder.file("settings"));
  storagePtr roots[] = {value(u"text"), list({value(u"a"), map({{u"b", value(u"c")}})}),
                        set(u"k", {map({{u"k", value(u"m")}})}), mapStorage::_new()};
  int n = 0;
  for (const auto& root : roots) {
    std::string name = folder.file("root" + std::to_string(n++) + ".xml");
    documentFile file(textName(name));
    xmlOut::save(file, u"root", *root, false, settings);
    EXPECT_TRUE(readsBack(name, *root));
  }
}

}  // namespace
}  // namespace storage::testing
