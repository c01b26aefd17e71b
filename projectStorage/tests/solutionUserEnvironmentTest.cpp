// The solution environment (its project and folder entries in a file) and
// the user environment (find options, windows and rules in a settings
// value).
#include <gtest/gtest.h>

#include "projectStorage/projectKeepsImpl/solutionEnvironmentImpl.h"
#include "projectStorage/projectKeepsImpl/userEnvironmentImpl.h"
#include "projectStorage/storage/registrySupport.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

using namespace zrk::exceptionDomains;
using ide::storage::solutionEnvironmentImpl;
using ide::storage::userEnvironmentImpl;

const std::string declaration = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
const std::u16string textDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>";
constexpr std::u16string_view userKey = u"Software\\Tolvern Systems\\Zarnik6\\settings";
constexpr std::u16string_view userValue = u"UserEnvironment";

class SolutionEnvironmentTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  zrk::platform::SettingsStore settings{folder.file("settings")};
  std::string path = folder.file("main.solution");

  std::shared_ptr<zrk::solutionEnvironment> open(const std::string& file) {
    return solutionEnvironmentImpl::_new(textName(file), settings);
  }
  static std::vector<std::u16string> names(const std::vector<std::shared_ptr<zrk::project>>& entries) {
    std::vector<std::u16string> names;
    for (const auto& entry : entries) names.push_back(entry->projectFileName());
    return names;
  }
};

TEST_F(SolutionEnvironmentTest, ProjectsAndFoldersAreKeptApartAndSavedByteForByte) {
  auto solution = open(path);
  EXPECT_TRUE(solution->_getProject_nd().empty());
  auto unsaved = solution->_createProject(u"never.zrkprj");
  solution->addProject(solution->_createProject(u"A\\One.zrkprj"));
  solution->addProject(solution->_createProject(u"two.zrkprj"));
  solution->addFolder(solution->_createFolder(u"Tools"));
  EXPECT_EQ(names(solution->_getProject_nd()), (std::vector<std::u16string>{u"A\\One.zrkprj", u"two.zrkprj"}));
  EXPECT_EQ(names(solution->_getFolder_nd()), (std::vector<std::u16string>{u"Tools"}));
  solution->_getProject_nd().at(1)->projectFileName(u"Two.zrkprj");
  solution->saveEnvironment();
  EXPECT_EQ(readBytes(path), declaration +
                                 "\r\n<solutionenvironment-map>"
                                 "\r\n  <folderlist-list>"
                                 "\r\n    <folderlist-map filename=\"Tools\" />"
                                 "\r\n  </folderlist-list>"
                                 "\r\n  <projectlist-list>"
                                 "\r\n    <projectlist-map filename=\"A\\One.zrkprj\" />"
                                 "\r\n    <projectlist-map filename=\"Two.zrkprj\" />"
                                 "\r\n  </projectlist-list>"
                                 "\r\n</solutionenvironment-map>");
  EXPECT_TRUE(xmllintAccepts(path));

  auto again = open(path);
  EXPECT_EQ(names(again->_getProject_nd()), (std::vector<std::u16string>{u"A\\One.zrkprj", u"Two.zrkprj"}));
  again->removeProject(again->_createProject(u"Two.zrkprj"));
  EXPECT_EQ(again->_getProject_nd().size(), 2u);
  again->removeFolder(again->_getProject_nd().at(0));  // not a folder entry
  EXPECT_EQ(again->_getFolder_nd().size(), 1u);
  again->removeProject(again->_getProject_nd().at(1));
  EXPECT_EQ(names(again->_getProject_nd()), (std::vector<std::u16string>{u"A\\One.zrkprj"}));
}

TEST_F(SolutionEnvironmentTest, EmptyNamesForeignFilesAndBrokenEntries) {
  auto memory = open(std::string());
  memory->addProject(memory->_createProject(u"p"));
  memory->saveEnvironment();
  EXPECT_EQ(memory->_getProject_nd().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

  documentFile file(textName(path));
  xmlOut::save(file, u"environment", *map({{u"projectlist", list({map({{u"filename", value(u"p")}})})}}), false,
               settings);
  EXPECT_TRUE(open(path)->_getProject_nd().empty());

  xmlOut::save(file, u"solutionenvironment",
               *map({{u"projectlist", list({map({}), value(u"x")})}, {u"folderlist", value(u"y")}}), false, settings);
  auto broken = open(path);
  EXPECT_EQ(runTimeErrorOf([&] { broken->_getFolder_nd(); }).code(), 306u);
  EXPECT_EQ(runTimeErrorOf([&] { broken->_getProject_nd(); }).code(), 306u);  // its second element
  auto nameless = ide::storage::projectSupport::_load(mapStorage::_new());
  EXPECT_EQ(exceptionOf([&] { nameless->projectFileName(); }).extra(zrk::extraName::errorDescription),
            u"The map does not contain the key: filename");
}

class UserEnvironmentTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  zrk::platform::SettingsStore settings{folder.file("settings")};

  std::shared_ptr<zrk::userEnvironment> open(std::u16string subKey = std::u16string(userKey),
                                             std::u16string valueName = std::u16string(userValue)) {
    return userEnvironmentImpl::_new(settings, subKey, valueName);
  }
  std::u16string storedText() { return registrySupport::_getRegistryValue(settings, userKey, userValue); }
};

