// The version data document over one file (root "versionData"), read once
// when it is made; a missing or foreign file gives an empty document, which
// its first save writes over.
#pragma once

#include <memory>

#include "platform/settingsStore.h"
#include "projectStorage/projectKeepsImpl/versionData.h"
#include "projectStorage/storage/documentFile.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

class versionDataImpl final : public zrk::versionData {
 public:
  // settings: where the writer's debug switch is read.
  versionDataImpl(std::u16string fileName, zrk::platform::SettingsStore settings);
  static std::shared_ptr<zrk::versionData> _new(const std::u16string& fileName,
                                                zrk::platform::SettingsStore settings);

  void company(std::u16string text) override { setText(u"company", std::move(text)); }
  std::u16string company() const override { return text(u"company"); }
  void author(std::u16string text) override { setText(u"author", std::move(text)); }
  std::u16string author() const override { return text(u"author"); }
  void copyright(std::u16string text) override { setText(u"copyright", std::move(text)); }
  std::u16string copyright() const override { return text(u"copyright"); }
  void trademarks(std::u16string text) override { setText(u"trademarks", std::move(text)); }
  std::u16string trademarks() const override { return text(u"trademarks"); }
  void fileVersion(versionType version) override { setVersion(u"file_version", version); }
  versionType fileVersion() const override { return getVersion(u"file_version"); }
  void productVersion(versionType version) override { setVersion(u"product_version", version); }
  versionType productVersion() const override { return getVersion(u"product_version"); }
  void ffDebug(bool on) override { setFlag(u"debug", on); }
  bool ffDebug() const override { return flag(u"debug"); }
  void ffPrerelease(bool on) override { setFlag(u"prerelease", on); }
  bool ffPrerelease() const override { return flag(u"prerelease"); }
  void ffPatched(bool on) override { setFlag(u"patched", on); }
  bool ffPatched() const override { return flag(u"patched"); }
  void ffSpecialBuild(bool on) override { setFlag(u"special", on); }
  bool ffSpecialBuild() const override { return flag(u"special"); }
  void ffPrivateBuild(bool on) override { setFlag(u"private", on); }
  bool ffPrivateBuild() const override { return flag(u"private"); }
  void saveData() override;

  // "%d.%d.%d.%d"; and back: exactly four parts split at every ".", else
  // 0.0.0.0, a part that is no integer giving 0.
  static std::u16string _getStringFromVersion(const versionType& version);
  static versionType _getVersionFromString(std::u16string_view text);

 private:
  void setText(std::u16string_view key, std::u16string text);
  void setVersion(std::u16string_view key, const versionType& version);
  void setFlag(std::u16string_view key, bool on);
  // The text of the value under key: empty when absent or not a value.
  std::u16string text(std::u16string_view key) const;
  versionType getVersion(std::u16string_view key) const;
  bool flag(std::u16string_view key) const;

  ::storage::documentFile file_;
  ::storage::mapStoragePtr rootStorage_;
  zrk::platform::SettingsStore settings_;
};

}  // namespace ide::storage
