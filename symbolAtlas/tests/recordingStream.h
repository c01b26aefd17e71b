// A callback object that records every call made on it: the operation's
// name and the record, or the identifier of a closing call (or, told not to
// keep them, only counts them). Its opening operations answer `read` unless
// told to skip a record kind, and it can fail (answer an exception code) at
// a given call.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "symbolAtlas/browseRecordStream.h"

namespace zrk::testing {

struct recordedCall {
  std::u16string operation;
  std::optional<browseRecord::record> value;
  uint32_t identifier = 0;
  bool operator==(const recordedCall&) const = default;
};

class recordingStream : public browseRecordStream {
 public:
  std::vector<recordedCall> calls;
  bool keep = true;
  size_t count = 0;
  // Opening records of this kind are answered skip.
  int32_t skipKind = -1;
  // The call with this number (from 1) answers an exception code.
  size_t failingCall = 0;

  traceId unknown(const browseRecord::unknownKind& r) override { return plain(u"unknown", r); }
  openingResult fileInfoStart(const browseRecord::fileInfoStart& r) override { return open(u"fileInfoStart", r); }
  void fileInfoEnd(uint32_t id) override { close(u"fileInfoEnd", id); }
  traceId nestedEndStdCall(uint32_t id) override {
    close(u"nestedEndStdCall", id);
    return nullptr;
  }
  void scopeFileInfo(const browseRecord::scopeFileInfo& r) override {
    add(u"scopeFileInfo", keep ? std::optional<browseRecord::record>(r) : std::nullopt, 0);
  }
  openingResult scopeStart(const browseRecord::scopeStart& r) override { return open(u"scopeStart", r); }
  void scopeEnd(uint32_t id) override { close(u"scopeEnd", id); }
  traceId scopeExtraInfo(const browseRecord::scopeExtraInfo& r) override { return plain(u"scopeExtraInfo", r); }
  traceId scopeFromInfo(const browseRecord::scopeFromInfo& r) override { return plain(u"scopeFromInfo", r); }
  traceId scopeInterfaceResolve(const browseRecord::scopeInterfaceResolve& r) override {
    return plain(u"scopeInterfaceResolve", r);
  }
  traceId scopePredicateResolve(const browseRecord::scopePredicateResolve& r) override {
    return plain(u"scopePredicateResolve", r);
  }
  openingResult predicateInfoStart(const browseRecord::predicateInfoStart& r) override {
    return open(u"predicateInfoStart", r);
  }
  void predicateInfoEnd(uint32_t id) override { close(u"predicateInfoEnd", id); }
  openingResult domainInfoStart(const browseRecord::domainInfoStart& r) override { return open(u"domainInfoStart", r); }
  void domainInfoEnd(uint32_t id) override { close(u"domainInfoEnd", id); }
  traceId synonymDomain(const browseRecord::synonymDomain& r) override { return plain(u"synonymDomain", r); }
  traceId argumentInfo(const browseRecord::argumentInfo& r) override { return plain(u"argumentInfo", r); }
  void domainFunctorAlternativeEnd(uint32_t id) override { close(u"domainFunctorAlternativeEnd", id); }
  openingResult propertyInfo(const browseRecord::propertyInfo& r) override { return open(u"propertyInfo", r); }
  void propertyInfoEnd(uint32_t id) override { close(u"propertyInfoEnd", id); }
  openingResult constantInfo(const browseRecord::constantInfo& r) override { return open(u"constantInfo", r); }
  void constantInfoEnd(uint32_t id) override { close(u"constantInfoEnd", id); }
  openingResult factInfoStart(const browseRecord::factInfoStart& r) override { return open(u"factInfoStart", r); }
  void factInfoEnd(uint32_t id) override { close(u"factInfoEnd", id); }
  openingResult clauseInfoStart(const browseRecord::clauseInfoStart& r) override { return open(u"clauseInfoStart", r); }
  void clauseInfoEnd(uint32_t id) override { close(u"clauseInfoEnd", id); }
  traceId attributeInfo(const browseRecord::attributeInfo& r) override { return plain(u"attributeInfo", r); }
  openingResult domainFunctorAlternativeStart2(const browseRecord::domainFunctorAlternativeStart2& r) override {
    return open(u"domainFunctorAlternativeStart2", r);
  }
  traceId scopeDependency(const browseRecord::scopeDependency& r) override { return plain(u"scopeDependency", r); }
  traceId variableInfo(const browseRecord::variableInfo& r) override { return plain(u"variableInfo", r); }
  traceId nameReferenceInfo(const browseRecord::nameReferenceInfo& r) override {
    return plain(u"nameReferenceInfo", r);
  }
  traceId commentInfo(const browseRecord::commentInfo& r) override { return plain(u"commentInfo", r); }

 protected:
  void add(std::u16string_view operation, std::optional<browseRecord::record> value, uint32_t id) {
    ++count;
    if (keep) calls.push_back({std::u16string(operation), std::move(value), id});
  }
  traceId code() {
    if (count != failingCall) return nullptr;
    return std::make_exception_ptr(Exception(u"test::callbackFailed", u"failed in the callback"));
  }
  template <class R>
  openingResult open(std::u16string_view operation, const R& r) {
    add(operation, keep ? std::optional<browseRecord::record>(r) : std::nullopt, 0);
    auto answer = R::recordKind == skipKind ? browseCommonTypes::readSkipResponse::skip
                                            : browseCommonTypes::readSkipResponse::read;
    return {0, answer, code()};
  }
  template <class R>
  traceId plain(std::u16string_view operation, const R& r) {
    add(operation, keep ? std::optional<browseRecord::record>(r) : std::nullopt, 0);
    return code();
  }
  void close(std::u16string_view operation, uint32_t id) { add(operation, std::nullopt, id); }
};

}  // namespace zrk::testing
