#include "projectStorage/projectKeepsImpl/buildRulesImpl.h"

#include "projectStorage/projectKeepsImpl/documentSupport.h"
#include "projectStorage/projectKeepsImpl/ruleLists.h"

namespace ide::storage {

buildRulesImpl::buildRulesImpl(std::u16string fileName) : fileName_(std::move(fileName)) {
  // The document is never saved, so nothing of the file needs keeping.
  ::storage::documentFile file(fileName_);
  rootStorage_ = loadRootOrEmpty(file, u"rules");
}

std::shared_ptr<zrk::buildRules> buildRulesImpl::_new(const std::u16string& fileName) {
  return std::make_shared<buildRulesImpl>(fileName);
}

void buildRulesImpl::makeRules(const std::vector<makeRule>& rules) { ruleLists::makeRules(*rootStorage_, rules); }
std::vector<zrk::buildRules::makeRule> buildRulesImpl::makeRules() { return ruleLists::makeRules(*rootStorage_); }
void buildRulesImpl::linkerRules(const std::vector<linkerRule>& rules) {
  ruleLists::linkerRules(*rootStorage_, rules);
}
std::vector<zrk::buildRules::linkerRule> buildRulesImpl::linkerRules() {
  return ruleLists::linkerRules(*rootStorage_);
}

}  // namespace ide::storage
