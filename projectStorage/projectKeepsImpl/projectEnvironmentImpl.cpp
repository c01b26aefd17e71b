#include "projectStorage/projectKeepsImpl/projectEnvironmentImpl.h"

#include <source_location>

#include "foundation/path.h"
#include "projectStorage/projectKeepsImpl/bookmarkSupport.h"
#include "projectStorage/projectKeepsImpl/documentSupport.h"
#include "projectStorage/projectKeepsImpl/historySupport.h"
#include "projectStorage/projectKeepsImpl/settingsSupport.h"
#include "projectStorage/storage/xmlOut.h"

namespace ide::storage {
namespace {

constexpr std::u16string_view rootName = u"environment";
constexpr uint32_t savedVersion = 2;

::storage::mapStoragePtr bookmarkMap(const std::shared_ptr<zrk::bookmark>& bookmark) {
  return supportOf<bookmarkSupport>(bookmark, u"ide::storage::bookmarkSupport", u"zrk::bookmark")->storage();
}

}  // namespace

projectEnvironmentImpl::projectEnvironmentImpl(std::u16string fileName, zrk::platform::SettingsStore settings)
    : commonEnvironmentSupport(nullptr, std::make_shared<environmentTerms>()),
      file_(std::move(fileName)),
      settings_(std::move(settings)),
      eventRecorder_([](const zrk::programPoint&, const std::u16string&) {}) {
  rootStorage_ = loadRootOrEmpty(file_, rootName);
}

std::shared_ptr<zrk::projectEnvironment> projectEnvironmentImpl::_new(const std::u16string& fileName,
                                                                      zrk::platform::SettingsStore settings) {
  return std::make_shared<projectEnvironmentImpl>(fileName, std::move(settings));
}

bool projectEnvironmentImpl::reportedInvalid(zrk::validator& record, std::u16string_view operationName) {
  auto message = record._isInvalid();
  if (!message) return false;
  auto here = std::source_location::current();
  eventRecorder_({u"ide::storage::projectEnvironmentImpl", std::u16string(operationName),
                  {zrk::path::fromHostPath(here.file_name()), here.line(), 0}},
                 *message);
  return true;
}

std::shared_ptr<zrk::window> projectEnvironmentImpl::_updateWindow(const std::shared_ptr<zrk::window>& window) {
  std::u16string kind = window->winKind();
  for (const auto& stored : _getWindow_nd()) {
    if (stored->winKind() != kind) continue;
    stored->winRect(window->winRect());
    stored->winCursor(window->winCursor());
    stored->winOpened(window->winOpened());
    stored->winMinimized(window->winMinimized());
    return stored;
  }
  addWindow(window);
  return window;
}

std::vector<std::shared_ptr<zrk::window>> projectEnvironmentImpl::_getWindow_nd() {
  std::vector<std::shared_ptr<zrk::window>> records;
  // A copy of the elements: the event recorder may change the list.
  auto elements = windows()->getAll_nd();
  for (const auto& element : elements) {
    auto record = windowSupport::_load(element);
    if (!reportedInvalid(*record, u"getWindow_nd")) records.push_back(std::move(record));
  }
  return records;
}

std::vector<std::shared_ptr<zrk::exception>> projectEnvironmentImpl::_getException_nd() {
  auto list = exceptions();
  // A copy of the elements: removing changes the list.
  auto elements = list->getAll_nd();
  std::vector<std::shared_ptr<zrk::exception>> rules;
  for (const auto& element : elements) {
    auto rule = exceptionSupport::_load(element, terms_);
    if (rule->exType() == zrk::exception::exceptionType(zrk::exceptionDomains::etCode{0}))
      list->remove(element);
    else
      rules.push_back(std::move(rule));
  }
  return rules;
}

void projectEnvironmentImpl::saveEnvironment() {
  if (file_.name().empty()) return;
  rootStorage_->version(savedVersion);
  ::storage::xmlOut::save(file_, rootName, *rootStorage_, true, settings_);
}

std::shared_ptr<zrk::settings> projectEnvironmentImpl::_getSettings() {
  if (auto node = rootStorage_->tryGet(u"setting")) return settingsSupport::_load(node);
  auto record = settingsSupport::_create();
  rootStorage_->set(u"setting", record->storage());
  return record;
}

std::shared_ptr<zrk::history> projectEnvironmentImpl::_getHistory(std::u16string_view name) {
  ::storage::mapStoragePtr histories;
  if (auto node = rootStorage_->tryGet(u"historic")) {
    histories = node->getMapStorage();
  } else {
    histories = ::storage::mapStorage::_new();
    rootStorage_->set(u"historic", histories);
  }
  return historySupport::_load(histories->getListStorage(name));
}

std::shared_ptr<zrk::bookmark> projectEnvironmentImpl::_createBookmark(const zrk::bookmark::bookmarkAddress& address,
                                                                       const zrk::bookmark::bookmarkKind& kind,
                                                                       std::u16string comment,
                                                                       std::u16string action) {
  return bookmarkSupport::_create(address, kind, std::move(comment), std::move(action), terms_);
}

std::u16string projectEnvironmentImpl::_exportBookmarks(const cursorList& cursors,
                                                        const std::vector<std::shared_ptr<zrk::bookmark>>& bookmarks) {
  std::vector<::storage::mapStoragePtr> items;
  for (const auto& bookmark : bookmarks) items.push_back(bookmarkMap(bookmark));
  return exportText(*terms_, cursors, &items);
}

std::optional<std::vector<std::shared_ptr<zrk::bookmark>>> projectEnvironmentImpl::_tryImportBookmarks(
    std::u16string_view text, bool breakpoints) {
  auto items = tryImportItems(text);
  if (!items) return std::nullopt;
  std::vector<std::shared_ptr<zrk::bookmark>> records;
  for (const auto& item : *items) {
    auto record = bookmarkSupport::_load(item, terms_);
    bool breakpoint = !std::holds_alternative<zrk::bookmarkDomains::bm>(record->bmKind());
    if (breakpoint == breakpoints) records.push_back(std::move(record));
  }
  if (records.empty()) return std::nullopt;
  return records;
}

void projectEnvironmentImpl::addBookmark(const std::shared_ptr<zrk::bookmark>& bookmark) {
  bookmarks()->insert(bookmarkMap(bookmark));
}

void projectEnvironmentImpl::removeBookmark(const std::shared_ptr<zrk::bookmark>& bookmark) {
  bookmarks()->remove(bookmarkMap(bookmark));
}

std::vector<std::shared_ptr<zrk::bookmark>> projectEnvironmentImpl::_getBookmark_nd() {
  std::vector<std::shared_ptr<zrk::bookmark>> records;
  // A copy of the elements: the event recorder may change the list.
  auto elements = bookmarks()->getAll_nd();
  for (const auto& element : elements) {
    auto record = bookmarkSupport::_load(element, terms_);
    if (!reportedInvalid(*record, u"getBookmark_nd")) records.push_back(std::move(record));
  }
  return records;
}

std::shared_ptr<zrk::window> projectEnvironmentImpl::_getWindowStruct(std::u16string fileName) {
  return windowSupport::_create(u"", {}, {std::move(fileName), 0, 0}, false, false);
}

}  // namespace ide::storage
