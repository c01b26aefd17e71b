// The record reader: replays one record stream (a browse file or a scope
// file) as calls on a browseRecordStream callback object, after checking
// the stream's version record.
//
// An opening record becomes an opening call; after `read` its nested
// records follow as calls and then its closing call, with the identifier
// the stream gave the record (records are numbered from 1 in each stream),
// innermost first; after `skip` neither happens. Records of a kind without a
// reader go to `unknown` with their kind and the bytes skipped; the string
// table record ends the reading. The reader keeps nothing of what it reads.
//
// Each read answers its own version status; the reader object keeps the
// last one set, and a reader is used by one thread at a time. A read never
// takes a lock.
#pragma once

#include <functional>
#include <variant>

#include "symbolAtlas/binaryStreams.h"
#include "symbolAtlas/browseRecord.h"
#include "symbolAtlas/browseRecordStream.h"

namespace zrk {

class browseRecordReader {
 public:
  // What a tracer is given: a record just read (before it is dispatched),
  // or the identifier of an opening record whose nesting has ended (before
  // its closing call).
  struct endNestingRecord {
    uint32_t identifier;
  };
  using traceRecord = std::variant<browseRecord::record, endNestingRecord>;
  using recordTracer = std::function<void(const traceRecord&)>;

  // Reads the whole stream into callback and answers the version check:
  // success; minorVersionDeviation (a minor version other than 1: every
  // record is still read); majorVersionDeviation (a major version other
  // than 17, or a name other than "Zarnik Scope Info" and "Zarnik Browse
  // Info": nothing is read). A callback's exception code, or an exception
  // while a record is dispatched, raises "zrk::symbolAtlasDll::
  // dispatchRecordException" with the record's text under "record",
  // continuing "browseRecordReader::exceptionInCallBack" and the callback's
  // own exception. Errors of reading the stream and of closing calls pass
  // unchanged. The input stream is the caller's to close.
  browseCommonTypes::status _read(binaryInputStream& stream, browseRecordStream& callback);

  // The status of the last version check.
  browseCommonTypes::status lastStatus() const { return status_; }

  // A tracer installed during a read is not told of that read's nesting
  // ends; one removed during a read hears nothing more.
  void setRecordTracer(recordTracer tracer) { tracer_db_ = std::move(tracer); }
  void removeRecordTracer() { tracer_db_ = nullptr; }

 private:
  bool _checkVersion(const browseCommonTypes::version& version, browseCommonTypes::status& checked) const;

  browseCommonTypes::status status_ = browseCommonTypes::status::success;
  recordTracer tracer_db_;
};

}  // namespace zrk
