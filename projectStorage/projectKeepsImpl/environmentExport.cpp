#include "projectStorage/projectKeepsImpl/environmentExport.h"

#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/valueStorage.h"
#include "projectStorage/storage/xmlIn.h"
#include "projectStorage/storage/xmlOut.h"

namespace ide::storage {
namespace {

constexpr std::u16string_view exportRoot = u"export";

// The root map's list under key, or null.
::storage::listStoragePtr tryRootList(std::u16string_view text, std::u16string_view key) {
  auto document = ::storage::xmlIn::_tryLoadFromString(text);
  auto root = document ? document->second->tryGetMapStorage() : nullptr;
  auto child = root ? root->tryGet(key) : nullptr;
  return child ? child->tryGetListStorage() : nullptr;
}

}  // namespace

std::u16string exportText(const environmentTerms& terms, const zrk::commonEnvironment::cursorList& cursors,
                          const std::vector<::storage::mapStoragePtr>* items) {
  auto root = ::storage::mapStorage::_new();
  auto cursorList = ::storage::listStorage::_new();
  for (const auto& cursor : cursors) cursorList->insert(::storage::valueStorage::create(terms.cursorText(cursor)));
  root->set(u"cursor", cursorList);
  if (items) {
    auto itemList = ::storage::listStorage::_new();
    for (const auto& item : *items) itemList->insert(item);
    root->set(u"item", itemList);
  }
  return ::storage::xmlOut::_saveIntoString(exportRoot, *root, true);
}

std::optional<std::vector<::storage::storagePtr>> tryImportItems(std::u16string_view text) {
  auto items = tryRootList(text, u"item");
  if (!items) return std::nullopt;
  return std::vector<::storage::storagePtr>(items->getAll_nd().begin(), items->getAll_nd().end());
}

std::optional<zrk::commonEnvironment::cursorList> tryImportCursors(const environmentTerms& terms,
                                                                   std::u16string_view text) {
  auto list = tryRootList(text, u"cursor");
  if (!list) return std::nullopt;
  zrk::commonEnvironment::cursorList cursors;
  for (const auto& element : list->getAll_nd()) {
    auto value = element->tryGetValueStorage();
    if (auto cursor = value ? terms.tryCursor(value->value()) : std::nullopt) cursors.push_back(std::move(*cursor));
  }
  if (cursors.empty()) return std::nullopt;
  return cursors;
}

}  // namespace ide::storage
