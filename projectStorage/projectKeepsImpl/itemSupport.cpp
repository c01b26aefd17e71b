#include "projectStorage/projectKeepsImpl/itemSupport.h"

#include "projectStorage/storage/valueStorage.h"

namespace ide::storage {

std::shared_ptr<itemSupport> itemSupport::_load(const ::storage::storagePtr& member) {
  return std::make_shared<itemSupport>(member->getMapStorage());
}

std::shared_ptr<itemSupport> itemSupport::_create(std::u16string fileName, std::u16string resourceId) {
  auto member = ::storage::mapStorage::_new();
  member->setValue(u"filename", std::move(fileName));
  auto item = std::make_shared<itemSupport>(std::move(member));
  item->resourceID(std::move(resourceId));
  return item;
}

void itemSupport::resourceID(std::u16string id) {
  storage_->set(u"resource_id", ::storage::valueStorage::create(std::move(id)));
}

}  // namespace ide::storage
