#include "symbolAtlas/symbolAtlasDll.h"

#include "symbolAtlas/browseFileNames.h"
#include "symbolAtlas/browseRecordReader.h"
#include "symbolAtlas/browseRecordWriter.h"
#include "symbolAtlas/debPredicateInfoImpl.h"
#include "symbolAtlas/fileLock.h"
#include "symbolAtlas/symbolAtlasImpl.h"

namespace zrk::symbolAtlasDll {

std::shared_ptr<symbolAtlas> _mk_symbolAtlas(std::u16string_view baseDirectory) {
  return symbolAtlasImpl::_new(baseDirectory);
}

std::shared_ptr<debPredicateInfo> _mk_debPredicateInfo(std::u16string_view name, browseCommonTypes::predBits bits,
                                                       browseCommonTypes::arity arity,
                                                       const browseCommonTypes::cursorRange& extent,
                                                       const std::shared_ptr<debScopeInfo>& scope) {
  return debPredicateInfoImpl::_new(std::u16string(name), bits, arity, extent, scope);
}

std::unique_ptr<browseScopesInfoFile> _mk_browseScopesInfoFile(std::u16string_view fileName) {
  return browseScopesInfoFileImpl::_new(fileName);
}

browseCommonTypes::status _read(binaryInputStream& stream, browseRecordStream& callback) {
  return browseRecordReader()._read(stream, callback);
}

std::unique_ptr<browseRecordStream> _getWriter(binaryOutputStream& stream, std::u16string_view outputDirectory,
                                               binaryOutputStream* log) {
  return std::make_unique<browseRecordWriter>(stream, outputDirectory, log);
}

std::u16string _getScopeInfoFileName(std::u16string_view directory) {
  return browseRecord::_getScopeInfoFileName(directory);
}

void guardFileOperation(std::u16string_view fileName, const std::function<bool()>& operation) {
  browseRecord::guardFileOperation(fileName, operation);
}

bool guardFileOperation_dt(std::u16string_view fileName, const std::function<bool()>& operation) {
  return browseRecord::guardFileOperation_dt(fileName, operation);
}

std::u16string _getScopeFileName(std::u16string_view scopeName, browseCommonTypes::arity arity,
                                 browseCommonTypes::scopeKind kind, std::u16string_view directory) {
  return browseRecord::_getScopeFileName(scopeName, arity, kind, directory);
}

}  // namespace zrk::symbolAtlasDll
