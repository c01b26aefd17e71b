#include "symbolAtlas/recordCalls.h"

#include <type_traits>

namespace zrk {

using namespace browseRecord;

namespace {

// The callback's operations of each record: `call` for every record,
// `close` for the opening ones.
template <class R>
struct calls;

#define ZRK_PLAIN_CALL(recordName, operation)                                \
  template <>                                                                \
  struct calls<recordName> {                                                 \
    static openingResult call(browseRecordStream& c, const recordName& r) {  \
      return {0, browseCommonTypes::readSkipResponse::read, c.operation(r)}; \
    }                                                                        \
  };
#define ZRK_OPENING_CALL(recordName, closing)                                                         \
  template <>                                                                                         \
  struct calls<recordName> {                                                                          \
    static openingResult call(browseRecordStream& c, const recordName& r) { return c.recordName(r); } \
    static void close(browseRecordStream& c, uint32_t identifier) { c.closing(identifier); }          \
  };

ZRK_PLAIN_CALL(unknownKind, unknown)
ZRK_PLAIN_CALL(scopeExtraInfo, scopeExtraInfo)
ZRK_PLAIN_CALL(scopeFromInfo, scopeFromInfo)
ZRK_PLAIN_CALL(scopeInterfaceResolve, scopeInterfaceResolve)
ZRK_PLAIN_CALL(scopePredicateResolve, scopePredicateResolve)
ZRK_PLAIN_CALL(variableInfo, variableInfo)
ZRK_PLAIN_CALL(argumentInfo, argumentInfo)
ZRK_PLAIN_CALL(synonymDomain, synonymDomain)
ZRK_PLAIN_CALL(attributeInfo, attributeInfo)
ZRK_PLAIN_CALL(scopeDependency, scopeDependency)
ZRK_PLAIN_CALL(nameReferenceInfo, nameReferenceInfo)
ZRK_PLAIN_CALL(commentInfo, commentInfo)
ZRK_OPENING_CALL(fileInfoStart, fileInfoEnd)
ZRK_OPENING_CALL(scopeStart, scopeEnd)
ZRK_OPENING_CALL(predicateInfoStart, predicateInfoEnd)
ZRK_OPENING_CALL(propertyInfo, propertyInfoEnd)
ZRK_OPENING_CALL(factInfoStart, factInfoEnd)
ZRK_OPENING_CALL(clauseInfoStart, clauseInfoEnd)
ZRK_OPENING_CALL(domainInfoStart, domainInfoEnd)
ZRK_OPENING_CALL(constantInfo, constantInfoEnd)
ZRK_OPENING_CALL(domainFunctorAlternativeStart2, domainFunctorAlternativeEnd)
#undef ZRK_PLAIN_CALL
#undef ZRK_OPENING_CALL

// scopeFileInfo answers nothing.
template <>
struct calls<browseRecord::scopeFileInfo> {
  static openingResult call(browseRecordStream& c, const browseRecord::scopeFileInfo& r) {
    c.scopeFileInfo(r);
    return {};
  }
};

}  // namespace

openingResult callRecord(browseRecordStream& callback, const record& value) {
  return std::visit([&](const auto& r) { return calls<std::decay_t<decltype(r)>>::call(callback, r); }, value);
}

closingCall closingOf(const record& value) {
  return std::visit(
      [](const auto& r) -> closingCall {
        using R = std::decay_t<decltype(r)>;
        if constexpr (requires { &calls<R>::close; })
          return &calls<R>::close;
        else
          return nullptr;
      },
      value);
}

}  // namespace zrk
