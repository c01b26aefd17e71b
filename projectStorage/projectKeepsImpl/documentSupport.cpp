#include "projectStorage/projectKeepsImpl/documentSupport.h"

#include "platform/fileTime.h"
#include "projectStorage/storage/valueStorage.h"
#include "projectStorage/storage/xmlIn.h"
#include "runtime/kernel/runTimeError.h"

namespace ide::storage {

bool fileExists(std::u16string_view name) {
  if (name.empty()) return false;
  auto attributes = zrk::platform::getFileAttributes(name);
  return attributes && !(attributes->attributes & zrk::platform::fileAttribute::directory);
}

namespace {

::storage::mapStoragePtr tryLoadRoot(std::u16string_view fileName, std::u16string_view rootName) {
  try {
    auto document = ::storage::xmlIn::_tryLoad(fileName);
    if (!document || document->first != rootName) return nullptr;
    return document->second->tryGetMapStorage();
  } catch (const zrk::Exception&) {
  } catch (const ZRK::Kernel::RunTimeErrorException&) {
  }
  return nullptr;
}

}  // namespace

::storage::mapStoragePtr loadRootOrEmpty(::storage::documentFile& file, std::u16string_view rootName) {
  if (!fileExists(file.name())) return ::storage::mapStorage::_new();
  if (auto root = tryLoadRoot(file.name(), rootName)) return root;
  file.keepBeforeReplacing();
  return ::storage::mapStorage::_new();
}

std::vector<std::u16string> valueTexts(::storage::listStorage& list) {
  std::vector<std::u16string> texts;
  texts.reserve(list.elementCount());
  for (const auto& element : list.getAll_nd()) texts.push_back(element->getValueStorage()->value());
  return texts;
}

::storage::listStoragePtr valueList(const std::vector<std::u16string>& texts) {
  auto list = ::storage::listStorage::_new();
  for (const auto& text : texts) list->insert(::storage::valueStorage::create(text));
  return list;
}

}  // namespace ide::storage
