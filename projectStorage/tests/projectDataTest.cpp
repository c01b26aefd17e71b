// The project document: opening and its refusals, the upgrade of formats 4
// and 5, the recorded edits and their replay after a re-read, items and
// target settings. Older files are written here from their layouts.
#include <gtest/gtest.h>

#include "projectStorage/projectKeepsImpl/projectDataImpl.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

using ide::storage::projectDataImpl;
using texts = std::vector<std::u16string>;

class ProjectDataTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  zrk::platform::SettingsStore settings{folder.file("settings")};
  std::string path = folder.file("Demo.zrkprj");

  std::shared_ptr<projectDataImpl> open() { return std::make_shared<projectDataImpl>(textName(path), settings); }
  // Writes the tree as the project file, unpruned, as another program would.
  void write(storage& root, std::u16string_view rootName = u"projectData") {
    documentFile file(textName(path));
    xmlOut::save(file, rootName, root, false, settings);
  }
  mapStoragePtr saved() {
    auto document = xmlIn::_tryLoad(textName(path));
    EXPECT_TRUE(document && document->first == u"projectData");
    return document ? document->second->getMapStorage() : mapStorage::_new();
  }
  // The saved file passes xmllint, reads back as the tree in memory, and
  // opens as an equal document.
  void expectSavedAndReopened(projectDataImpl& document) {
    document.saveData();
    auto root = saved();
    EXPECT_TRUE(readsBack(path, *root));
    auto again = open();
    EXPECT_EQ(again->includeDirectories(), document.includeDirectories());
    EXPECT_EQ(again->rulesKey(), document.rulesKey());
    EXPECT_EQ(again->_getProjectItem_nd().size(), document._getProjectItem_nd().size());
    EXPECT_EQ(again->_getProjectSettings_nd().size(), document._getProjectSettings_nd().size());
  }
};

mapStoragePtr versioned(uint32_t version, std::initializer_list<std::pair<std::u16string, storagePtr>> children) {
  auto root = map(children);
  root->version(version);
  return root;
}

listStoragePtr values(std::initializer_list<std::u16string> texts) {
  auto node = listStorage::_new();
  for (const auto& text : texts) node->insert(value(text));
  return node;
}

mapStoragePtr linker(std::u16string rule) {
  return map({{u"name", value(u"MS")}, {u"rule", value(std::move(rule))}, {u"extra", value(u"")}});
}

TEST_F(ProjectDataTest, AMissingFileGivesAnEmptyDocumentWhoseSaveWritesOnlyTheVersion) {
  auto document = open();
  EXPECT_EQ(document->version(), 6u);
  EXPECT_TRUE(document->includeDirectories().empty());  // creates an empty list, pruned at save
  document->saveData();
  EXPECT_TRUE(sameTree(*versioned(6, {}), *saved()));
  EXPECT_TRUE(xmllintAccepts(path));
}

TEST_F(ProjectDataTest, AFileOfAnotherKindIsAnUnknownFormat) {
  auto expectUnknown = [&](const std::string& what) {
    auto e = exceptionOf([&] { open(); });
    EXPECT_EQ(e.kind(), u"exception::user") << what;
    EXPECT_EQ(e.extra(zrk::extraName::errorDescription), u"Unknown file format: %FILE") << what;
    EXPECT_EQ(e.extra(u"FILE"), textName(path)) << what;
  };
  auto root = versioned(6, {});
  write(*root, u"ProjectData");
  expectUnknown("root name in other case");
  write(*root, u"environment");
  expectUnknown("another root name");
  write(*list({value(u"x")}));
  expectUnknown("a list root");
  writeBytes(path, "");
  expectUnknown("no document");
  writeBytes(path, "<?xml version=\"1.0\"?><projectData-map");
  EXPECT_EQ(exceptionOf([&] { open(); }).kind(), u"xmlReader::readFailed");
}

