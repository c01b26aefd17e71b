// Browse information as calls: the callback interfaces through which the
// record writer is driven and into which the record reader replays a
// stream. zrk::browseRecordStream extends zrk::symbolAtlasStream, which
// extends zrk::fileInfoStream; the 32 operations are declared in that
// order.
//
// Each operation that stands for a record takes that record's value
// (browseRecords.h), whose fields are the operation's arguments in record
// order.
// - An opening operation answers an identifier for the record it opened, a
//   readSkipResponse and an exception code. After `read` the nested records
//   follow as calls and then the closing operation is called with the
//   opening record's identifier; after `skip` neither happens. Nestings are
//   closed innermost first.
// - A plain operation answers an exception code.
// - An exception code is the exception the operation caught (traceId); null
//   means success. Opening and plain operations never let an exception
//   pass: the caller continues the one they return. scopeFileInfo and the
//   closing operations other than nestedEndStdCall answer nothing and may
//   raise.
#pragma once

#include <cstdint>

#include "symbolAtlas/atlasErrors.h"
#include "symbolAtlas/browseRecords.h"

namespace zrk {

struct openingResult {
  uint32_t identifier = 0;
  browseCommonTypes::readSkipResponse answer = browseCommonTypes::readSkipResponse::read;
  traceId code;
};

class fileInfoStream {
 public:
  virtual ~fileInfoStream() = default;

  virtual traceId unknown(const browseRecord::unknownKind& record) = 0;
  virtual openingResult fileInfoStart(const browseRecord::fileInfoStart& record) = 0;
  virtual void fileInfoEnd(uint32_t identifier) = 0;
  // Closes the record named by identifier, whatever its kind.
  virtual traceId nestedEndStdCall(uint32_t identifier) = 0;
  virtual void scopeFileInfo(const browseRecord::scopeFileInfo& record) = 0;
};

class symbolAtlasStream : public fileInfoStream {
 public:
  virtual openingResult scopeStart(const browseRecord::scopeStart& record) = 0;
  virtual void scopeEnd(uint32_t identifier) = 0;
  virtual traceId scopeExtraInfo(const browseRecord::scopeExtraInfo& record) = 0;
  virtual traceId scopeFromInfo(const browseRecord::scopeFromInfo& record) = 0;
  virtual traceId scopeInterfaceResolve(const browseRecord::scopeInterfaceResolve& record) = 0;
  virtual traceId scopePredicateResolve(const browseRecord::scopePredicateResolve& record) = 0;
  virtual openingResult predicateInfoStart(const browseRecord::predicateInfoStart& record) = 0;
  virtual void predicateInfoEnd(uint32_t identifier) = 0;
  virtual openingResult domainInfoStart(const browseRecord::domainInfoStart& record) = 0;
  virtual void domainInfoEnd(uint32_t identifier) = 0;
  virtual traceId synonymDomain(const browseRecord::synonymDomain& record) = 0;
  virtual traceId argumentInfo(const browseRecord::argumentInfo& record) = 0;
  virtual void domainFunctorAlternativeEnd(uint32_t identifier) = 0;
  virtual openingResult propertyInfo(const browseRecord::propertyInfo& record) = 0;
  virtual void propertyInfoEnd(uint32_t identifier) = 0;
  virtual openingResult constantInfo(const browseRecord::constantInfo& record) = 0;
  virtual void constantInfoEnd(uint32_t identifier) = 0;
  virtual openingResult factInfoStart(const browseRecord::factInfoStart& record) = 0;
  virtual void factInfoEnd(uint32_t identifier) = 0;
  virtual openingResult clauseInfoStart(const browseRecord::clauseInfoStart& record) = 0;
  virtual void clauseInfoEnd(uint32_t identifier) = 0;
  virtual traceId attributeInfo(const browseRecord::attributeInfo& record) = 0;
  virtual openingResult domainFunctorAlternativeStart2(const browseRecord::domainFunctorAlternativeStart2& record) = 0;
  virtual traceId scopeDependency(const browseRecord::scopeDependency& record) = 0;
};

class browseRecordStream : public symbolAtlasStream {
 public:
  virtual traceId variableInfo(const browseRecord::variableInfo& record) = 0;
  virtual traceId nameReferenceInfo(const browseRecord::nameReferenceInfo& record) = 0;
  virtual traceId commentInfo(const browseRecord::commentInfo& record) = 0;
};

}  // namespace zrk
