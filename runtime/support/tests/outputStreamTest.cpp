// The output stream over a provider, and the string target's chunks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/support/streams/outputStream.h"
#include "runtime/support/streams/stringTarget.h"
#include "runtime/support/tests/descriptorTestSupport.h"

namespace ZRK::RunTime {
namespace {

TEST(OutputStream, BytesAcrossBuffers) {
  for (uint32_t capacity : {1u, 3u, 8u, 64u}) {
    testing::BufferCollector collector(capacity);
    ROutputStreamImpl stream(&collector.provider, 0);
    std::vector<uint8_t> expected;
    putCharacter(&stream, u'\x0102');
    expected.insert(expected.end(), {0x02, 0x01});
    std::vector<uint8_t> big(21);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i + 10);
    writeBytes(&stream, big.data(), big.size());
    expected.insert(expected.end(), big.begin(), big.end());
    writeBytes(&stream, "xyz", 3);
    expected.insert(expected.end(), {'x', 'y', 'z'});
    // The full buffers went to the provider; the rest is in the current one.
    std::vector<uint8_t> written = collector.returned;
    uint8_t* current = stream.methods->currentBuffer(&stream);
    written.insert(written.end(), current, current + stream.methods->position(&stream));
    EXPECT_EQ(written, expected) << capacity;
    EXPECT_EQ(stream.methods->capacity(&stream), capacity);
    stream.methods->flush(&stream);
    EXPECT_EQ(stream.methods->position(&stream), 0u);
    EXPECT_EQ(collector.returned.size() % capacity, 0u);
  }
}

TEST(StringTarget, ChunksOfAThousandBytes) {
  RFastStringTarget target;
  std::u16string text;
  for (int i = 0; i < 1234; ++i) text += static_cast<char16_t>(u'a' + i % 26);
  putText(target.stream(), text);
  EXPECT_EQ(std::u16string(target.text()), text);
  RFastStringTarget empty;
  EXPECT_EQ(std::u16string(empty.text()), u"");
  // A U+0000 ends its chunk's text.
  RFastStringTarget cut;
  putText(cut.stream(), std::u16string(u"ab\0cd", 5));
  EXPECT_EQ(std::u16string(cut.text()), u"ab");
  EXPECT_FALSE(target.stream()->provider->methods->allowsNull(target.stream()->provider));
  // A chunk handed over before it is full ends where its writing ended.
  for (int flushes : {1, 2}) {
    RFastStringTarget flushed;
    putText(flushed.stream(), u"ab");
    for (int i = 0; i < flushes; ++i) flushed.stream()->methods->flush(flushed.stream());
    putText(flushed.stream(), u"cd");
    EXPECT_EQ(std::u16string(flushed.text()), u"abcd");
  }
}

}  // namespace
}  // namespace ZRK::RunTime
