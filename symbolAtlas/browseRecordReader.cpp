#include "symbolAtlas/browseRecordReader.h"

#include "symbolAtlas/atlasErrors.h"
#include "symbolAtlas/inputRecordStream.h"
#include "symbolAtlas/recordCalls.h"

namespace zrk {

using namespace browseRecord;

namespace {

constexpr uint32_t majorVersion = 17;
constexpr uint32_t minorVersion = 1;

void checkExceptionCode(const traceId& code) {
  if (code)
    atlasError::continueTrace(
        code, Exception(u"browseRecordReader::exceptionInCallBack", u"Continued exception from callback"));
}

// Makes the call or calls for one record; false only for the string table
// record, which ends the reading.
bool _dispatchRecord(inputRecordStream& stream, browseRecordStream& callback, const record& value) {
  const auto* unknown = std::get_if<unknownKind>(&value);
  if (unknown && unknown->kind == recordStreamLayout::stringTableKind) return false;
  openingResult answered = callRecord(callback, value);
  checkExceptionCode(answered.code);
  if (closingCall close = closingOf(value))
    stream.nested(answered.answer, [&callback, close](uint32_t identifier) { close(callback, identifier); });
  return true;
}

}  // namespace

// The major version and the name decide whether the records are read; the
// minor version only changes the status.
bool browseRecordReader::_checkVersion(const browseCommonTypes::version& version,
                                       browseCommonTypes::status& checked) const {
  if (version.major != majorVersion ||
      (version.name != u"Zarnik Scope Info" && version.name != u"Zarnik Browse Info")) {
    checked = browseCommonTypes::status::majorVersionDeviation;
    return false;
  }
  checked = version.minor == minorVersion ? browseCommonTypes::status::success
                                          : browseCommonTypes::status::minorVersionDeviation;
  return true;
}

browseCommonTypes::status browseRecordReader::_read(binaryInputStream& input, browseRecordStream& callback) {
  inputRecordStream stream(input);
  if (tracer_db_)
    stream.setEndNestingTracer([this](uint32_t identifier) {
      if (tracer_db_) tracer_db_(endNestingRecord{identifier});
    });
  browseCommonTypes::status checked;
  bool readRecords = _checkVersion(stream._readVersion(), checked);
  status_ = checked;
  if (!readRecords || stream.endOfStream()) return checked;
  for (;;) {
    record value = readRecord(stream, stream._readKind()).value;
    if (tracer_db_) tracer_db_(value);
    bool goOn;
    try {
      goOn = _dispatchRecord(stream, callback, value);
    } catch (...) {
      atlasError::continueTrace(std::current_exception(), Exception(u"zrk::symbolAtlasDll::dispatchRecordException",
                                                                    u"An exception during dispatchRecord")
                                                              .with(u"record", recordText(value)));
    }
    if (!goOn || stream.endOfStream()) return checked;
  }
}

}  // namespace zrk
