#include "projectStorage/projectKeepsImpl/historySupport.h"

#include "projectStorage/projectKeepsImpl/documentSupport.h"
#include "projectStorage/storage/valueStorage.h"

namespace ide::storage {

historySupport::historySupport(::storage::listStoragePtr list)
    : storage_(std::move(list)), comparator_(::storage::compareOrdinal) {
  storage_->elementLimit(defaultLimit);
}

std::shared_ptr<historySupport> historySupport::_load(const ::storage::storagePtr& node) {
  return std::make_shared<historySupport>(node->getListStorage());
}

std::vector<std::u16string> historySupport::_getHistoryList() { return valueTexts(*storage_); }

std::u16string historySupport::_getLastValue() {
  if (storage_->isEmpty()) return {};
  return storage_->getAll_nd().front()->getValueStorage()->value();
}

void historySupport::removeValue(std::u16string_view value) {
  // A copy of the elements: removing changes the list.
  auto elements = storage_->getAll_nd();
  for (const auto& element : elements)
    if (comparator_(element->getValueStorage()->value(), value) == 0) storage_->remove(element);
}

void historySupport::addValue(std::u16string value) {
  removeValue(value);
  storage_->insertFirst(::storage::valueStorage::create(std::move(value)));
}

std::optional<uint32_t> historySupport::_tryGetIndex(std::u16string_view value) {
  auto texts = _getHistoryList();
  for (uint32_t i = 0; i < texts.size(); ++i)
    if (comparator_(texts[i], value) == 0) return i;
  return std::nullopt;
}

}  // namespace ide::storage
