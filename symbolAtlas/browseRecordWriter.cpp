#include "symbolAtlas/browseRecordWriter.h"

#include <filesystem>
#include <system_error>

#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "symbolAtlas/browseFileNames.h"
#include "symbolAtlas/fileLock.h"
#include "symbolAtlas/inputRecordStream.h"

namespace zrk {

using namespace browseRecord;
using browseCommonTypes::readSkipResponse;
using recordStreamLayout::stringStorage;

namespace {

const browseCommonTypes::version browseVersion{u"Zarnik Browse Info", 17, 1, 0};
const browseCommonTypes::version scopeVersion{u"Zarnik Scope Info", 17, 1, 0};

// A regular file of that name exists; a directory does not count.
bool fileExists(std::u16string_view name) {
  std::error_code error;
  return std::filesystem::is_regular_file(path::hostPath(name), error);
}

// Writes bytes as the whole content of fileName: to a temporary beside it,
// then renamed over it, so that the file is either the old one or the new
// one whole. The caller holds the file's lock, which covers the temporary.
void replaceFile(const std::u16string& fileName, std::span<const uint8_t> bytes) {
  std::u16string temporary = fileName + u".new";
  std::error_code error;
  try {
    fileOutputStream out(temporary);
    out.writeBytes(bytes.data(), bytes.size());
    out.close();
  } catch (...) {
    std::filesystem::remove(path::hostPath(temporary), error);
    throw;
  }
  std::filesystem::rename(path::hostPath(temporary), path::hostPath(fileName), error);
  if (error) {
    std::filesystem::remove(path::hostPath(temporary), error);
    throw Exception(u"zrk::binaryFile::renameFailed", fromUtf8Lossy(error.message()))
        .with(extraName::fileName, fileName);
  }
}

}  // namespace

struct browseRecordWriter::scopeFile {
  explicit scopeFile(std::u16string name, uint32_t scopeRecord)
      : fileName(std::move(name)), streams(buffer, stringStorage::table, scopeRecord) {}