TEST_F(ProjectDataTest, VersionsThatCannotBeUpgradedAreRefused) {
  for (uint32_t version : {7u, 3u, 0u}) {
    auto root = map({{u"pattern", value(u"p")}});
    if (version) root->version(version);
    write(*root);
    auto e = exceptionOf([&] { open(); });
    EXPECT_EQ(e.kind(), u"zrk\\projectData::versionMismatch");
    EXPECT_EQ(e.extra(zrk::extraName::errorDescription), u"Version mismatch");
    EXPECT_EQ(e.extra(u"Arguments"), zrk::format(u"Project file %s has version %d instead of %d", textName(path),
                                                   version, 6));
  }
}

TEST_F(ProjectDataTest, AVersion4FileBecomesVersion6) {
  auto root = versioned(4, {
      {u"item", list({map({{u"filename", value(u"Main.pro")}, {u"resource_id", value(u"1")}}),
                      map({{u"filename", value(u"util.pro")}}),
                      map({{u"filename", value(u"MAIN.PRO")}, {u"resource_id", value(u"2")}})})},
      {u"setting", set(u"target", {map({{u"target", value(u"Alpha")}}),
                                   map({{u"target", value(u"beta")}, {u"include_directory", values({u"b1", u"b2"})}}),
                                   map({{u"target", value(u"Gamma")}, {u"include_directory", values({u"g1"})}})})},
  });
  write(*root);
  auto document = open();
  EXPECT_EQ(document->version(), 6u);
  auto items = document->_getProjectItem_nd();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->fileName(), u"MAIN.PRO");  // the later of the two
  EXPECT_EQ(items[0]->resourceID(), u"2");
  EXPECT_EQ(items[1]->fileName(), u"util.pro");
  EXPECT_EQ(document->includeDirectories(), (texts{u"b1", u"b2"}));
  for (const auto& settings : document->_getProjectSettings_nd()) {
    auto target = std::static_pointer_cast<ide::storage::projectSettingsSupport>(settings);
    EXPECT_FALSE(target->storage()->contains(u"include_directory")) << zrk::toUtf8(target->target());
  }
  EXPECT_EQ(document->rulesKey(), u"NoLink");  // no linker rules in the first target
  EXPECT_FALSE(document->history().action_nd().empty());  // the upgrade's edits are recorded
  expectSavedAndReopened(*document);
}

TEST_F(ProjectDataTest, TheVersion6StepMovesTheFirstTargetsDirectoriesAndDerivesTheRulesKey) {
  auto root = versioned(5, {
      {u"setting", set(u"target", {map({{u"target", value(u"Win32")},
                                        {u"final_directory", value(u"Exe")},
                                        {u"intermediate_directory", value(u"Obj")},
                                        {u"linker_rule", list({linker(u"link /SUBSYSTEM:WINDOWS /DLL -b4096")})}}),
                                   map({{u"target", value(u"x64")},
                                        {u"final_directory", value(u"Exe64")},
                                        {u"linker_rule", list({linker(u"link -SCUI")})}})})},
  });
  write(*root);
  auto document = open();
  EXPECT_EQ(document->rulesKey(), u"DLL");
  EXPECT_EQ(document->finalDirectory(), u"Exe");
  EXPECT_EQ(document->intermediateDirectory(), u"Obj");
  auto win32 = document->_getProjectSettings(u"Win32");
  EXPECT_EQ(win32->_tryGetMacroVariable(u"Target.BaseDll"), u"0x00001000");
  EXPECT_EQ(win32->_tryGetMacroVariable(u"Target.Machine"), u"x86");
  EXPECT_EQ(document->_getProjectSettings(u"x64")->_tryGetMacroVariable(u"Target.DirPrefix"), u"64");
  EXPECT_EQ(document->_getProjectSettings(u"x64")->finalDirectoryObs(), u"");
  expectSavedAndReopened(*document);
}

