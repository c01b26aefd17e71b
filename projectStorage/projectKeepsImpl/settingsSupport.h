// The view of a project environment's "setting" map: five texts and three
// flags. Missing keys read "" or false.
#pragma once

#include "projectStorage/projectKeepsImpl/environment.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

class settingsSupport final : public zrk::settings {
 public:
  explicit settingsSupport(::storage::mapStoragePtr map) : storage_(std::move(map)) {}
  // A view of the node, which must be a map (else 306).
  static std::shared_ptr<settingsSupport> _load(const ::storage::storagePtr& node);
  // A view of a new empty map.
  static std::shared_ptr<settingsSupport> _create();

  void currentPlatform(std::u16string text) override { setText(u"platform", std::move(text)); }
  std::u16string currentPlatform() const override { return storage_->getValue(u"platform"); }
  void executableFile(std::u16string text) override { setText(u"executable", std::move(text)); }
  std::u16string executableFile() const override { return storage_->getValue(u"executable"); }
  void externalProject(std::u16string text) override { setText(u"extproject", std::move(text)); }
  std::u16string externalProject() const override { return storage_->getValue(u"extproject"); }
  void workingFolder(std::u16string text) override { setText(u"workfolder", std::move(text)); }
  std::u16string workingFolder() const override { return storage_->getValue(u"workfolder"); }
  void resourceUpdateTime(std::u16string text) override { setText(u"resupdate", std::move(text)); }
  std::u16string resourceUpdateTime() const override { return storage_->getValue(u"resupdate"); }
  void breakOnException(bool on) override { setFlag(u"breakon", on); }
  bool breakOnException() const override { return storage_->getValue_boolean(u"breakon"); }
  void noticeSaving(bool on) override { setFlag(u"noticesave", on); }
  bool noticeSaving() const override { return storage_->getValue_boolean(u"noticesave"); }
  void readmeWasOpen(bool on) override { setFlag(u"readmeopen", on); }
  bool readmeWasOpen() const override { return storage_->getValue_boolean(u"readmeopen"); }

  void storage(::storage::mapStoragePtr map) { storage_ = std::move(map); }
  const ::storage::mapStoragePtr& storage() const { return storage_; }

 private:
  void setText(std::u16string_view key, std::u16string text);
  void setFlag(std::u16string_view key, bool on);

  ::storage::mapStoragePtr storage_;
};

}  // namespace ide::storage
