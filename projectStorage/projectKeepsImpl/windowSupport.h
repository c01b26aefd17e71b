// The view of one saved window: a map with "kind", the rectangle "x1",
// "y1", "x2", "y2", the source position "filename", "line", "pos", and the
// flags "opened" and "minimized". Missing keys read "", 0 or false.
#pragma once

#include "projectStorage/projectKeepsImpl/environment.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

class windowSupport final : public zrk::window {
 public:
  explicit windowSupport(::storage::mapStoragePtr map) : storage_(std::move(map)) {}
  // A view of the node, which must be a map (else 306).
  static std::shared_ptr<windowSupport> _load(const ::storage::storagePtr& node);
  // A new map with the five properties written in order.
  static std::shared_ptr<windowSupport> _create(std::u16string kind, const zrk::rct& rectangle,
                                                const zrk::sourceCursor& cursor, bool opened, bool minimized);

  // A window record is never invalid.
  std::optional<std::u16string> _isInvalid() override { return std::nullopt; }
  void winKind(std::u16string kind) override;
  std::u16string winKind() const override { return storage_->getValue(u"kind"); }
  void winRect(const zrk::rct& rectangle) override;
  zrk::rct winRect() const override;
  void winCursor(const zrk::sourceCursor& cursor) override;
  zrk::sourceCursor winCursor() const override;
  void winOpened(bool opened) override;
  bool winOpened() const override { return storage_->getValue_boolean(u"opened"); }
  void winMinimized(bool minimized) override;
  bool winMinimized() const override { return storage_->getValue_boolean(u"minimized"); }

  void storage(::storage::mapStoragePtr map) { storage_ = std::move(map); }
  const ::storage::mapStoragePtr& storage() const { return storage_; }

 private:
  ::storage::mapStoragePtr storage_;
};

}  // namespace ide::storage