TEST_F(ProjectDataTest, TheRulesKeyComesFromTheFirstLinkerRule) {
  const std::pair<std::vector<std::u16string>, std::u16string_view> cases[] = {
      {{}, u"NoLink"},
      {{u"link /SUBSYSTEM:WINDOWS /DLL"}, u"DLL"},
      {{u"link /subsystem:console"}, u"Console"},
      {{u"link /Subsystem:windows"}, u"GUI"},
      {{u"link -TPD"}, u"DLL"},
      {{u"link -SCUI"}, u"Console"},
      {{u"link -scui"}, u"GUI"},
      {{u"link/subsystem:console"}, u"GUI"},
      {{u"link", u"link -TPD"}, u"GUI"},
  };
  for (const auto& [rules, key] : cases) {
    std::vector<zrk::buildRules::linkerRule> linkerRules;
    for (const auto& rule : rules) linkerRules.push_back({u"MS", rule, u""});
    EXPECT_EQ(projectDataImpl::_getRulesKey(linkerRules), key) << (rules.empty() ? "" : zrk::toUtf8(rules[0]));
  }
}

TEST_F(ProjectDataTest, AVersion5FileWithARulesKeyKeepsItsSettings) {
  auto target = map({{u"target", value(u"Win32")}, {u"final_directory", value(u"Exe")},
                     {u"linker_rule", list({linker(u"link -b4096")})}});
  auto root = versioned(5, {{u"rules", value(u"GUI")}, {u"setting", set(u"target", {target})}});
  write(*root);
  auto document = open();
  EXPECT_EQ(document->version(), 6u);
  EXPECT_EQ(document->rulesKey(), u"GUI");
  auto win32 = document->_getProjectSettings(u"Win32");
  EXPECT_EQ(win32->finalDirectoryObs(), u"Exe");
  EXPECT_EQ(win32->linkerRulesObs().size(), 1u);
  EXPECT_TRUE(win32->_getMacroVariable_nd().empty());
}

TEST_F(ProjectDataTest, SettersRecordOnlyChangesOfText) {
  auto document = open();
  document->pattern(u"Console");
  ASSERT_EQ(document->history().action_nd().size(), 1u);
  document->pattern(u"Console");
  EXPECT_EQ(document->history().action_nd().size(), 1u);
  document->pattern(u"console");
  EXPECT_EQ(document->pattern(), u"console");
  EXPECT_EQ(document->history().action_nd().size(), 1u);  // the same node, updated: one entry
  document->description(u"");
  EXPECT_EQ(document->history().action_nd().size(), 2u);  // a new (empty) value node

  document->includeDirectories({u"$(ProDir)Inc", u"Lib"});
  size_t recorded = document->history().action_nd().size();
  document->includeDirectories({u"$(PRODIR)inc", u"LIB"});
  EXPECT_EQ(document->history().action_nd().size(), recorded);
  EXPECT_EQ(document->includeDirectories(), (texts{u"$(ProDir)Inc", u"Lib"}));
  document->includeDirectories({u"Lib"});
  EXPECT_EQ(document->includeDirectories(), texts{u"Lib"});
  document->macroVariables({u"A=1"});
  EXPECT_EQ(document->macroVariables(), texts{u"A=1"});
  expectSavedAndReopened(*document);
}

TEST_F(ProjectDataTest, TextsThatLookLikeDefaultsAreKeptAndEmptyOnesDropped) {
  auto document = open();
  document->pattern(u"0");
  document->description(u"false");
  document->debugDirectory(u"");
  document->saveData();
  EXPECT_FALSE(saved()->contains(u"debug_directory"));
  auto again = open();
  EXPECT_EQ(again->pattern(), u"0");
  EXPECT_EQ(again->description(), u"false");
}

