#include "projectStorage/projectKeepsImpl/settingsSupport.h"

#include "projectStorage/storage/valueStorage.h"

namespace ide::storage {

std::shared_ptr<settingsSupport> settingsSupport::_load(const ::storage::storagePtr& node) {
  return std::make_shared<settingsSupport>(node->getMapStorage());
}

std::shared_ptr<settingsSupport> settingsSupport::_create() {
  return std::make_shared<settingsSupport>(::storage::mapStorage::_new());
}

void settingsSupport::setText(std::u16string_view key, std::u16string text) {
  storage_->set(std::u16string(key), ::storage::valueStorage::create(std::move(text)));
}

void settingsSupport::setFlag(std::u16string_view key, bool on) {
  storage_->set(std::u16string(key), ::storage::valueStorage::create_boolean(on));
}

}  // namespace ide::storage
