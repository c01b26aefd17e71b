// The build rules document over one rules file (root "rules"), read once
// when it is made. An unreadable or foreign file gives an empty document.
#pragma once

#include <memory>

#include "projectStorage/projectKeepsImpl/buildRules.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

class buildRulesImpl final : public zrk::buildRules {
 public:
  explicit buildRulesImpl(std::u16string fileName);
  static std::shared_ptr<zrk::buildRules> _new(const std::u16string& fileName);

  void makeRules(const std::vector<makeRule>& rules) override;
  std::vector<makeRule> makeRules() override;
  void linkerRules(const std::vector<linkerRule>& rules) override;
  std::vector<linkerRule> linkerRules() override;
  const std::u16string& fileName() const override { return fileName_; }

 private:
  ::storage::mapStoragePtr rootStorage_;
  std::u16string fileName_;
};

}  // namespace ide::storage
