#include "projectStorage/projectKeepsImpl/windowSupport.h"

#include "projectStorage/storage/valueStorage.h"

namespace ide::storage {

using ::storage::valueStorage;

std::shared_ptr<windowSupport> windowSupport::_load(const ::storage::storagePtr& node) {
  return std::make_shared<windowSupport>(node->getMapStorage());
}

std::shared_ptr<windowSupport> windowSupport::_create(std::u16string kind, const zrk::rct& rectangle,
                                                      const zrk::sourceCursor& cursor, bool opened, bool minimized) {
  auto record = std::make_shared<windowSupport>(::storage::mapStorage::_new());
  record->winKind(std::move(kind));
  record->winRect(rectangle);
  record->winCursor(cursor);
  record->winOpened(opened);
  record->winMinimized(minimized);
  return record;
}

void windowSupport::winKind(std::u16string kind) { storage_->set(u"kind", valueStorage::create(std::move(kind))); }

void windowSupport::winRect(const zrk::rct& rectangle) {
  storage_->set(u"x1", valueStorage::create_integer(rectangle.left));
  storage_->set(u"y1", valueStorage::create_integer(rectangle.top));
  storage_->set(u"x2", valueStorage::create_integer(rectangle.right));
  storage_->set(u"y2", valueStorage::create_integer(rectangle.bottom));
}

zrk::rct windowSupport::winRect() const {
  return {storage_->getValue_integer(u"x1"), storage_->getValue_integer(u"y1"), storage_->getValue_integer(u"x2"),
          storage_->getValue_integer(u"y2")};
}

void windowSupport::winCursor(const zrk::sourceCursor& cursor) {
  storage_->set(u"filename", valueStorage::create(cursor.fileName));
  storage_->set(u"line", valueStorage::create_unsigned(cursor.line));
  storage_->set(u"pos", valueStorage::create_unsigned(cursor.position));
}

zrk::sourceCursor windowSupport::winCursor() const {
  return {storage_->getValue(u"filename"), storage_->getValue_unsigned(u"line"), storage_->getValue_unsigned(u"pos")};
}

void windowSupport::winOpened(bool opened) { storage_->set(u"opened", valueStorage::create_boolean(opened)); }

void windowSupport::winMinimized(bool minimized) {
  storage_->set(u"minimized", valueStorage::create_boolean(minimized));
}

}  // namespace ide::storage
