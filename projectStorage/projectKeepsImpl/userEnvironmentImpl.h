// The user environment document: one XML text (root "environment") in a
// value of the current user's settings store, read once when the document
// is made; a missing or unusable value gives an empty document. An empty
// key path or value name is a document in memory only.
//
// Keys: the lists "window" and "exception" and the map "setting" of find
// options ("regexp", "wholewords", "casesens", "inselect", "incremfind").
// No version is written. Unlike the project environment it checks no
// window or rule: every stored one is answered, none is merged or dropped.
#pragma once

#include <memory>

#include "platform/settingsStore.h"
#include "projectStorage/projectKeepsImpl/commonEnvironmentSupport.h"

namespace ide::storage {

// The view of the "setting" map; a flag reads true only when its text is a
// boolean true (a missing key, another node kind or other text read false).
class userSettingsSupport final : public zrk::userSettings {
 public:
  explicit userSettingsSupport(::storage::mapStoragePtr map) : storage_(std::move(map)) {}
  // A view of the node, which must be a map (else 306).
  static std::shared_ptr<userSettingsSupport> _load(const ::storage::storagePtr& node);
  static std::shared_ptr<userSettingsSupport> _create();

  void regularExpression(bool on) override { setFlag(u"regexp", on); }
  bool regularExpression() const override { return flag(u"regexp"); }
  void wholeWords(bool on) override { setFlag(u"wholewords", on); }
  bool wholeWords() const override { return flag(u"wholewords"); }
  void caseSensitive(bool on) override { setFlag(u"casesens", on); }
  bool caseSensitive() const override { return flag(u"casesens"); }
  void inSelection(bool on) override { setFlag(u"inselect", on); }
  bool inSelection() const override { return flag(u"inselect"); }
  void incrementalFind(bool on) override { setFlag(u"incremfind", on); }
  bool incrementalFind() const override { return flag(u"incremfind"); }

  void storage(::storage::mapStoragePtr map) { storage_ = std::move(map); }
  const ::storage::mapStoragePtr& storage() const { return storage_; }

 private:
  void setFlag(std::u16string_view key, bool on);
  bool flag(std::u16string_view key) const;

  ::storage::mapStoragePtr storage_;
};

class userEnvironmentImpl final : public commonEnvironmentSupport<zrk::userEnvironment> {
 public:
  userEnvironmentImpl(zrk::platform::SettingsStore settings, std::u16string subKey, std::u16string valueName);
  static std::shared_ptr<zrk::userEnvironment> _new(zrk::platform::SettingsStore settings, const std::u16string& subKey,
                                                    const std::u16string& valueName);

  // The window itself: nothing is looked up or stored.
  std::shared_ptr<zrk::window> _updateWindow(const std::shared_ptr<zrk::window>& window) override { return window; }
  std::vector<std::shared_ptr<zrk::window>> _getWindow_nd() override;
  std::vector<std::shared_ptr<zrk::exception>> _getException_nd() override;
  // Replaces the value with the whole text; a failed write raises the
  // store's error. Nothing for an empty key path or value name.
  void saveEnvironment() override;
  std::shared_ptr<zrk::userSettings> _getSettings() override;

 private:
  zrk::platform::SettingsStore settings_;
  std::u16string subKey_;
  std::u16string valueName_;
};

}  // namespace ide::storage