  std::u16string fileName;
  memoryOutputStream buffer;
  recordStreams streams;
  uint32_t strTableOffset = 0;
};

browseRecordWriter::recordStreams::recordStreams(binaryOutputStream& stream, stringStorage strings,
                                                 uint32_t firstIdentifier)
    : length(stream, strings), writer(stream, length, strings, firstIdentifier) {}

browseRecordWriter::browseRecordWriter(binaryOutputStream& stream, std::u16string_view outputDirectory,
                                       binaryOutputStream* log)
    : streamLog_(log), main_(stream, stringStorage::inPlace, 0), outputPath_(outputDirectory) {
  main_.length._writeVersion(browseVersion);
  main_.writer._writeVersion(browseVersion);
}

browseRecordWriter::~browseRecordWriter() = default;

template <class Work>
traceId browseRecordWriter::trapped(Work&& work) {
  try {
    work();
    return nullptr;
  } catch (...) {
    lastTraceId_ = std::current_exception();
    return lastTraceId_;
  }
}

uint32_t browseRecordWriter::write(recordStreams& streams, const record& value) {
  writeRecord(streams.length, value);
  uint32_t identifier = writeRecord(streams.writer, value).identifier;
  writeLogIfLogUsed(value, identifier);
  return identifier;
}

uint32_t browseRecordWriter::_writeRecord(const record& value) { return write(main_, value); }

uint32_t browseRecordWriter::_writeScopeRecord(const record& value) {
  return scope_ ? write(scope_->streams, value) : 0;
}

openingResult browseRecordWriter::opening(const record& value) {
  uint32_t identifier = 0;
  if (traceId code = trapped([&] { identifier = _writeScopeRecord(value); })) return {0, readSkipResponse::skip, code};
  return {identifier, readSkipResponse::read, nullptr};
}

traceId browseRecordWriter::plain(const record& value) {
  return trapped([&] { _writeScopeRecord(value); });
}

traceId browseRecordWriter::unknown(const unknownKind&) { return nullptr; }

openingResult browseRecordWriter::fileInfoStart(const browseRecord::fileInfoStart& value) {
  uint32_t identifier = 0;
  if (traceId code = trapped([&] {
        identifier = _writeRecord(value);
        currentFingerprint_ = value.fingerprint;
        currentCompilerFingerprint_ = value.compilerFingerprint;
      }))
    return {0, readSkipResponse::skip, code};
  return {identifier, readSkipResponse::read, nullptr};
}

traceId browseRecordWriter::nestedEndStdCall(uint32_t identifier) {
  return trapped([&] { nestedEnd(identifier); });
}

traceId browseRecordWriter::scopeDependency(const browseRecord::scopeDependency& value) {
  return trapped([&] { scope_ ? _writeScopeRecord(value) : _writeRecord(value); });
}

openingResult browseRecordWriter::scopeStart(const browseRecord::scopeStart& value) {
  openingResult result;
  if (traceId code = trapped([&] { result = _scopeStartInNewFile(value); })) return {0, readSkipResponse::skip, code};
  return result;
}

openingResult browseRecordWriter::_scopeStartInNewFile(const browseRecord::scopeStart& value) {
  std::u16string fileName = _getScopeFileName(
      value.name, static_cast<browseCommonTypes::arity>(value.typeParameters.size()), value.kind, outputPath_);
  if (!isScopeChanged(fileName, value)) {
    nestedEnd(_writeRecord(value));
    return {0, readSkipResponse::skip, nullptr};
  }
  uint32_t scopeRecord = _writeRecord(value);
  checkNestedScopes();
  scope_ = std::make_unique<scopeFile>(std::move(fileName), scopeRecord);
  scope_->strTableOffset = scope_->streams.length._writeVersion(scopeVersion);
  scope_->streams.writer._writeVersion(scopeVersion);
  _writeScopeRecord(browseRecord::scopeFileInfo{currentFingerprint_, currentCompilerFingerprint_});
  recordIdOfCurrentScope_ = scopeRecord;
  return {scopeRecord, readSkipResponse::read, nullptr};
}

void browseRecordWriter::checkNestedScopes() const {
  if (scope_)
    throw Exception(u"browseRecordWriter::checkNestedScopes", u"Internal run-time exception occurred")
        .with(u"Arguments", u"nested scopes cannot be handled");
}

// A class implementation is always written; another scope when its file is
// missing, when the all-scopes info file says it changed, or, without an
// entry there, when the head of its file says so.
bool browseRecordWriter::isScopeChanged(const std::u16string& fileName, const browseRecord::scopeStart& value) {
  if (value.kind == browseCommonTypes::scopeKinds::classImplementation) return true;
  if (!fileExists(fileName)) return true;
  switch (_checkScopeInScopesTable(value)) {
    case browseScopesInfoFile::result::changedInfo:
      return true;
    case browseScopesInfoFile::result::sameInfo:
      return false;
    case browseScopesInfoFile::result::noInfo:
      break;
  }
  bool read = guardFileOperation_dt(fileName, [&] {
    std::optional<fileInputStream> in;
    try {
      in.emplace(fileName);
    } catch (...) {
      return false;
    }
    readHeadRecordStreamTrapped(*in);
    return true;
  });
  return read && needScopeOverwrite_;
}

browseScopesInfoFile::result browseRecordWriter::_checkScopeInScopesTable(const browseRecord::scopeStart& value) {
  if (!browseScopesInfo_) {
    std::u16string infoFile = _getScopeInfoFileName(outputPath_);
    if (!fileExists(infoFile)) return browseScopesInfoFile::result::noInfo;
    // A file that cannot be read counts as absent; the next scope tries again.
    guardFileOperation_dt(infoFile, [&] {
      try {
        browseScopesInfo_ = browseScopesInfoFileImpl::_read(infoFile);
        return true;
      } catch (...) {
        return false;
      }
    });
    if (!browseScopesInfo_) return browseScopesInfoFile::result::noInfo;
  }
  return browseScopesInfo_->checkScopeInfo(value.name, value.kind, currentFingerprint_, currentCompilerFingerprint_);
}

void browseRecordWriter::readHeadRecordStreamTrapped(binaryInputStream& stream) {
  needScopeOverwrite_ = false;
  try {
    readHeadRecordStream(stream);
  } catch (...) {
    needScopeOverwrite_ = true;
  }
}

// Only the version record and the first record of the file are read.
void browseRecordWriter::readHeadRecordStream(binaryInputStream& stream) {
  inputRecordStream in(stream);
  browseCommonTypes::version version = in._readVersion();
  if (version.name != scopeVersion.name || version.major != scopeVersion.major || version.minor != scopeVersion.minor) {
    needScopeOverwrite_ = true;
    return;
  }
  processRecord(readRecord(in, in._readKind()).value);
}

void browseRecordWriter::processRecord(const record& value) {
  const auto* info = std::get_if<browseRecord::scopeFileInfo>(&value);
  if (!info || info->fingerprint != currentFingerprint_ || info->compilerFingerprint != currentCompilerFingerprint_)
    needScopeOverwrite_ = true;
}

void browseRecordWriter::nestedEnd(uint32_t identifier) {
  writeNestedLogIfLogUsed(identifier);
  if (identifier == 0) return;
  if (identifier == recordIdOfCurrentScope_)
    closeScopeFile(identifier);
  else if (scope_)
    scope_->streams.writer.endwithNested(identifier);
  else
    main_.writer.endwithNested(identifier);
}

// Ends the scope's record in the main file and writes its scope file. The
// scope is closed on every path: a scope file that cannot be finished or
// written is given up, and the next changed scope opens its own.
void browseRecordWriter::closeScopeFile(uint32_t identifier) {
  std::unique_ptr<scopeFile> closing = std::move(scope_);
  recordIdOfCurrentScope_ = 0;
  main_.writer.endwithNested(identifier);
  closing->streams.writer.flushStringTable(closing->strTableOffset);
  guardFileOperation(closing->fileName, [&] {
    replaceFile(closing->fileName, closing->buffer.bytes());
    return true;
  });
}

void browseRecordWriter::writeLogIfLogUsed(const record& value, uint32_t identifier) {
  if (!streamLog_) return;
  std::string line = "\n";
  line += toUtf8Lossy(recordText(value));
  line += " RecordId=";
  line += std::to_string(identifier);
  streamLog_->writeBytes(line.data(), line.size());
}

void browseRecordWriter::writeNestedLogIfLogUsed(uint32_t identifier) {
  if (!streamLog_) return;
  std::string line = "\nNestedEnd RecordId=" + std::to_string(identifier);
  streamLog_->writeBytes(line.data(), line.size());
}

}  // namespace zrk
