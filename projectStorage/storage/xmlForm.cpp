#include "projectStorage/storage/xmlForm.h"

#include "platform/charClass.h"

namespace storage::xmlForm {

std::string_view kindSuffix(storageType kind) {
  switch (kind) {
    case storageType::storageMap: return "-map";
    case storageType::storageList: return "-list";
    case storageType::storageSet: return "-set";
    case storageType::storageValue: break;
  }
  return "";
}

elementKey splitElementName(std::u16string_view name) {
  size_t hyphen = name.find(u'-');
  if (hyphen != std::u16string_view::npos && name.find(u'-', hyphen + 1) == std::u16string_view::npos) {
    std::u16string_view word = name.substr(hyphen + 1);
    auto is = [&](std::u16string_view kindWord) { return zrk::platform::compareNoCase(word, kindWord) == 0; };
    if (is(u"map")) return {std::u16string(name.substr(0, hyphen)), storageType::storageMap};
    if (is(u"list") || is(u"set")) return {std::u16string(name.substr(0, hyphen)), storageType::storageList};
  }
  return {std::u16string(name), storageType::storageValue};
}

}  // namespace storage::xmlForm