TEST_F(UserEnvironmentTest, FindOptionsAreStoredInTheSettingsValue) {
  auto environment = open();
  auto options = environment->_getSettings();
  EXPECT_FALSE(options->regularExpression() || options->wholeWords() || options->caseSensitive() ||
               options->inSelection() || options->incrementalFind());
  auto second = environment->_getSettings();
  options->caseSensitive(true);
  options->wholeWords(false);
  EXPECT_TRUE(second->caseSensitive());  // two views of one map
  environment->saveEnvironment();
  EXPECT_EQ(storedText(), textDeclaration + u"\r\n<environment-map>"
                                            u"\r\n  <setting-map casesens=\"true\" />"
                                            u"\r\n</environment-map>");
  EXPECT_TRUE(xmllintAcceptsText(folder.file("user.xml"), storedText()));
  auto again = open();
  EXPECT_TRUE(again->_getSettings()->caseSensitive());
  EXPECT_FALSE(again->_getSettings()->wholeWords());
}

TEST_F(UserEnvironmentTest, WindowsAndRulesAreNeitherMergedNorDropped) {
  auto environment = open();
  auto window = environment->_createWindow(u"Variables", {0, 0, 10, 10}, {}, true, false);
  EXPECT_EQ(environment->_updateWindow(window), window);
  EXPECT_TRUE(environment->_getWindow_nd().empty());
  environment->addWindow(window);
  environment->addWindow(environment->_createWindow(u"Variables", {1, 1, 2, 2}, {}, false, false));
  environment->addException(environment->_createException(etCode{0}, break_{}, u"", true));
  environment->addException(environment->_createException(etCode{0}, continue_{}, u"", true));
  EXPECT_EQ(environment->_getException_nd().size(), 2u);
  environment->saveEnvironment();

  auto again = open();
  EXPECT_EQ(again->_getWindow_nd().size(), 2u);
  auto rules = again->_getException_nd();
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0]->exType(), zrk::exception::exceptionType(etCode{0}));
  EXPECT_EQ(again->_getException_nd().size(), 2u);
  again->removeException(rules[0]);
  again->removeWindow(again->_getWindow_nd().at(1));
  again->saveEnvironment();
  auto third = open();
  EXPECT_EQ(third->_getException_nd().size(), 1u);
  EXPECT_EQ(third->_getWindow_nd().at(0)->winKind(), u"Variables");
  // The text stored reads back as the tree written.
  auto document = xmlIn::_tryLoadFromString(storedText());
  ASSERT_TRUE(document);
  EXPECT_TRUE(xmllintAcceptsText(folder.file("user.xml"), storedText()));
  EXPECT_TRUE(sameTree(*static_cast<userEnvironmentImpl&>(*third).rootStorage(), *document->second));
}

TEST_F(UserEnvironmentTest, EmptyNamesForeignTextsAndFailedWrites) {
  for (auto [subKey, valueName] : {std::pair<std::u16string, std::u16string>{u"", u"v"}, {u"k", u""}}) {
    auto memory = open(subKey, valueName);
    memory->_getSettings()->regularExpression(true);
    memory->saveEnvironment();
    EXPECT_TRUE(memory->_getSettings()->regularExpression());
  }
  EXPECT_FALSE(std::filesystem::exists(folder.file("settings")));

  for (std::u16string_view text : {u"<?xml version=\"1.0\"?><solutionenvironment-map regexp=\"true\"/>",
                                   u"not xml", u"<?xml version=\"1.0\"?><environment>x</environment>"}) {
    registrySupport::setRegistryMulti(settings, userKey, userValue, text);
    EXPECT_TRUE(open()->_getWindow_nd().empty()) << zrk::toUtf8Lossy(text);
    EXPECT_FALSE(open()->_getSettings()->regularExpression());
  }

  writeBytes(folder.file("blocker"), "");
  auto unwritable = userEnvironmentImpl::_new(zrk::platform::SettingsStore(folder.file("blocker") + "/settings"),
                                              std::u16string(userKey), std::u16string(userValue));
  EXPECT_EQ(exceptionOf([&] { unwritable->saveEnvironment(); }).kind(), u"zrk::settings::writeFailed");
}

}  // namespace
}  // namespace storage::testing
