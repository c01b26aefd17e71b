// The operations both environments share, over a root map: window and
// exception-rule records, their lists "window" and "exception" (made empty
// on first access), and the export and import of positions and rules. The
// documents add their own enumerations, window update and saving.
#pragma once

#include <memory>
#include <utility>

#include "projectStorage/projectKeepsImpl/environment.h"
#include "projectStorage/projectKeepsImpl/environmentExport.h"
#include "projectStorage/projectKeepsImpl/environmentTerms.h"
#include "projectStorage/projectKeepsImpl/exceptionSupport.h"
#include "projectStorage/projectKeepsImpl/recordSupport.h"
#include "projectStorage/projectKeepsImpl/windowSupport.h"
#include "projectStorage/storage/listStorage.h"

namespace ide::storage {

template <typename Interface>
class commonEnvironmentSupport : public Interface {
 public:
  using windowPtr = std::shared_ptr<zrk::window>;
  using exceptionPtr = std::shared_ptr<zrk::exception>;

  std::shared_ptr<zrk::window> _createWindow(zrk::commonEnvironment::windowKind kind, const zrk::rct& rectangle,
                                             const zrk::sourceCursor& cursor, bool opened, bool minimized) override {
    return windowSupport::_create(std::move(kind), rectangle, cursor, opened, minimized);
  }
  void addWindow(const windowPtr& window) override { windows()->insert(mapOf(window)); }
  void removeWindow(const windowPtr& window) override { windows()->remove(mapOf(window)); }

  exceptionPtr _createException(const zrk::exception::exceptionType& type,
                                const zrk::exception::exceptionResponse& response, std::u16string comment,
                                bool enable) override {
    return exceptionSupport::_create(type, response, std::move(comment), enable, terms_);
  }
  std::u16string _exportExceptions(const zrk::commonEnvironment::cursorList& cursors,
                                   const std::vector<exceptionPtr>& rules) override {
    std::vector<::storage::mapStoragePtr> items;
    for (const auto& rule : rules) items.push_back(mapOf(rule));
    return exportText(*terms_, cursors, &items);
  }
  std::optional<std::vector<exceptionPtr>> _tryImportExceptions(std::u16string_view text) override {
    auto items = tryImportItems(text);
    if (!items) return std::nullopt;
    std::vector<exceptionPtr> rules;
    for (const auto& item : *items) rules.push_back(exceptionSupport::_load(item, terms_));
    if (rules.empty()) return std::nullopt;
    return rules;
  }
  void addException(const exceptionPtr& rule) override { exceptions()->insert(mapOf(rule)); }
  void removeException(const exceptionPtr& rule) override { exceptions()->remove(mapOf(rule)); }
  std::u16string _exportCursors(const zrk::commonEnvironment::cursorList& cursors) override {
    return exportText(*terms_, cursors, nullptr);
  }
  std::optional<zrk::commonEnvironment::cursorList> _tryImportCursors(std::u16string_view text) override {
    return tryImportCursors(*terms_, text);
  }

  const ::storage::mapStoragePtr& rootStorage() const { return rootStorage_; }

 protected:
  commonEnvironmentSupport(::storage::mapStoragePtr root, std::shared_ptr<const environmentTerms> terms)
      : rootStorage_(std::move(root)), terms_(std::move(terms)) {}

  ::storage::listStoragePtr windows() { return rootStorage_->getListStorage(u"window"); }
  ::storage::listStoragePtr exceptions() { return rootStorage_->getListStorage(u"exception"); }

  static ::storage::mapStoragePtr mapOf(const windowPtr& window) {
    return supportOf<windowSupport>(window, u"ide::storage::windowSupport", u"zrk::window")->storage();
  }
  static ::storage::mapStoragePtr mapOf(const exceptionPtr& rule) {
    return supportOf<exceptionSupport>(rule, u"ide::storage::exceptionSupport", u"zrk::exception")->storage();
  }

  ::storage::mapStoragePtr rootStorage_;
  std::shared_ptr<const environmentTerms> terms_;
};

}  // namespace ide::storage