TEST_F(ProjectDataTest, UpdateDataReplaysTheEditsOntoAFileChangedByAnotherProgram) {
  auto item = [](std::u16string name) { return map({{u"filename", value(std::move(name))}}); };
  write(*versioned(6, {{u"description", value(u"D")}, {u"item", set(u"filename", {item(u"old.pro")})}}));
  auto document = open();
  EXPECT_FALSE(document->_updateData());
  document->pattern(u"Mine");
  document->_addProjectItem(u"new.pro", u"");
  document->saveData();
  EXPECT_FALSE(document->_updateData());

  write(*versioned(6, {{u"description", value(u"Theirs")}, {u"item", set(u"filename", {item(u"their.pro")})}}));
  EXPECT_TRUE(document->_updateData());
  EXPECT_EQ(document->description(), u"Theirs");
  EXPECT_EQ(document->pattern(), u"Mine");
  ASSERT_EQ(document->_getProjectItem_nd().size(), 2u);
  EXPECT_EQ(document->_getProjectItem_nd()[0]->fileName(), u"new.pro");
  EXPECT_TRUE(document->history().action_nd().empty());
  auto root = saved();  // saved at once
  EXPECT_EQ(root->getValue(u"pattern"), u"Mine");
  EXPECT_EQ(root->getValue(u"description"), u"Theirs");
  EXPECT_FALSE(document->_updateData());
}

TEST_F(ProjectDataTest, UpdateDataSeesAnEmptyListMadeByAGetterAsAChange) {
  write(*versioned(6, {{u"description", value(u"D")}}));
  auto document = open();
  document->includeDirectories();
  EXPECT_TRUE(document->_updateData());
  EXPECT_FALSE(document->_updateData());
}

TEST_F(ProjectDataTest, UpdateDataKeepsAnUpgradedTreeAndRefusesAForeignFile) {
  write(*versioned(4, {{u"rules", value(u"GUI")}}));
  auto document = open();
  EXPECT_FALSE(document->_updateData());  // version 4 on disk, 6 in memory
  writeBytes(path, "");
  EXPECT_EQ(exceptionOf([&] { document->_updateData(); }).kind(), u"exception::user");
}

TEST_F(ProjectDataTest, ItemsAreReplacedAcrossCaseAndRemovedWhenPresent) {
  auto document = open();
  document->_addProjectItem(u"Main.pro", u"7");
  auto replaced = document->_addProjectItem(u"MAIN.PRO", u"");
  document->_addProjectItem(u"a.pro", u"1");
  auto items = document->_getProjectItem_nd();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->fileName(), u"a.pro");
  EXPECT_EQ(items[1]->fileName(), u"MAIN.PRO");
  EXPECT_EQ(items[1]->resourceID(), u"");
  replaced->resourceID(u"9");  // a view: the document changes
  EXPECT_EQ(document->_getProjectItem_nd()[1]->resourceID(), u"9");
  size_t recorded = document->history().action_nd().size();
  document->removeProjectItem(u"absent.pro");
  EXPECT_EQ(document->history().action_nd().size(), recorded);
  document->removeProjectItem(u"main.pro");
  EXPECT_EQ(document->_getProjectItem_nd().size(), 1u);
  EXPECT_EQ(argumentsOf([&] { document->_addProjectItem(u"", u"1"); }), u"No key (filename)");
  EXPECT_EQ(document->_getProjectItem_nd().size(), 1u);
  expectSavedAndReopened(*document);
  EXPECT_EQ(open()->_getProjectItem_nd()[0]->resourceID(), u"1");
}

TEST_F(ProjectDataTest, TargetSettingsAreFoundAcrossCaseAndNeedAName) {
  auto document = open();
  auto win32 = document->_getProjectSettings(u"Win32");
  win32->setMacroVariable(u"Target.Machine", u"x86");
  auto again = document->_getProjectSettings(u"WIN32");
  EXPECT_EQ(again->target(), u"Win32");
  EXPECT_EQ(again->_tryGetMacroVariable(u"Target.Machine"), u"x86");
  EXPECT_EQ(document->_getProjectSettings_nd().size(), 1u);
  EXPECT_EQ(argumentsOf([&] { document->_getProjectSettings(u""); }), u"No key (target)");
  EXPECT_EQ(document->_getProjectSettings_nd().size(), 1u);
  expectSavedAndReopened(*document);
}

}  // namespace
}  // namespace storage::testing
