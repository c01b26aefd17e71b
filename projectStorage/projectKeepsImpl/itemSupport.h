// A view of one member map of a project document's "item" set.
#pragma once

#include <memory>

#include "projectStorage/projectKeepsImpl/projectData.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

class itemSupport final : public zrk::projectItem {
 public:
  explicit itemSupport(::storage::mapStoragePtr member) : storage_(std::move(member)) {}
  // A view of an existing member; a node that is no map raises the invalid
  // object conversion error (306).
  static std::shared_ptr<itemSupport> _load(const ::storage::storagePtr& member);
  // A new member map holding "filename" and "resource_id", filed nowhere.
  static std::shared_ptr<itemSupport> _create(std::u16string fileName, std::u16string resourceId);

  std::u16string fileName() const override { return storage_->getValue(u"filename"); }
  void resourceID(std::u16string id) override;
  std::u16string resourceID() const override { return storage_->getValue(u"resource_id"); }

  void storage(::storage::mapStoragePtr member) { storage_ = std::move(member); }
  const ::storage::mapStoragePtr& storage() const { return storage_; }

 private:
  ::storage::mapStoragePtr storage_;
};

}  // namespace ide::storage
