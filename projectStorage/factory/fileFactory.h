// A factory of documents kept in files: the cache key is the lower-cased
// file name (names that differ only in letter case name one file on
// Windows), the stamp the file's (fileStamper).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/path.h"
#include "projectStorage/factory/fileStamper.h"
#include "projectStorage/factory/storageFactorySupport.h"

namespace storage {

template <typename Document>
using fileFactory = storageFactorySupport<std::u16string, std::u16string, std::shared_ptr<Document>, fileStamp>;

template <typename Document>
fileFactory<Document> makeFileFactory(std::function<std::shared_ptr<Document>(const std::u16string&)> maker) {
  return fileFactory<Document>(
      std::move(maker), [](const std::u16string& name) { return zrk::path::lowerName(name); },
      [](const std::u16string& name) { return fileStamper::getFileStamp(name); });
}

}  // namespace storage
