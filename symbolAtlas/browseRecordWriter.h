// The record writer: the callbacks of browseRecordStream turned into browse
// records, written to the main browse file of a compilation unit (the
// caller's stream) or to the scope file of the scope being described.
//
// A scope file is built in memory and, when its scope ends, written whole
// under the file's lock: to a temporary beside it, then renamed over it, so
// that a file cut short never keeps an intact head. Before a scope is
// written the writer decides whether its file must be written at all: a
// class implementation always is; an interface or class declaration only
// when the all-scopes info file, or else the head of its existing scope
// file, says that the file was made for another fingerprint or compiler
// fingerprint of the source. An unchanged scope is answered `skip`, its
// `scopeStart` record closed at once in the main file, its old file left as
// it is.
//
// The main file keeps its strings in place and begins with the version
// "Zarnik Browse Info" 17.1; a scope file keeps them in a table and begins
// with "Zarnik Scope Info" 17.1 and its own scopeFileInfo record. The main
// file's records are numbered from 1; a scope file's continue from the
// number of the scopeStart record that owns it.
//
// Opening and plain callbacks never raise: an exception of their work is
// returned as the code (an opening callback answers identifier 0 and
// `skip`). Closing callbacks raise what ending the record raises.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "symbolAtlas/binaryStreams.h"
#include "symbolAtlas/browseRecord.h"
#include "symbolAtlas/browseRecordStream.h"
#include "symbolAtlas/browseScopesInfoFile.h"

namespace zrk {

class browseRecordWriter final : public browseRecordStream {
 public:
  // stream: the main browse file, at its start; the caller closes it.
  // outputDirectory: where the scope files and the all-scopes info file
  // are. log, when not null, gets a line for every record written and every
  // nesting ended.
  browseRecordWriter(binaryOutputStream& stream, std::u16string_view outputDirectory,
                     binaryOutputStream* log = nullptr);
  ~browseRecordWriter() override;

  traceId unknown(const browseRecord::unknownKind& record) override;
  openingResult fileInfoStart(const browseRecord::fileInfoStart& record) override;
  void fileInfoEnd(uint32_t identifier) override { nestedEnd(identifier); }
  traceId nestedEndStdCall(uint32_t identifier) override;
  void scopeFileInfo(const browseRecord::scopeFileInfo&) override {}
  openingResult scopeStart(const browseRecord::scopeStart& record) override;
  void scopeEnd(uint32_t identifier) override { nestedEnd(identifier); }
  traceId scopeExtraInfo(const browseRecord::scopeExtraInfo& record) override { return plain(record); }
  traceId scopeFromInfo(const browseRecord::scopeFromInfo& record) override { return plain(record); }
  traceId scopeInterfaceResolve(const browseRecord::scopeInterfaceResolve& record) override { return plain(record); }
  traceId scopePredicateResolve(const browseRecord::scopePredicateResolve& record) override { return plain(record); }
  openingResult predicateInfoStart(const browseRecord::predicateInfoStart& record) override { return opening(record); }
  void predicateInfoEnd(uint32_t identifier) override { nestedEnd(identifier); }
  openingResult domainInfoStart(const browseRecord::domainInfoStart& record) override { return opening(record); }
  void domainInfoEnd(uint32_t identifier) override { nestedEnd(identifier); }
  traceId synonymDomain(const browseRecord::synonymDomain& record) override { return plain(record); }
  traceId argumentInfo(const browseRecord::argumentInfo& record) override { return plain(record); }
  void domainFunctorAlternativeEnd(uint32_t identifier) override { nestedEnd(identifier); }
  openingResult propertyInfo(const browseRecord::propertyInfo& record) override { return opening(record); }
  void propertyInfoEnd(uint32_t identifier) override { nestedEnd(identifier); }
  openingResult constantInfo(const browseRecord::constantInfo& record) override { return opening(record); }
  void constantInfoEnd(uint32_t identifier) override { nestedEnd(identifier); }
  openingResult factInfoStart(const browseRecord::factInfoStart& record) override { return opening(record); }
  void factInfoEnd(uint32_t identifier) override { nestedEnd(identifier); }
  openingResult clauseInfoStart(const browseRecord::clauseInfoStart& record) override { return opening(record); }
  void clauseInfoEnd(uint32_t identifier) override { nestedEnd(identifier); }
  traceId attributeInfo(const browseRecord::attributeInfo& record) override { return plain(record); }
  openingResult domainFunctorAlternativeStart2(const browseRecord::domainFunctorAlternativeStart2& record) override {
    return opening(record);
  }
  traceId scopeDependency(const browseRecord::scopeDependency& record) override;
  traceId variableInfo(const browseRecord::variableInfo& record) override { return plain(record); }
  traceId nameReferenceInfo(const browseRecord::nameReferenceInfo& record) override { return plain(record); }
  traceId commentInfo(const browseRecord::commentInfo& record) override { return plain(record); }

  // The exception that a callback caught last; null while none has.
  const traceId& lastTraceId() const { return lastTraceId_; }

 private:
  // The record streams of one file: length calculator and writer.
  struct recordStreams {
    recordStreams(binaryOutputStream& stream, recordStreamLayout::stringStorage strings, uint32_t firstIdentifier);
    outputRecordStream_length length;
    outputRecordStream writer;
  };
  // The scope file being built.
  struct scopeFile;

  // A record of the open scope file; nothing (identifier 0) without one.
  openingResult opening(const browseRecord::record& record);
  traceId plain(const browseRecord::record& record);
  uint32_t _writeRecord(const browseRecord::record& record);
  uint32_t _writeScopeRecord(const browseRecord::record& record);
  uint32_t write(recordStreams& streams, const browseRecord::record& record);
  openingResult _scopeStartInNewFile(const browseRecord::scopeStart& record);
  void checkNestedScopes() const;
  bool isScopeChanged(const std::u16string& fileName, const browseRecord::scopeStart& record);
  browseScopesInfoFile::result _checkScopeInScopesTable(const browseRecord::scopeStart& record);
  void readHeadRecordStreamTrapped(binaryInputStream& stream);
  void readHeadRecordStream(binaryInputStream& stream);
  void processRecord(const browseRecord::record& record);
  void nestedEnd(uint32_t identifier);
  void closeScopeFile(uint32_t identifier);
  void writeLogIfLogUsed(const browseRecord::record& record, uint32_t identifier);
  void writeNestedLogIfLogUsed(uint32_t identifier);

  // Runs work, returning the exception it raised (and keeping it in
  // lastTraceId) instead of letting it pass.
  template <class Work>
  traceId trapped(Work&& work);

  binaryOutputStream* streamLog_;
  recordStreams main_;
  traceId lastTraceId_;
  std::u16string outputPath_;
  std::unique_ptr<scopeFile> scope_;
  uint32_t recordIdOfCurrentScope_ = 0;
  browseCommonTypes::fingerprint currentFingerprint_ = 0;
  uint32_t currentCompilerFingerprint_ = 0;
  bool needScopeOverwrite_ = false;
  std::unique_ptr<browseScopesInfoFile> browseScopesInfo_;
};

}  // namespace zrk
