// Terms through the codec: the database's version picks the format.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/chainDB/termOperations.h"
#include "runtime/chainDB/tests/databaseFixture.h"

namespace chainDB::testing {
namespace {

// Terms here are binaries; an image is the binary behind a letter naming
// the format, so that a test sees which format each direction used.
class TaggingCodec : public TermCodec {
 public:
  ZRK::Kernel::TBinary toImage(TermFormat format, const ZRK::RunTime::typeLibrary*, void* term) const override {
    auto binary = static_cast<ZRK::Kernel::TBinary>(term);
    size_t n = ZRK::Kernel::binaryByteCount(binary);
    ZRK::Kernel::TBinary image = ZRK::Kernel::CreateBinary(n + 1, true);
    image[0] = format == TermFormat::current ? 'C' : 'O';
    std::memcpy(image + 1, binary, n);
    return image;
  }
  void* fromImage(TermFormat format, const ZRK::RunTime::typeLibrary*, ZRK::Kernel::TBinary image) const override {
    size_t n = ZRK::Kernel::binaryByteCount(image);
    EXPECT_EQ(image[0], format == TermFormat::current ? 'C' : 'O');
    ZRK::Kernel::TBinary term = ZRK::Kernel::CreateBinary(n - 1, true);
    std::memcpy(term, image + 1, n - 1);
    return term;
  }
};

void* termOf(std::string_view text) {
  ZRK::Kernel::TBinary b = ZRK::Kernel::CreateBinary(text.size(), true);
  std::memcpy(b, text.data(), text.size());
  return b;
}

std::string textOfTerm(void* term) { return textOf(static_cast<ZRK::Kernel::TBinary>(term)); }

TEST(TermOperations, VersionPicksTheFormat) {
  EXPECT_EQ(termFormatOf(700), TermFormat::current);
  EXPECT_EQ(termFormatOf(303), TermFormat::older);
  EXPECT_EQ(termFormatOf(302), TermFormat::older);
}

TEST(TermOperations, TermsGoThroughTheCodecInTheDatabasesFormat) {
  TaggingCodec codec;
  for (Layout layout : {Layout::wide, Layout::narrow}) {
    auto db = FILEDESCR::Create(u"terms", Kind::memory, layout);
    char tag = layout == Layout::wide ? 'C' : 'O';
    Ref b = ChainInsertz(codec, nullptr, *db, u"c", termOf("b"));
    ChainInserta(codec, nullptr, *db, u"c", termOf("a"));
    ChainInsertAfter(codec, nullptr, *db, u"c", b, termOf("c"));
    EXPECT_EQ(textOf(termImage(*db, b)), std::string(1, tag) + "b");
    EXPECT_EQ(textOfTerm(RefTerm(codec, nullptr, *db, b)), "b");
    TermReplace(codec, nullptr, *db, b, termOf("B"));
    std::vector<std::string> seen;
    ChainTerms(codec, nullptr, *db, u"c", [&](void* term, Ref) { seen.push_back(textOfTerm(term)); });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "B", "c"}));
  }
}

}  // namespace
}  // namespace chainDB::testing
