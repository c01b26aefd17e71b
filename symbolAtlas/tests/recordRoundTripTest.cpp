// Generated streams of every record kind, nested, written and read back
// with and without a string table.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ustring.h"
#include "symbolAtlas/tests/recordGenerator.h"
#include "symbolAtlas/tests/recordTestSupport.h"

namespace zrk {
namespace {

using browseRecord::isOpening;
using testing::recordFile;
using testing::replayed;
using testing::stringStorage;

// Writes count generated records, opening nestings up to depth 5 and
// closing them at random; returns what a replay must give back.
std::vector<replayed> writeGenerated(recordFile& f, uint32_t seed, int count) {
  testing::recordGenerator generate(seed);
  std::vector<replayed> expected;
  std::vector<uint32_t> open;
  for (int i = 0; i < count; ++i) {
    while (!open.empty() && generate.below(4) == 0) {
      f.close(open.back());
      expected.push_back({std::nullopt, open.back()});
      open.pop_back();
    }
    browseRecord::record r = generate.any();
    if (isOpening(r) && open.size() >= 5) continue;
    uint32_t id = f.write(r);
    expected.push_back({r, id});
    if (isOpening(r)) open.push_back(id);
  }
  for (; !open.empty(); open.pop_back()) {
    f.close(open.back());
    expected.push_back({std::nullopt, open.back()});
  }
  return expected;
}

TEST(RecordRoundTrip, GeneratedStreamsReadBackAsWritten) {
  for (auto strings : {stringStorage::inPlace, stringStorage::table}) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      recordFile f(strings);
      std::vector<replayed> expected = writeGenerated(f, seed, 300);
      std::vector<replayed> events = testing::replay(f.finish());
      if (strings == stringStorage::table) {
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().value,
                  browseRecord::record(browseRecord::unknownKind{recordStreamLayout::stringTableKind, 0}));
        events.pop_back();
      }
      ASSERT_EQ(events.size(), expected.size()) << "seed " << seed;
      for (size_t i = 0; i < events.size(); ++i) {
        ASSERT_EQ(events[i], expected[i])
            << "seed " << seed << ", event " << i << ": "
            << (expected[i].value ? toUtf8Lossy(browseRecord::recordText(*expected[i].value))
                                  : "end " + std::to_string(expected[i].identifier));
      }
    }
  }
}

}  // namespace
}  // namespace zrk
