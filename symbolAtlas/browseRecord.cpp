#include "symbolAtlas/browseRecord.h"

#include <array>
#include <type_traits>

#include "symbolAtlas/recordStreamer.h"

namespace zrk::browseRecord {
namespace {

template <class S, class R>
uint32_t streamRecord(S& s, R& r) {
  if constexpr (R::opening) {
    uint32_t identifier = s.kindWithNested(R::recordKind);
    R::fields(s, r);
    s.startNested(identifier);
    return identifier;
  } else {
    uint32_t identifier = s.kind(R::recordKind);
    R::fields(s, r);
    s.endRecord(identifier);
    return identifier;
  }
}

using reader = readResult (*)(recordStreamer::in&);

template <class R>
readResult readAs(recordStreamer::in& s) {
  R r;
  uint32_t identifier = streamRecord(s, r);
  return {std::move(r), identifier};
}

constexpr int32_t firstKind = 16;
constexpr int32_t lastKind = 42;

// The reader of each kind from firstKind to lastKind; null for the kinds
// without one.
constexpr std::array<reader, lastKind - firstKind + 1> readers = [] {
  std::array<reader, lastKind - firstKind + 1> table{};
  auto add = [&]<class... R>(std::variant<R...>*) {
    (
        [&] {
          if constexpr (!std::is_same_v<R, unknownKind>) table[R::recordKind - firstKind] = &readAs<R>;
        }(),
        ...);
  };
  add(static_cast<record*>(nullptr));
  return table;
}();

}  // namespace

readResult readRecord(inputRecordStream& stream, int32_t kind) {
  recordStreamer::in s(stream);
  if (kind >= firstKind && kind <= lastKind)
    if (reader read = readers[kind - firstKind]) return read(s);
  return {unknownKind{kind, s.unknown()}, 0};
}

template <class Out>
writeResult writeRecord(Out& stream, const record& value) {
  recordStreamer::out<Out> s(stream);
  return std::visit(
      [&](const auto& r) -> writeResult {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, unknownKind>) {
          atlasError::raise(u"browseRecord::record", u"unknown records cannot be written");
        } else {
          return {R::recordKind, streamRecord(s, r)};
        }
      },
      value);
}

template writeResult writeRecord(outputRecordStream_length&, const record&);
template writeResult writeRecord(outputRecordStream&, const record&);

bool isOpening(const record& value) {
  return std::visit(
      [](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, unknownKind>)
          return false;
        else
          return R::opening;
      },
      value);
}

}  // namespace zrk::browseRecord
